# The test calc.cases_json: the table written by calculate_cases_json is the committed
# calculate_cases.json, so that the end-to-end scripts read the cases the core is tested with.
#   cmake -DPROGRAM=<calculate_cases_json> -DCOMMITTED=<calculate_cases.json> -DOUTPUT=<file>
#         -P CasesJsonCheck.cmake
execute_process(COMMAND ${PROGRAM} OUTPUT_FILE ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED}
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${COMMITTED} is not the table of tests/calc/CalculateCases.h; write it "
                      "again with: ${PROGRAM} > ${COMMITTED}")
endif()
