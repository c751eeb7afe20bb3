# imports.<program>: a program file that runs on a bare Windows, alone: an x86-64 PE file of the
# given subsystem whose imports are all DLLs every Windows has, so that no compiler runtime
# (libstdc++, libgcc, winpthread) needs to lie beside it.
#   cmake -DOBJDUMP=<x86_64-w64-mingw32-objdump> -DPROGRAM=<file.exe> -DSUBSYSTEM=gui|console
#         -P CheckImports.cmake
cmake_minimum_required(VERSION 3.25)
set(windows_dlls
  advapi32 bcrypt comctl32 comdlg32 dwmapi gdi32 imm32 kernel32 msvcrt ntdll ole32 oleacc
  oleaut32 shcore shell32 shlwapi ucrtbase user32 uxtheme version winmm)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
if(NOT headers MATCHES "file format pei-x86-64")
  message(FATAL_ERROR "${PROGRAM} is not an x86-64 Windows program")
endif()
set(subsystems_gui "Windows GUI")
set(subsystems_console "Windows CUI")
if(NOT headers MATCHES "Subsystem[ \t]+[0-9a-f]+[ \t]+\\(${subsystems_${SUBSYSTEM}}\\)")
  message(FATAL_ERROR "${PROGRAM} is not a ${SUBSYSTEM} program")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" entries "${headers}")
set(imported "")
set(foreign "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "DLL Name: ([^ \t\r]+).*" "\\1" dll "${entry}")
  string(TOLOWER "${dll}" dll)
  list(APPEND imported ${dll})
  string(REGEX REPLACE "\\.dll$" "" base "${dll}")
  if(NOT base IN_LIST windows_dlls AND NOT base MATCHES "^api-ms-win-")
    list(APPEND foreign ${dll})
  endif()
endforeach()
if(NOT imported)
  message(FATAL_ERROR "No imports found in ${PROGRAM}: objdump's output changed?")
endif()
if(foreign)
  message(FATAL_ERROR "${PROGRAM} needs DLLs that Windows does not have: ${foreign}")
endif()
file(SIZE ${PROGRAM} size)
message(STATUS "${PROGRAM}: ${size} bytes, imports ${imported}")
