#pragma once
// Held keys under X11.
//
// A key held down makes the X server repeat it. Unless asked otherwise it sends every repeat as a
// release followed by a press, and Qt tells such a release from a real one by looking for the
// press already queued behind it. When the two are not read together (the event loop is busy,
// for instance answering a screen reader) the release counts as real: a held Space then clicks
// the focused button again and again, and each click of Calculate with a bad field opens another
// error box. Asked for detectable auto-repeat, the server sends the repeats as presses alone, so
// the only release is the real one.

class QGuiApplication;

namespace ldfo {

// Asks the X server for detectable auto-repeat on the application's connection. Returns whether
// the server granted it; false on other platforms, where nothing is done.
bool UseDetectableKeyRepeat(const QGuiApplication& app);

}  // namespace ldfo
