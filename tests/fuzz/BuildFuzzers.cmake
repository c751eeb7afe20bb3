# Configures and builds the fuzz targets with clang (targets/CMakeLists.txt) in a tree of their
# own; run by the CTest test fuzz.Build as
#   cmake -DSOURCE=<tests/fuzz/targets> -DBINARY=<dir> -DSETTINGS=<file> -DCOMPILER=<clang++>
#         -DGENERATOR=<generator> -P BuildFuzzers.cmake
foreach(v SOURCE BINARY SETTINGS COMPILER GENERATOR)
  if(NOT DEFINED ${v} OR "${${v}}" STREQUAL "")
    message(FATAL_ERROR "BuildFuzzers.cmake needs -D${v}=...")
  endif()
endforeach()
if(NOT EXISTS "${COMPILER}")
  message(FATAL_ERROR "No clang for the fuzz targets (${COMPILER}): install clang-14 and libclang-rt-14-dev")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR} -C ${SETTINGS}
          -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_BUILD_TYPE=RelWithDebInfo
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring the fuzz targets failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the fuzz targets failed")
endif()
