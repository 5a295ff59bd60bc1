# SPDX-License-Identifier: GPL-3.0-or-later
# How fast the build goes: the compiler cache and the linker. Neither changes what is built.

# ccache, when installed, answers a compile it has seen before from its cache (another build folder, a
# branch switched back). A launcher given on the command line or in the environment is kept. The test
# programs' precompiled header differs by its timestamp only, which ccache is told to let pass.
find_program(TARVEL_CCACHE ccache)
find_program(TARVEL_ENV env)
if(TARVEL_CCACHE AND TARVEL_ENV)
  foreach(lang C CXX)
    if(NOT CMAKE_${lang}_COMPILER_LAUNCHER)
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${TARVEL_ENV} CCACHE_SLOPPINESS=pch_defines,time_macros ${TARVEL_CCACHE})
    endif()
  endforeach()
endif()

# Unity builds: each target's sources are compiled a few at a time as one translation unit, so the standard
# library, GoogleTest, cairo and the project's own headers are parsed once a batch instead of once a file. Two
# files of a target therefore must not both define a file-local name (in an unnamed namespace, or static)
# with the same spelling; a file that needs a clashing name leaves the batch with SKIP_UNITY_BUILD_INCLUSION.
# Off for one-file-at-a-time builds (-DTARVEL_UNITY_BUILD=OFF). The cross build, which the Linux machines do
# not test, compiles file by file.
option(TARVEL_UNITY_BUILD "Compile each target's sources in batches" ON)
if(TARVEL_UNITY_BUILD AND NOT CMAKE_CROSSCOMPILING)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

# lld links the test programs, with their debug information, several times faster than the default linker,
# with g++ as with clang. The cross build keeps its toolchain's own linker.
if(NOT CMAKE_CROSSCOMPILING)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TARVEL_LINKS_WITH_LLD)
  if(TARVEL_LINKS_WITH_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
