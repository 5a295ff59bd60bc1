# SPDX-License-Identifier: GPL-3.0-or-later
# Project-wide compile settings: strict warnings, and the sanitizers when asked for.

add_compile_options(-Wall -Wextra -Wpedantic -Werror)

if(TARVEL_SANITIZE)
  # -O1 as sanitizer users commonly build: the checked code runs several times faster than at -O0 and the
  # stacks still read well. The build type stays Debug, so NDEBUG stays undefined and assertions stay on.
  add_compile_options(-O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The test programs' own code (the cases and the fixtures compiled with them) is not optimised, in either
# build: it is mostly GoogleTest's expanded assertions, which cost the optimiser more than half of the tests'
# build time and run once each, while the work the cases exercise is in the libraries, which keep the build's
# flags (the sanitizers still check the tests' code). A function defined in a header and emitted by both may
# be linked from the tests' copy. "" compiles them like the rest.
set(TARVEL_TEST_CODE_OPTIONS -O0 CACHE STRING "Compile options added to the test programs' own code")

# Gives a target of tests/ the test programs' precompiled header and compile options.
function(tarvel_test_code name)
  target_compile_options(${name} PRIVATE ${TARVEL_TEST_CODE_OPTIONS})
  # A precompiled header the compiler cannot use would only make the build slow without a word; with
  # -Winvalid-pch (an error here) it says so. The header is made with -pthread, which pango's flags bring
  # to most tests: every test takes it so that all of them can use the one header. The Windows build makes
  # no precompiled header (tests/CMakeLists.txt).
  if(NOT WIN32)
    target_precompile_headers(${name} REUSE_FROM tarvel_test_pch)
    target_compile_options(${name} PRIVATE -Winvalid-pch -pthread)
  endif()
endfunction()

# Adds a GoogleTest executable and registers its tests with CTest under a label. OPTIMISED before the sources
# keeps the build's own flags for a test whose own code does the work (the soak run checks every move
# itself); it parses GoogleTest anew, since the shared header is made at the tests' level.
function(tarvel_add_test name label)
  cmake_parse_arguments(PARSE_ARGV 2 arg "OPTIMISED" "" "")
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE GTest::gtest_main)
  if(arg_OPTIMISED)
    target_compile_options(${name} PRIVATE -pthread)
  else()
    tarvel_test_code(${name})
  endif()
  if(CMAKE_CROSSCOMPILING)
    # Listing the cases would mean running the program under the emulator at build time: one test a program.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS ${label})
  else()
    include(GoogleTest)
    # The cases are listed when CTest starts rather than after every link, which would hold up the build.
    gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS ${label}
      ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizer/lsan.supp")
  endif()
endfunction()
