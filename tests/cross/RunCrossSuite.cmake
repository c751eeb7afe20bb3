# The ARM cross-check, run by CTest as a script:
#   cmake -DSOURCE_DIR=<repository> -DWORK_DIR=<dir> -DHOST_DIGEST=<program> -DGENERATOR=<name>
#         -DJOBS=<n> -P RunCrossSuite.cmake
# 1. GoogleTest for aarch64 from the sources Debian's libgtest-dev ships, once per build tree.
# 2. The core and tests/calc for aarch64 (aarch64/CMakeLists.txt), built incrementally.
# 3. The suite under qemu-aarch64 through CTest: every exact text and bit as on the PC.
# 4. The digest of the sweep table on ARM against the x87's digest on this machine.
cmake_minimum_required(VERSION 3.25)

set(target_root /usr/aarch64-linux-gnu)
set(gtest_source /usr/src/googletest)
find_program(cross_compiler aarch64-linux-gnu-g++)
find_program(qemu qemu-aarch64)
if(NOT cross_compiler OR NOT qemu OR NOT EXISTS ${gtest_source}/CMakeLists.txt)
  message(FATAL_ERROR "The ARM cross-check needs the Debian packages g++-aarch64-linux-gnu, "
                      "qemu-user and libgtest-dev (tools/dev.sh installs them).")
endif()

set(toolchain ${SOURCE_DIR}/cmake/aarch64-linux-gnu.cmake)
set(gtest_prefix ${WORK_DIR}/googletest-install)

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ECHO STDOUT COMMAND_ERROR_IS_FATAL ANY)
endfunction()

if(NOT EXISTS ${gtest_prefix}/lib/cmake/GTest/GTestConfig.cmake)
  run(${CMAKE_COMMAND} -S ${gtest_source} -B ${WORK_DIR}/googletest -G ${GENERATOR}
      -DCMAKE_TOOLCHAIN_FILE=${toolchain} -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF
      -DINSTALL_GTEST=ON -DCMAKE_INSTALL_PREFIX=${gtest_prefix})
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/googletest -j ${JOBS})
  run(${CMAKE_COMMAND} --install ${WORK_DIR}/googletest)
endif()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/cross/aarch64 -B ${WORK_DIR}/core -G ${GENERATOR}
    -DCMAKE_TOOLCHAIN_FILE=${toolchain} -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DLDFO_SOURCE_DIR=${SOURCE_DIR} -DGTest_DIR=${gtest_prefix}/lib/cmake/GTest)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/core -j ${JOBS})
run(${CMAKE_CTEST_COMMAND} --test-dir ${WORK_DIR}/core --output-on-failure -j ${JOBS})

execute_process(COMMAND ${HOST_DIGEST} OUTPUT_VARIABLE host_digest COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${qemu} -L ${target_root} ${WORK_DIR}/core/operation_digest
                OUTPUT_VARIABLE arm_digest COMMAND_ERROR_IS_FATAL ANY)
if(NOT host_digest STREQUAL arm_digest)
  string(REPLACE "\n" ";" host_lines "${host_digest}")
  string(REPLACE "\n" ";" arm_lines "${arm_digest}")
  set(differences "")
  foreach(line IN LISTS arm_lines)
    if(line AND NOT line IN_LIST host_lines)
      string(APPEND differences "  ARM:  ${line}\n")
    endif()
  endforeach()
  foreach(line IN LISTS host_lines)
    if(line AND NOT line IN_LIST arm_lines)
      string(APPEND differences "  x87:  ${line}\n")
    endif()
  endforeach()
  message(FATAL_ERROR "The portable operations on ARM differ from the x87 on these rows:\n${differences}")
endif()
string(REGEX MATCHALL "\n" rows "${arm_digest}")
list(LENGTH rows row_count)
message(STATUS "Operation digests identical on ARM and x87 for all ${row_count} rows")
