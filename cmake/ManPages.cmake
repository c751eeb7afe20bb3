# The manual pages: readable scdoc sources in docs/man/, turned into roff at build time and
# compressed as Debian ships them (gzip -n: no name or time stamp, the same bytes every build).
#   build/man/ldfo.1.gz, build/man/ldfo-batch.1.gz -> share/man/man1/
find_program(LDFO_SCDOC scdoc REQUIRED)
find_program(LDFO_GZIP gzip REQUIRED)
# scdoc dates a page by SOURCE_DATE_EPOCH: the release's day, not the build's.
execute_process(COMMAND date -u -d ${LDFO_RELEASE_DATE} +%s OUTPUT_VARIABLE LDFO_RELEASE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(LDFO_MAN_PAGES ${LDFO_PROGRAM}.1 ldfo-batch.1)
set(LDFO_MAN_DIR ${PROJECT_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${LDFO_MAN_DIR})
set(LDFO_MAN_FILES)
foreach(page ${LDFO_MAN_PAGES})
  set(source ${PROJECT_SOURCE_DIR}/docs/man/${page}.scd)
  set(roff ${LDFO_MAN_DIR}/${page})
  set(page_file ${roff}.gz)
  # Two commands, not a pipe, so that a failing scdoc fails the build.
  add_custom_command(
    OUTPUT ${page_file}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${LDFO_RELEASE_EPOCH}
            sh -c "\"$0\" < \"$1\" > \"$2\"" ${LDFO_SCDOC} ${source} ${roff}
    COMMAND ${LDFO_GZIP} -9nf ${roff}
    DEPENDS ${source}
    COMMENT "Manual page ${page}"
    VERBATIM)
  list(APPEND LDFO_MAN_FILES ${page_file})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${LDFO_MAN_FILES})
install(FILES ${LDFO_MAN_FILES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
