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

.PHONY: play scores program build package dist man-pages test check test-normal test-asan side-normal side-asan \
	side-asan-beside side-e2e side-rest configure run-tests build-normal build-asan tests-normal tests-asan quick-tests-normal bench format clean deps windows test-windows \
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

# Both builds go side by side from the start. Each side first builds what its end-to-end tests run (the
# target e2e_needs) and starts those tests, which spend most of their time waiting on the program; meanwhile
# it builds the rest and runs the other tests. Every compile runs at a lower priority than the tests, so that
# a test which watches the clock gets the processor when it needs it. The sanitizer side's lines are marked
# "asan |", the end-to-end runs' lines "e2e |". Both sides run to their end even when one fails, so one
# `make test` shows everything that is broken; the ten slowest tests are named at the end.
test: deps
	@failed=0; \
	$(MAKE) --no-print-directory -j2 -k side-normal side-asan-beside || failed=1; \
	for dir in $(BUILD_DIR) $(ASAN_DIR); do \
		echo; echo "===== CTest summary: $$dir ====="; \
		if [ -f $$dir/build-failed ]; then echo "some targets failed to build; their tests count as failed"; fi; \
		for log in ctest-e2e.log ctest.log; do \
			if [ -f $$dir/$$log ]; then sed -n '/tests passed/,$$p' $$dir/$$log; \
			else echo "no tests ran ($$log)"; fi; \
		done; \
	done; \
	echo; scripts/slowest-tests $(foreach dir,$(BUILD_DIR) $(ASAN_DIR),$(dir)/ctest-e2e.log $(dir)/ctest.log); \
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
	$(MAKE) --no-print-directory build-asan || failed=1; \
	$(MAKE) --no-print-directory tests-asan || failed=1; \
	exit $$failed

# The niceness of the compiles of `make test`.
TEST_BUILD_NICENESS ?= 10

# One side of `make test` (see there) in folder $(1): configured with the cmake command $(2), its tests run
# with the environment $(3). The + marks the recipe as one that runs make, which the call hides from make.
define side
	+@failed=0; \
	$(MAKE) --no-print-directory configure DIR=$(1) CONFIGURE='$(2)' || { touch $(1)/build-failed; exit 1; }; \
	nice -n $(TEST_BUILD_NICENESS) cmake --build $(1) -j$(JOBS) --target e2e_needs -- -k 0 || \
		{ touch $(1)/build-failed; failed=1; }; \
	$(MAKE) --no-print-directory -j2 -k side-e2e side-rest DIR=$(1) TEST_ENV='$(3)' || failed=1; \
	exit $$failed
endef

side-normal:
	$(call side,$(BUILD_DIR),$(CMAKE_NORMAL),)

side-asan-beside:
	@$(MAKE) --no-print-directory side-asan 2>&1 | sed -u 's/^/asan | /'

side-asan:
	$(call side,$(ASAN_DIR),$(CMAKE_ASAN),$(SANITIZER_ENV))

# The end-to-end tests of folder DIR, in ctest-e2e.log.
side-e2e:
	@$(MAKE) --no-print-directory run-tests WHICH=e2e CTEST_LOG=ctest-e2e.log \
		2>&1 | sed -u 's/^/e2e | /'

# The rest of folder DIR's build and then its other tests, in ctest.log.
side-rest:
	@failed=0; \
	nice -n $(TEST_BUILD_NICENESS) cmake --build $(DIR) -j$(JOBS) -- -k 0 || { touch $(DIR)/build-failed; failed=1; }; \
	$(MAKE) --no-print-directory run-tests WHICH=rest || failed=1; \
	exit $$failed

# Configures folder DIR with the cmake command CONFIGURE; the last run's results go.
configure:
	$(call fresh_if_other_generator,$(DIR))
	rm -f $(DIR)/ctest.log $(DIR)/ctest-e2e.log $(DIR)/build-failed
	$(CONFIGURE)

# Configures and builds a folder. The build keeps going past a failing target, so that one broken file does
# not hide every other result; a failed build leaves build-failed in the folder.
define configure_and_build
	@$(MAKE) --no-print-directory configure DIR=$(1) CONFIGURE='$(2)'
	cmake --build $(1) -j$(JOBS) -- -k 0 || { touch $(1)/build-failed; exit 1; }
endef

build-normal:
	$(call configure_and_build,$(BUILD_DIR),$(CMAKE_NORMAL))

build-asan:
	$(call configure_and_build,$(ASAN_DIR),$(CMAKE_ASAN))

# Runs the tests WHICH of folder DIR with the environment TEST_ENV: all of them, the end-to-end tests, the rest,
# or the quick tier (every label but soak, e2e, install and fuzz). The output stays in the folder's CTEST_LOG.
WHICH ?= all
tests_all :=
tests_e2e := --label-regex '^e2e$$'
tests_rest := --label-exclude '^e2e$$'
tests_quick := --label-exclude '^(soak|e2e|install|fuzz)$$'
CTEST_LOG ?= ctest.log
run-tests:
	cd $(DIR) && $(TEST_ENV) ctest --output-on-failure -j$(CTEST_JOBS) $(tests_$(WHICH)) 2>&1 | tee $(CTEST_LOG)

tests-normal:
	@$(MAKE) --no-print-directory run-tests DIR=$(BUILD_DIR)

tests-asan:
	@$(MAKE) --no-print-directory run-tests DIR=$(ASAN_DIR) TEST_ENV='$(SANITIZER_ENV)'

quick-tests-normal:
	@$(MAKE) --no-print-directory run-tests DIR=$(BUILD_DIR) WHICH=quick

# Every program that bench/ builds is a Google Benchmark binary but the floor program, which
# bench/program_cpu.py runs beside the game under Xvfb (about 20 minutes, with the other games that
# scripts/install-deps --peers installs); run each in turn.
bench: build
	@found=0; \
	for program in $(BUILD_DIR)/bench/*; do \
		case "$$program" in */tarvel_floor_square) continue;; esac; \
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
