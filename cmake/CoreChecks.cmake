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
    gtest_discover_tests(${name}${variant} TEST_PREFIX "${test_prefix}" DISCOVERY_TIMEOUT 60
                         ${LDFO_TEST_DISCOVERY_PROPERTIES})
  endforeach()
endfunction()
