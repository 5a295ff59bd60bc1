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

# lld links the test programs, with their debug information, several times faster than the default linker,
# with g++ as with clang. The cross build keeps its toolchain's own linker.
if(NOT CMAKE_CROSSCOMPILING)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TARVEL_LINKS_WITH_LLD)
  if(TARVEL_LINKS_WITH_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
