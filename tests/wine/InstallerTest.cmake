# installer.<mode>: the download's installer under Wine, silently, for all users or for the
# current user, then its silent uninstall, checked from inside Windows by
# installed_program_check.exe (what it checks is said there); "both" installs both ways and
# uninstalls one after the other. The folder on the PATH (chosen by default) is checked here:
# the registry's PATH holds it, a new cmd finds ldfo-batch.exe by its name, and after the
# uninstall it is gone from the PATH.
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

# The PATH the installer changes, for all users or for the current user.
set(path_key_all "HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment")
set(path_key_user "HKCU\\Environment")

# path_holds(MODE YES|NO): whether the installation folder ("... Ld & Fo") is on that PATH, and,
# when it is, that a new cmd finds ldfo-batch.exe by its name there.
function(path_holds mode expected)
  execute_process(COMMAND ${WINE_RUN} ${PREFIX} reg query "${path_key_${mode}}" /v Path
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}" "Ld & Fo" at)
  message("PATH for ${mode}: ${out}")
  if(expected AND at EQUAL -1)
    message(FATAL_ERROR "The installer did not put its folder on the PATH:\n${out}${err}")
  elseif(NOT expected AND NOT at EQUAL -1)
    message(FATAL_ERROR "The uninstaller left its folder on the PATH:\n${out}")
  endif()
  if(expected)
    set(log ${CMAKE_CURRENT_BINARY_DIR}/installer-${MODE}-path.log)
    execute_process(COMMAND ${WINE_RUN} ${PREFIX} cmd /c ldfo-batch.exe --version
                    RESULT_VARIABLE code OUTPUT_FILE ${log} ERROR_FILE ${log}.err)
    file(READ ${log} version)
    if(NOT code EQUAL 0 OR NOT version MATCHES "^ldfo-batch ")
      file(READ ${log}.err err)
      message(FATAL_ERROR "cmd does not find ldfo-batch.exe by its name (${code}):\n${version}${err}")
    endif()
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
  path_holds(${MODE} YES)
  run("Silent uninstall" ${CHECK} uninstall ${MODE})
  run("What is left" ${CHECK} removed ${MODE})
  path_holds(${MODE} NO)
endif()
