# download.zip: the ZIP of the download holds the programs in one folder named after it, and
# nothing else; the ldfo.exe in it (stripped by CPack) still holds every resource, which the
# resource checks read back under Wine.
#   cmake -DZIP=<ldfo-...-win64.zip> -DWORK=<dir> -DEXPECTED=<names> -DWINE_RUN=<wine-run.sh>
#         -DPREFIX=<prefix> -DRESOURCE_TESTS=<resource_tests.exe> -DICON=<ico> -DBITMAP=<bmp>
#         -P ZipTest.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${ZIP}")
  message(FATAL_ERROR "No ZIP ${ZIP}: make it with cpack in the build tree (installer.build does)")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ZIP} WORKING_DIRECTORY ${WORK}
                COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE files RELATIVE ${WORK} ${WORK}/*)
list(SORT files)
cmake_path(GET ZIP STEM LAST_ONLY folder)
set(expected "")
foreach(name IN LISTS EXPECTED)
  list(APPEND expected ${folder}/${name})
endforeach()
list(SORT expected)
if(NOT files STREQUAL expected)
  message(FATAL_ERROR "The ZIP holds\n  ${files}\nand should hold\n  ${expected}")
endif()
execute_process(COMMAND ${WINE_RUN} ${PREFIX} ${RESOURCE_TESTS} ${WORK}/${folder}/ldfo.exe ${ICON} ${BITMAP}
                RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "The ZIP's ldfo.exe lost resources")
endif()
file(REMOVE_RECURSE ${WORK})
