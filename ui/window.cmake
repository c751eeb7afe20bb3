# The main window: TForm1 with its form file, its controls, the schematic and the icon. The
# program (shell.cmake) links it.
add_library(ldfo_window STATIC
  Unit1.h
  Unit1.cpp
  Unit1.ui
  FormButton.h
  FormButton.cpp
  FormDescription.h
  FormDescription.cpp
  HandlerConnection.h
  HandlerConnection.cpp
  MainWindowClose.h
  MainWindowClose.cpp
  InputField.h
  InputField.cpp
  LineBreaks.h
  LineBreaks.cpp
  ResultBox.h
  ResultBox.cpp
  ScreenPlacement.h
  ScreenPlacement.cpp
  WindowPlatform.h
  WindowPlatform.cpp
  ${PROJECT_SOURCE_DIR}/resources/ldfo.qrc
)
target_include_directories(ldfo_window PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(ldfo_window PUBLIC ldfo_calc Qt6::Widgets)
