#pragma once
// What the driver expects of the main window, written down here from the window's design and
// not taken from the program's own form table, so that a wrong rectangle or text in that table
// shows up as a failed check.

#include <array>
#include <string_view>

namespace ldfo::driver {

enum class Kind { Label, Field, ResultBox, Picture, Button };

struct ExpectedControl {
  std::string_view name;
  Kind kind;
  int left, top, width, height;  // in the client area
  std::string_view text;         // UTF-8
  std::string_view accessibleName;
};

inline constexpr std::string_view kFormCaption = "Расчёт Ld и Fo";
inline constexpr std::string_view kTitle = "Ld & Fo";
inline constexpr int kClientWidth = 438;
inline constexpr int kClientHeight = 398;

inline constexpr std::array<ExpectedControl, 16> kExpectedControls{{
    {"Label1", Kind::Label, 4, 3, 61, 18, "C1(пФ)=", ""},
    {"Label2", Kind::Label, 4, 31, 61, 18, "C2(пФ)=", ""},
    {"Label3", Kind::Label, 4, 59, 61, 18, "C3(пФ)=", ""},
    {"Label4", Kind::Label, 124, 3, 61, 18, "Cs(пФ)=", ""},
    {"Label5", Kind::Label, 122, 31, 62, 18, "F1(кГц)=", ""},
    {"Label6", Kind::Label, 122, 59, 62, 18, "F2(кГц)=", ""},
    // A field is named by its caption.
    {"Edit1", Kind::Field, 68, 0, 50, 26, "22", "C1(пФ)="},
    {"Edit2", Kind::Field, 68, 28, 50, 26, "360", "C2(пФ)="},
    {"Edit3", Kind::Field, 68, 56, 50, 26, "220", "C3(пФ)="},
    {"Edit4", Kind::Field, 190, 0, 50, 26, "6,3", "Cs(пФ)="},
    {"Edit5", Kind::Field, 190, 28, 85, 26, "8862,729", "F1(кГц)="},
    {"Edit6", Kind::Field, 190, 56, 85, 26, "8867,343", "F2(кГц)="},
    {"Memo1", Kind::ResultBox, 280, 0, 153, 81, "", "Результат"},
    {"Image1", Kind::Picture, 4, 88, 430, 275, "", "Схема измерительного генератора"},
    {"Button2", Kind::Button, 320, 368, 57, 25, "Расчёт", "Расчёт"},
    {"Button1", Kind::Button, 378, 368, 57, 25, "Выход", "Выход"},
}};

// The tab order, wrapping around at its end.
inline constexpr std::array<std::string_view, 9> kTabOrder{
    "Button1", "Button2", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Memo1"};

inline constexpr std::array<std::string_view, 6> kFields{"Edit1", "Edit2", "Edit3",
                                                         "Edit4", "Edit5", "Edit6"};

}  // namespace ldfo::driver
