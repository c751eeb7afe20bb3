# The test wine.prefix: makes the tree's Wine prefix if no program has made it yet, then checks
# what the Windows tests rely on in it.
#   cmake -DWINE_RUN=<tests/wine/wine-run.sh> -DPREFIX=<dir> -P CheckPrefix.cmake
execute_process(COMMAND ${WINE_RUN} ${PREFIX} --prepare COMMAND_ERROR_IS_FATAL ANY)

# Arial is Liberation Sans, so that the window's labels measure as its form expects.
execute_process(COMMAND ${WINE_RUN} ${PREFIX} reg query "HKCU\\Software\\Wine\\Fonts\\Replacements"
                        /v Arial
                OUTPUT_VARIABLE replacement COMMAND_ERROR_IS_FATAL ANY)
if(NOT replacement MATCHES "Arial[ \t]+REG_SZ[ \t]+Liberation Sans")
  message(FATAL_ERROR "Arial is not replaced by Liberation Sans in ${PREFIX}:\n${replacement}")
endif()
if(NOT EXISTS ${PREFIX}/drive_c/windows/system32/kernel32.dll)
  message(FATAL_ERROR "${PREFIX} holds no 64-bit Windows")
endif()
message(STATUS "Wine prefix ready: ${PREFIX}")
