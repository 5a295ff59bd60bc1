# SPDX-License-Identifier: GPL-3.0-or-later
# Manual pages and the changelog are installed gzipped, as Debian's policy asks: at the strongest level and
# without the file's name and time in the header, so that two builds of the same text give the same bytes.
#   tarvel_compressed(SOURCE OUTPUT)   OUTPUT (a name ending in .gz, in another folder than SOURCE) made at
#                                      build time
function(tarvel_compressed source output)
  get_filename_component(name ${output} NAME)
  string(REGEX REPLACE "\\.gz$" "" plain ${output})
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
                     COMMAND gzip -9nf ${plain}
                     DEPENDS ${source}
                     COMMENT "Compressing ${name}")
  string(MAKE_C_IDENTIFIER "compressed_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

# A manual page from man/, installed into its section's folder: tarvel_man_page(man/tarvel.6).
function(tarvel_man_page page)
  get_filename_component(name ${page} NAME)
  string(REGEX MATCH "[1-8]$" section ${name})
  set(output ${PROJECT_BINARY_DIR}/man/${name}.gz)
  tarvel_compressed(${PROJECT_SOURCE_DIR}/${page} ${output})
  install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
