# The manual pages: readable scdoc sources in docs/man/, turned into roff at build time and
# compressed as Debian ships them (gzip -n: no name or time stamp, the same bytes every build).
#   ldfo_man_page(PAGE PROGRAM): docs/man/PAGE.1.scd -> build/man/PAGE.1.gz -> share/man/man1/,
#   built whenever PROGRAM is (and with everything), so that `man` finds the page of any
#   program the tree has built, not only after a full build.
find_program(LDFO_SCDOC scdoc REQUIRED)
find_program(LDFO_GZIP gzip REQUIRED)
# scdoc dates a page by SOURCE_DATE_EPOCH: the release's day, not the build's.
execute_process(COMMAND date -u -d ${LDFO_RELEASE_DATE} +%s OUTPUT_VARIABLE LDFO_RELEASE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(LDFO_MAN_DIR ${PROJECT_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${LDFO_MAN_DIR})

function(ldfo_man_page page program)
  set(source ${PROJECT_SOURCE_DIR}/docs/man/${page}.1.scd)
  set(roff ${LDFO_MAN_DIR}/${page}.1)
  set(page_file ${roff}.gz)
  # Two commands, not a pipe, so that a failing scdoc fails the build.
  add_custom_command(
    OUTPUT ${page_file}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${LDFO_RELEASE_EPOCH}
            sh -c "\"$0\" < \"$1\" > \"$2\"" ${LDFO_SCDOC} ${source} ${roff}
    COMMAND ${LDFO_GZIP} -9nf ${roff}
    DEPENDS ${source}
    COMMENT "Manual page ${page}(1)"
    VERBATIM)
  add_custom_target(man_${page} ALL DEPENDS ${page_file})
  add_dependencies(${program} man_${page})
  install(FILES ${page_file} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
