#pragma once
// How screen readers see the main window: as a frame, the window it is, rather than the bare
// client area Qt takes a plain widget for; the result notice as a notification; and the input
// fields as the editable texts they are.

namespace ldfo {

// Registers the interfaces with Qt's accessibility; once is enough, more calls do nothing.
void InstallWindowAccessibility();

}  // namespace ldfo
