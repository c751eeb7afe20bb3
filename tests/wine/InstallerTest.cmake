# installer.<mode>: the download's installer under Wine, silently, for all users or for the
# current user, then its silent uninstall, checked from inside Windows by
# installed_program_check.exe (what it checks is said there); "both" installs both ways and
# uninstalls one after the other.
#   cmake -DWINE_RUN=<wine-run.sh> -DPREFIX=<prefix> -DINSTALLER=<ldfo-...-win64.exe>
#         -DCHECK=<installed_program_check.exe> -DMODE=all|user|both -P InstallerTest.cmake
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

set(switch_all /AllUsers)
set(switch_user /CurrentUser)
if(MODE STREQUAL "both")
  # Both installations side by side: uninstalling the one for the current user must leave the
  # one for all users whole (its files, its shortcut, its entry), and then that one goes too.
  run("Silent install /AllUsers" ${INSTALLER} /S /AllUsers)
  run("Silent install /CurrentUser" ${INSTALLER} /S /CurrentUser)
  run("Silent uninstall of the current user's" ${CHECK} uninstall user)
  run("What is left of the current user's" ${CHECK} removed user)
  run("The one for all users" ${CHECK} installed all)
  run("Silent uninstall of the one for all users" ${CHECK} uninstall all)
  run("What is left of it" ${CHECK} removed all)
else()
  run("Silent install ${switch_${MODE}}" ${INSTALLER} /S ${switch_${MODE}})
  run("What it installed" ${CHECK} installed ${MODE})
  run("Silent uninstall" ${CHECK} uninstall ${MODE})
  run("What is left" ${CHECK} removed ${MODE})
endif()
