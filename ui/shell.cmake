# The application shell (start-up, the event loop, error reporting, the end of the process) and
# the program ldfo, which joins it with the main window.

# How the desktop knows the program, in one place for the code and the files installed with it
# (cmake/Packaging.cmake). A taskbar finds the desktop entry of a window through its X11 class,
# which Qt takes from the application name, so StartupWMClass must equal it; under Wayland the
# app id is the desktop file name.
set(LDFO_TITLE "Ld & Fo")
set(LDFO_PROGRAM ldfo)
set(LDFO_APPLICATION_NAME ldfo)
set(LDFO_DESKTOP_FILE_NAME ldfo)
foreach(name LDFO_TITLE LDFO_PROGRAM LDFO_APPLICATION_NAME LDFO_DESKTOP_FILE_NAME)
  set(${name} "${${name}}" PARENT_SCOPE)
endforeach()
add_library(ldfo_shell STATIC
  Application.h
  Application.cpp
  ApplicationIdentity.h
  CodeAddress.h
  CodeAddress.cpp
  ErrorBox.h
  ErrorBox.cpp
  ErrorBoxAccessible.h
  ErrorBoxAccessible.cpp
  ErrorDescription.h
  ErrorDescription.cpp
  ErrorReport.h
  ErrorReport.cpp
  ErrorText.h
  ErrorText.cpp
  ErrorTextBlocks.h
  ErrorTextBlocks.cpp
  FatalErrorReport.h
  FatalErrorReport.cpp
  KeyRepeat.h
  KeyRepeat.cpp
  MainWindowQuit.h
  MainWindowQuit.cpp
  EventLoop.h
  EventLoop.cpp
  ProgramArguments.h
  ProgramArguments.cpp
  ProgramMain.h
  ProgramMain.cpp
  RegionalSeparator.h
  RegionalSeparator.cpp
  ShowCommand.h
  ShowCommand.cpp
)
# The X11 keyboard extension, for held keys (KeyRepeat.h); Qt's X11 platform uses it already.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LDFO_XCB_XKB REQUIRED IMPORTED_TARGET xcb xcb-xkb)

target_include_directories(ldfo_shell PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(ldfo_shell PUBLIC ldfo_calc Qt6::Widgets ${CMAKE_DL_LIBS}
                                 PRIVATE PkgConfig::LDFO_XCB_XKB)
target_compile_definitions(ldfo_shell PRIVATE LDFO_VERSION="${PROJECT_VERSION}")
# Public: ApplicationIdentity.h reads them wherever it is included.
target_compile_definitions(ldfo_shell PUBLIC
  LDFO_TITLE="${LDFO_TITLE}"
  LDFO_APPLICATION_NAME="${LDFO_APPLICATION_NAME}"
  LDFO_DESKTOP_FILE_NAME="${LDFO_DESKTOP_FILE_NAME}")

if(TARGET ldfo_window)
  add_executable(ldfo main.cpp)
  target_link_libraries(ldfo PRIVATE ldfo_shell ldfo_window)
endif()
