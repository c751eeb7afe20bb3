# The Windows tree (build-windows), configured with the toolchain cmake/MinGW-w64.cmake:
#
#   ldfo_calc                the core, on its x87 backend as on Linux
#   ldfo_win32_resources     the icon, the schematic, the version record and the manifest
#                            (resources/win32), linked into ldfo.exe
#   ldfo.exe                 the Win32 front end (ui/win32)
#   ldfo-batch.exe           the batch companion, a console program (batch/, its Win32 platform
#                            part; the picture as SVG only)
#   tests                    the core's suites and the Windows checks, run under Wine
#                            (tests/wine/wine-run.sh, in a prefix inside this tree)
#   bench/core_timing        the core's Calculate timed as on Linux (compare.py)
#   bench/win32_batch        ldfo-batch.exe on 10^6 rows against the Linux build (run.sh)
#   cpack                    the installer and the ZIP in dist/ (cmake/WindowsPackaging.cmake)
if(NOT CMAKE_CROSSCOMPILING OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "The Windows tree is cross-built with MinGW-w64: configure it with "
                      "-DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64.cmake (tools/dev.sh windows does).")
endif()
enable_language(RC)

# Every program of the tree runs under Wine, in the tree's own prefix.
set(LDFO_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
set(LDFO_WINE_RUN ${PROJECT_SOURCE_DIR}/tests/wine/wine-run.sh)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LDFO_WINE_RUN} ${LDFO_WINE_PREFIX})

# Wine's wide-character calls and the program's own take UTF-16; the W functions are the only ones
# the Windows code calls, and UNICODE makes the generic names mean them.
add_compile_definitions(UNICODE _UNICODE NOMINMAX)

add_subdirectory(calc)
add_subdirectory(resources/win32)
add_subdirectory(batch)
if(EXISTS ${PROJECT_SOURCE_DIR}/ui/win32/CMakeLists.txt)
  add_subdirectory(ui/win32)
endif()
if(TARGET ldfo)
  include(cmake/WindowsPackaging.cmake)
endif()
add_subdirectory(tests)
if(LDFO_BUILD_BENCH)
  add_subdirectory(bench/core_timing)
  add_subdirectory(bench/win32_startup)
  add_subdirectory(bench/win32_batch)
endif()
