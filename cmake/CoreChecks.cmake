# ldfo_add_gtest_cases(TARGET PREFIX): a GoogleTest program's cases as CTest tests, each case a
# test of its own named PREFIX<case>. In the Windows tree, where each test is a process under
# Wine (a few tenths of a second to start on a busy machine, some 800 of them for the core's
# suites), the program is one test named after it instead, its cases reported in its output.
function(ldfo_add_gtest_cases target prefix)
  if(WIN32)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES ${LDFO_WINE_TEST_PROPERTIES})
  else()
    gtest_discover_tests(${target} TEST_PREFIX "${prefix}" DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# ldfo_add_core_checks(NAME PREFIX SOURCES ... [LIBRARIES ...]): one GoogleTest program per build
# of the core, ldfo_calc and its -O2/-O3 variants (LDFO_CALC_VARIANTS), so that every check runs
# against each optimisation level. The tests are named PREFIX<test>, and PREFIX<level>.<test> for
# a variant.
function(ldfo_add_core_checks name prefix)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBRARIES" ${ARGN})
  foreach(variant "" ${LDFO_CALC_VARIANTS})
    add_executable(${name}${variant} ${arg_SOURCES})
    target_link_libraries(${name}${variant} PRIVATE ldfo_calc${variant} ${arg_LIBRARIES}
                                                    GTest::gtest_main)
    set(test_prefix "${prefix}")
    if(variant)
      string(SUBSTRING ${variant} 1 -1 level)
      string(APPEND test_prefix "${level}.")
    endif()
    ldfo_add_gtest_cases(${name}${variant} "${test_prefix}")
  endforeach()
endfunction()
