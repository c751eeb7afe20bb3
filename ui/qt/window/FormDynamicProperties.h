#pragma once
// The settings of the window's form file that Qt Designer has no property for.
//
// They are written into Unit1.ui as dynamic properties. The form's pixel font takes effect the
// moment setupUi sets it (ApplyFormPropertyAsSet), before any control exists; every other one
// takes effect once, in ApplyFormDynamicProperties after setupUi has built the controls:
//
//   fontPixelSize  (int)     the font's em height in device pixels. Designer stores font sizes in
//                            points, which Qt turns into pixels by the screen's DPI; the window's
//                            fonts are 15 and 13 px on every screen.
//   colourRole     (string)  the palette role, by its QPalette::ColorRole name, the control fills
//                            its background with; for a scrolling box the role of its viewport.
//                            Controls without it take their parent's.
//   textColourRole (string)  the palette role of the control's text. Without it Qt picks the
//                            role that goes with the background (button text on a button face),
//                            while the captions are drawn in the window-text colour.
//   autoSize       (bool)    the control takes the size of its text in its own font.
//   readingOrder   (string)  "LeftToRight" or "RightToLeft": the control keeps this order
//                            whatever the window's.
//   activeControl  (string)  on the form: the name of the control that has the focus first.
//   icon           (string)  on the form: the resource path of the window's icon.
//   picture        (string)  on a label: the resource path of the picture it shows.
//
// The icon and the picture are read by PictureResource.h rather than by the code uic writes for
// Designer's own pixmap properties, which goes through Qt's image readers (see PaletteBitmap.h).

#include <QByteArray>
#include <QWidget>

namespace ldfo {

void ApplyFormDynamicProperties(QWidget* form);

// For the form to call when setupUi sets one of its dynamic properties: fontPixelSize takes
// effect there and then. setupUi sets the form's properties before it makes any control, so
// every control is made in the font it keeps and lays out its text once, not a second time when
// ApplyFormDynamicProperties would change the font under it. Other names are left to that pass.
void ApplyFormPropertyAsSet(QWidget* form, const QByteArray& name);

}  // namespace ldfo
