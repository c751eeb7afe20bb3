# The tests of the Windows tree, each a Windows program run under Wine through the tree's
# emulator (tests/wine/wine-run.sh) in the prefix the fixture wine.prefix makes.
#
# Cross-built from the core: tests/calc (against the core as shipped and at -O2 and -O3) and
# tests/portable (the portable operations against the x87, here the x87 of a Windows process).
# Left to the Linux trees: tests/mpfr and the fuzz replay (they need GMP and MPFR, which Debian
# does not ship for MinGW), tests/cross (an ARM check from the PC), the tests of the Qt window,
# the batch's picture tests (tests/batch_plot: rsvg-convert, xmllint and libpng of the host read
# the pictures back) and its fuzz targets (libFuzzer is clang's, on Linux). tests/batch runs its
# suites that ask nothing of POSIX, and its Windows platform suite; tests/batch_match runs whole.
set(LDFO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian's libgtest-dev)")
if(NOT EXISTS ${LDFO_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "The Windows tests need GoogleTest's sources in ${LDFO_GTEST_SOURCE}: "
                      "install Debian's libgtest-dev (tools/dev.sh installs it).")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${LDFO_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)

# The prefix, made once per tree (the first program that needs it makes it, under a lock: a test
# discovery at build time or this fixture, whichever runs first), then checked: a 64-bit Windows
# whose Arial is Liberation Sans.
add_test(NAME wine.prefix
         COMMAND ${CMAKE_COMMAND} -DWINE_RUN=${LDFO_WINE_RUN} -DPREFIX=${LDFO_WINE_PREFIX}
                 -P ${CMAKE_CURRENT_LIST_DIR}/CheckPrefix.cmake)
set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine.prefix TIMEOUT 300)
# What every test of this tree that starts a Windows program sets: it needs the prefix. Discovered
# GoogleTest cases take it through LDFO_TEST_DISCOVERY_PROPERTIES; the core's suites run as one
# test per program here (ldfo_add_gtest_cases, cmake/CoreChecks.cmake).
set(LDFO_WINE_TEST_PROPERTIES FIXTURES_REQUIRED wine.prefix)
set(LDFO_TEST_DISCOVERY_PROPERTIES PROPERTIES ${LDFO_WINE_TEST_PROPERTIES})

add_subdirectory(calc)
add_subdirectory(portable)
add_subdirectory(wine)
if(TARGET ldfo-batch)
  add_subdirectory(batch)
  add_subdirectory(batch_match)
endif()
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/win32/CMakeLists.txt)
  add_subdirectory(win32)
endif()
