# SPDX-License-Identifier: GPL-3.0-or-later
# Everyday commands for Tarvel. `make play` builds the game alone (no tests) and starts it, `make test`
# builds everything and runs every test twice: once in the normal g++ build (build/) and once in a clang
# build with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzz targets (build-asan/). `make check` is
# the quick tier for the edit loop: the normal build and its short tests. `make package` makes the Debian
# package build/tarvel_*.deb, `make dist` the source tarball tarvel-VERSION.tar.xz; `make scores` starts the
# score service.

SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c

# Two cores are the norm on the machines this is built on; raise these where there are more.
JOBS ?= 2
CTEST_JOBS ?= 2

BUILD_DIR := build
ASAN_DIR := build-asan
PROGRAM := $(BUILD_DIR)/host/tarvel

# Ninja starts the next compile as soon as one ends and checks what is out of date faster than make.
GENERATOR := Ninja
CMAKE_NORMAL := CC=gcc CXX=g++ cmake -S . -B $(BUILD_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Debug keeps assertions on, so the sanitizer run also checks the code's own invariants (cmake/Warnings.cmake
# optimises it at -O1).
CMAKE_ASAN := CC=clang CXX=clang++ cmake -S . -B $(ASAN_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug \
	-DTARVEL_SANITIZE=ON -DTARVEL_FUZZ=ON
# A build folder made with another generator cannot be configured with this one: it starts afresh.
fresh_if_other_generator = if [ -f $(1)/CMakeCache.txt ] && \
	! grep -qx 'CMAKE_GENERATOR:INTERNAL=$(GENERATOR)' $(1)/CMakeCache.txt; then rm -rf $(1); fi

# A leak, a use of freed memory or undefined behaviour fails the test that hit it, with a stack to read.
# The font stack's process-lifetime caches are not leaks; tests/sanitizer/lsan.supp names them. Their tally is
# not printed, so that a program's standard error ends with its own last line, as the tests read it.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0

# The Windows build: cross-compiled with MinGW-w64 into build-windows/, shipped as one folder and a zip.
WINDOWS_DIR := build-windows
WINDOWS_DIST := dist
CMAKE_WINDOWS := cmake -S . -B $(WINDOWS_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DCMAKE_TOOLCHAIN_FILE=cmake/windows-x86_64.toolchain.cmake

.PHONY: play scores program build package dist man-pages test check test-normal test-asan test-asan-beside \
	build-normal build-asan tests-normal tests-asan quick-tests-normal bench format clean deps windows test-windows \
	windows-pictures pot

play: program
	$(PROGRAM)

# The score service on this machine's loopback address, with its SQLite file in the user's data folder
# (docs/SCORES.md); the game finds it with [WEB] SCORES=http://127.0.0.1:8470 in tq.ini.
SCORES_DATA := $(or $(XDG_DATA_HOME),$(HOME)/.local/share)/tarvel-scores
scores: deps
	$(call fresh_if_other_generator,$(BUILD_DIR))
	$(CMAKE_NORMAL)
	cmake --build $(BUILD_DIR) -j$(JOBS) --target tarvel-scores
	mkdir -p "$(SCORES_DATA)"
	$(BUILD_DIR)/server/tarvel-scores --listen 127.0.0.1:8470 --db "sqlite:$(SCORES_DATA)/scores.db"

# The program and the libraries it links, nothing else: someone who wants to play waits for the game only.
program: deps
	$(call fresh_if_other_generator,$(BUILD_DIR))
	$(CMAKE_NORMAL)
	cmake --build $(BUILD_DIR) -j$(JOBS) --target tarvel

build: deps
	$(call fresh_if_other_generator,$(BUILD_DIR))
	$(CMAKE_NORMAL)
	cmake --build $(BUILD_DIR) -j$(JOBS)

# The .deb holds what `cmake --install` puts on a system: the program, its manual page, desktop entry, icons,
# metainfo, licence and changelog.
package: deps
	$(call fresh_if_other_generator,$(BUILD_DIR))
	$(CMAKE_NORMAL)
	cmake --build $(BUILD_DIR) -j$(JOBS) --target tarvel tarvel_data
	cd $(BUILD_DIR) && cpack -G DEB

# The source tarball: the committed tree of HEAD alone (what git tracks, nothing built, nothing uncommitted),
# in one folder tarvel-VERSION/, with the version read from CMake's project().
# (The dot in the pattern stands for the opening bracket, which make would take for its own.)
VERSION = $(shell sed -n 's/^project.Tarvel VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
dist:
	@test -n "$(VERSION)" || { echo "no version in CMakeLists.txt's project()"; exit 1; }
	@git diff --quiet HEAD -- || echo "make dist: uncommitted changes are left out of the tarball"
	git archive --format=tar --prefix=tarvel-$(VERSION)/ HEAD | xz -9 >tarvel-$(VERSION).tar.xz.part
	mv tarvel-$(VERSION).tar.xz.part tarvel-$(VERSION).tar.xz
	@echo "make dist: tarvel-$(VERSION).tar.xz"

# The manual pages' texts in docs/, as `man -l` shows them at 80 columns (the man_pages test compares them).
man-pages:
	for page in man/*.[1-8]; do \
		LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING= man -l "$$page" >"docs/$${page#man/}.txt"; \
	done

deps:
	scripts/install-deps

# The normal build comes first. Then its tests run beside the sanitizer build and that build's tests, whose
# lines are marked "asan |": the end-to-end tests spend most of their time waiting on the program, which
# leaves a core to the other side. The sanitizer side's compiles run at a lower priority, so that a test
# which watches the clock gets the processor when it needs it. Both sides run to their end even when one
# fails, so one `make test` shows everything that is broken; the ten slowest tests are named at the end.
test: deps
	@failed=0; \
	$(MAKE) --no-print-directory build-normal || failed=1; \
	$(MAKE) --no-print-directory -j2 -k tests-normal test-asan-beside || failed=1; \
	for dir in $(BUILD_DIR) $(ASAN_DIR); do \
		echo; echo "===== CTest summary: $$dir ====="; \
		if [ -f $$dir/build-failed ]; then echo "some targets failed to build; their tests count as failed"; fi; \
		if [ -f $$dir/ctest.log ]; then sed -n '/tests passed/,$$p' $$dir/ctest.log; \
		else echo "no tests ran"; fi; \
	done; \
	echo; scripts/slowest-tests $(BUILD_DIR)/ctest.log $(ASAN_DIR)/ctest.log; \
	exit $$failed

# The quick tier for the edit loop: the normal build and every test but the long ones (labels soak, e2e,
# install and fuzz). `make test` stays what CI runs.
check: deps
	@failed=0; \
	$(MAKE) --no-print-directory build-normal || failed=1; \
	$(MAKE) --no-print-directory quick-tests-normal || failed=1; \
	exit $$failed

# Each build and its tests alone.
test-normal:
	@failed=0; \
	$(MAKE) --no-print-directory build-normal || failed=1; \
	$(MAKE) --no-print-directory tests-normal || failed=1; \
	exit $$failed

test-asan:
	@failed=0; \
	nice -n $(ASAN_BUILD_NICENESS) $(MAKE) --no-print-directory build-asan || failed=1; \
	$(MAKE) --no-print-directory tests-asan || failed=1; \
	exit $$failed

# The sanitizer side of `make test`, its lines marked.
ASAN_BUILD_NICENESS ?= 0
test-asan-beside:
	@$(MAKE) --no-print-directory test-asan ASAN_BUILD_NICENESS=10 2>&1 | sed -u 's/^/asan | /'

# Configures and builds folder $(1) with the cmake command $(2). The build keeps going past a failing target,
# so that one broken file does not hide every other result; a failed build leaves $(1)/build-failed.
define configure_and_build
	$(call fresh_if_other_generator,$(1))
	rm -f $(1)/ctest.log $(1)/build-failed
	$(2)
	cmake --build $(1) -j$(JOBS) -- -k 0 || { touch $(1)/build-failed; exit 1; }
endef

# Runs the tests of folder $(1) with the environment $(2) and CTest's options $(3); the output stays in
# $(1)/ctest.log.
define run_tests
	cd $(1) && $(2) ctest --output-on-failure -j$(CTEST_JOBS) $(3) 2>&1 | tee ctest.log
endef

build-normal:
	$(call configure_and_build,$(BUILD_DIR),$(CMAKE_NORMAL))

build-asan:
	$(call configure_and_build,$(ASAN_DIR),$(CMAKE_ASAN))

tests-normal:
	$(call run_tests,$(BUILD_DIR),)

tests-asan:
	$(call run_tests,$(ASAN_DIR),$(SANITIZER_ENV))

quick-tests-normal:
	$(call run_tests,$(BUILD_DIR),,--label-exclude '^(soak|e2e|install|fuzz)$$')

# Every program that bench/ builds is a Google Benchmark binary; run each in turn.
bench: build
	@found=0; \
	for program in $(BUILD_DIR)/bench/*; do \
		if [ -f "$$program" ] && [ -x "$$program" ]; then \
			found=1; echo "===== $$program"; "$$program" || exit 1; \
		fi; \
	done; \
	if [ $$found = 0 ]; then echo "no benchmark programs in $(BUILD_DIR)/bench"; fi

# The libraries come from Debian's source packages, cross-built once into a cache folder (about 20 minutes
# on two cores the first time; scripts/build-windows-deps says where).
windows:
	scripts/install-deps --windows
	$(call fresh_if_other_generator,$(WINDOWS_DIR))
	prefix="$$(scripts/build-windows-deps)" && \
	$(CMAKE_WINDOWS) -DTARVEL_WINDOWS_PREFIX="$$prefix" && \
	cmake --build $(WINDOWS_DIR) -j$(JOBS) && \
	scripts/package-windows $(WINDOWS_DIR) "$$prefix" $(WINDOWS_DIST)

# Runs the host's tests and plays the packaged game under Wine on a virtual display; the Linux program plays
# the same game alongside, and both must leave the same files. Not part of `make test`.
WINDOWS_TEST := python3 tests/e2e/windows_test.py --windows-build $(WINDOWS_DIR) \
	--game $(WINDOWS_DIST)/tarvel-windows --linux-program $(PROGRAM)
test-windows: windows program
	$(WINDOWS_TEST) --deps-prefix "$$(scripts/build-windows-deps --print-prefix)"

# The same, then a whole game under Wine photographed into docs/pictures: the board and the name entry at
# 640 x 480 and 800 x 600 (wine-*.png).
windows-pictures: windows program
	$(WINDOWS_TEST) --deps-prefix "$$(scripts/build-windows-deps --print-prefix)" --pictures docs/pictures

# The texts to translate, from the sources, the desktop entry and the metainfo, into po/tarvel.pot and merged
# into every po/<language>.po.
pot: deps
	scripts/update-pot

format:
	git ls-files -z -- '*.cpp' '*.hpp' '*.h' '*.cc' | xargs -0 -r clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(WINDOWS_DIR) $(WINDOWS_DIST) tarvel-*.tar.xz tarvel-*.tar.xz.part
