#pragma once
// The main window's form, written once for both front ends: the window's own settings and every
// control's name, kind, rectangle, text, font, colours and place in the tab order. The Windows
// window is built from this table (ui/win32/window); the Qt form file ui/qt/window/Unit1.ui is
// checked against it (tests/form), so that the two windows cannot drift apart.
//
// Plain C++: no Qt and no Windows header. Texts are UTF-8. Positions and sizes are pixels of the
// client area; font heights are em heights in pixels (the font's size without its internal
// leading), which Windows takes as a negative lfHeight and Qt as a pixel size.

#include <array>
#include <cstddef>
#include <string_view>

namespace ldfo::form {

enum class ControlKind {
  Label,       // one line of static text naming the field after it
  InputField,  // a single-line edit field
  ResultBox,   // the read-only, multi-line box of the results
  Picture,     // the schematic of the test oscillator
  Button,      // a push button
};

// The system colours a control is painted with.
enum class ColourRole {
  ButtonFace,  // the window's background: the 3-D object colour
  Window,      // an edit field's background
  InfoBack,    // the tooltip background: the result box
  WindowText,  // the text of every control
  None,        // the picture paints itself
};

struct Rect {
  int left;
  int top;
  int width;
  int height;
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Control {
  std::string_view name;
  ControlKind kind = ControlKind::Label;
  Rect rect{};
  int fontPixels = 0;  // 0: draws no text
  int tabOrder = -1;   // -1: never takes the focus
  std::string_view text{};
  ColourRole background = ColourRole::None;
  ColourRole textColour = ColourRole::None;
  // The control a label names; empty for every other kind.
  std::string_view buddy{};
  // What a screen reader is told where no caption names the control.
  std::string_view accessibleName{};
  std::string_view accessibleDescription{};
  // Set to left-to-right where the window reads right to left (the Exit button).
  bool leftToRight = false;
};

// The window itself.
inline constexpr std::string_view kFormName = "Form1";
inline constexpr std::string_view kFormClass = "TForm1";
inline constexpr std::string_view kCaption = "Расчёт Ld и Fo";
inline constexpr int kClientWidth = 438;
inline constexpr int kClientHeight = 398;
// Where the design left the window; replaced by the centred placement before it is first shown.
inline constexpr int kDesignLeft = 320;
inline constexpr int kDesignTop = 129;
inline constexpr std::string_view kFontFamily = "Arial";
inline constexpr bool kFontBold = true;
// RUSSIAN_CHARSET: the character set the fonts are asked for.
inline constexpr int kFontCharset = 204;
// The font the window itself carries; the controls give their own heights.
inline constexpr int kFormFontPixels = 15;
inline constexpr ColourRole kFormBackground = ColourRole::ButtonFace;
inline constexpr std::string_view kInitialFocus = "Edit1";

// The schematic is drawn at its own size from the picture's top-left corner and cut to the
// picture's rectangle: the bitmap's rightmost column and its two bottom rows are not shown.
inline constexpr int kSchematicWidth = 431;
inline constexpr int kSchematicHeight = 277;

inline constexpr std::string_view kSchematicName = "Схема измерительного генератора";
inline constexpr std::string_view kSchematicDescription =
    "Кварцевый генератор на транзисторах VT1 и VT2 (КТ326А), питание +12 В через R5 (100 Ом) с "
    "конденсатором C4 (0,047 мкФ). Кварц ZQ включён между базой VT1 и общим проводом "
    "последовательно с конденсатором C1 (22 пФ), который замыкает ключ K1; на схеме ключ "
    "разомкнут. База VT1 смещена резисторами R1 и R2 (100 кОм), нагрузка эмиттера VT1 — R3 "
    "(5,1 кОм). Конденсаторы C2 (360 пФ, между базой и эмиттером VT1) и C3 (220 пФ, от эмиттера "
    "VT1 на общий провод) образуют ёмкостный делитель обратной связи. Эмиттер VT1 соединён с "
    "базой VT2, эмиттерного повторителя с нагрузкой R4 (1 кОм); выход Uвых снимается с эмиттера "
    "VT2 через C5 (0,01 мкФ). Коллекторы обоих транзисторов соединены с общим проводом.";

namespace detail {

using K = ControlKind;
using C = ColourRole;

constexpr Control Label(std::string_view name, Rect rect, std::string_view text,
                        std::string_view buddy) {
  return {.name = name,
          .kind = K::Label,
          .rect = rect,
          .fontPixels = 15,
          .tabOrder = -1,
          .text = text,
          .background = C::ButtonFace,
          .textColour = C::WindowText,
          .buddy = buddy};
}
constexpr Control Field(std::string_view name, Rect rect, int tab, std::string_view text) {
  return {.name = name,
          .kind = K::InputField,
          .rect = rect,
          .fontPixels = 15,
          .tabOrder = tab,
          .text = text,
          .background = C::Window,
          .textColour = C::WindowText};
}
constexpr Control ResultBox(std::string_view name, Rect rect, int tab,
                            std::string_view accessibleName) {
  return {.name = name,
          .kind = K::ResultBox,
          .rect = rect,
          .fontPixels = 15,
          .tabOrder = tab,
          .background = C::InfoBack,
          .textColour = C::WindowText,
          .accessibleName = accessibleName};
}
constexpr Control Picture(std::string_view name, Rect rect, std::string_view accessibleName,
                          std::string_view accessibleDescription) {
  return {.name = name,
          .kind = K::Picture,
          .rect = rect,
          .fontPixels = 0,
          .tabOrder = -1,
          .background = C::None,
          .textColour = C::None,
          .accessibleName = accessibleName,
          .accessibleDescription = accessibleDescription};
}
constexpr Control Button(std::string_view name, Rect rect, int tab, std::string_view text,
                         bool leftToRight) {
  return {.name = name,
          .kind = K::Button,
          .rect = rect,
          .fontPixels = 13,
          .tabOrder = tab,
          .text = text,
          .background = C::ButtonFace,
          .textColour = C::WindowText,
          .leftToRight = leftToRight};
}

}  // namespace detail

// In the order the controls are stacked, top of the z-order first: each caption stands just
// before its field, so that a screen reader names the field by it.
inline constexpr std::array kControls = {
    detail::Label("Label1", {4, 3, 61, 18}, "C1(пФ)=", "Edit1"),
    detail::Field("Edit1", {68, 0, 50, 26}, 2, "22"),
    detail::Label("Label2", {4, 31, 61, 18}, "C2(пФ)=", "Edit2"),
    detail::Field("Edit2", {68, 28, 50, 26}, 3, "360"),
    detail::Label("Label3", {4, 59, 61, 18}, "C3(пФ)=", "Edit3"),
    detail::Field("Edit3", {68, 56, 50, 26}, 4, "220"),
    detail::Label("Label4", {124, 3, 61, 18}, "Cs(пФ)=", "Edit4"),
    detail::Field("Edit4", {190, 0, 50, 26}, 5, "6,3"),
    detail::Label("Label5", {122, 31, 62, 18}, "F1(кГц)=", "Edit5"),
    detail::Field("Edit5", {190, 28, 85, 26}, 6, "8862,729"),
    detail::Label("Label6", {122, 59, 62, 18}, "F2(кГц)=", "Edit6"),
    detail::Field("Edit6", {190, 56, 85, 26}, 7, "8867,343"),
    detail::ResultBox("Memo1", {280, 0, 153, 81}, 8, "Результат"),
    detail::Picture("Image1", {4, 88, 430, 275}, kSchematicName, kSchematicDescription),
    detail::Button("Button2", {320, 368, 57, 25}, 1, "Расчёт", false),
    detail::Button("Button1", {378, 368, 57, 25}, 0, "Выход", true),
};

inline constexpr std::size_t kTabStopCount = 9;

// The control with this name, if the form has one.
constexpr const Control* FindControl(std::string_view name) {
  for (const Control& control : kControls)
    if (control.name == name) return &control;
  return nullptr;
}

// The names of the controls that take the focus, in the tab order.
constexpr std::array<std::string_view, kTabStopCount> TabOrder() {
  std::array<std::string_view, kTabStopCount> order{};
  for (const Control& control : kControls)
    if (control.tabOrder >= 0) order[static_cast<std::size_t>(control.tabOrder)] = control.name;
  return order;
}

// Every place of the tab order is taken by exactly one control.
constexpr bool TabOrderIsComplete() {
  std::array<int, kTabStopCount> uses{};
  for (const Control& control : kControls) {
    if (control.tabOrder < 0) continue;
    if (static_cast<std::size_t>(control.tabOrder) >= kTabStopCount) return false;
    ++uses[static_cast<std::size_t>(control.tabOrder)];
  }
  for (int count : uses)
    if (count != 1) return false;
  return true;
}
static_assert(TabOrderIsComplete());

}  // namespace ldfo::form
