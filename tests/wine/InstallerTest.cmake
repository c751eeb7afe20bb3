# installer.<mode>: the download's installer under Wine, silently, for all users or for the
# current user, then its silent uninstall, checked from inside Windows by
# installed_program_check.exe (what it checks is said there).
#   cmake -DWINE_RUN=<wine-run.sh> -DPREFIX=<prefix> -DINSTALLER=<ldfo-...-win64.exe>
#         -DCHECK=<installed_program_check.exe> -DMODE=all|user -P InstallerTest.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${INSTALLER}")
  message(FATAL_ERROR "No installer ${INSTALLER}: make it with cpack in the build tree "
                      "(the test installer.build does)")
endif()

# The output goes through a file: a program the check starts inherits it, and a pipe would keep
# this script waiting for as long as such a program ran.
function(run what)
  set(log ${CMAKE_CURRENT_BINARY_DIR}/installer-${MODE}.log)
  execute_process(COMMAND ${WINE_RUN} ${PREFIX} ${ARGN} RESULT_VARIABLE code
                  OUTPUT_FILE ${log} ERROR_FILE ${log}.err)
  file(READ ${log} out)
  file(READ ${log}.err err)
  message("${what}:\n${out}${err}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${what} failed (${code})")
  endif()
endfunction()

if(MODE STREQUAL "user")
  set(switch /CurrentUser)
else()
  set(switch /AllUsers)
endif()
run("Silent install ${switch}" ${INSTALLER} /S ${switch})
run("What it installed" ${CHECK} installed ${MODE})
run("Silent uninstall" ${CHECK} uninstall ${MODE})
run("What is left" ${CHECK} removed ${MODE})
