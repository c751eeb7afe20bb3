# ldfo-batch's manual page is built whenever the program is: `ninja ldfo-batch` alone brings
# build/man/ldfo-batch.1.gz, whose source is among the program's inputs.
#   cmake -DNINJA=<ninja> -DBINARY=<build tree> -DSOURCE=<page source> -P ManPageBuilt.cmake
execute_process(COMMAND ${NINJA} -C ${BINARY} -t inputs ldfo-batch
                OUTPUT_VARIABLE inputs RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ninja -t inputs ldfo-batch failed")
endif()
string(FIND "${inputs}" "${SOURCE}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "building ldfo-batch does not build its manual page from ${SOURCE}")
endif()
if(NOT EXISTS ${BINARY}/man/ldfo-batch.1.gz)
  message(FATAL_ERROR "no ${BINARY}/man/ldfo-batch.1.gz beside the built program")
endif()
