#pragma once
// The user's regional settings as Control Panel changes them.

#include <string>

namespace ldfo::driver {

// The decimal symbol of the user's settings (HKCU\Control Panel\International, sDecimal).
bool SetUserDecimal(wchar_t decimal);
// The decimal symbol as the user's settings hold it in the registry.
std::wstring RegistryDecimal();
// What Control Panel does after a change: WM_WININICHANGE to every top-level window, with the
// section "intl".
bool BroadcastSettingChange();

}  // namespace ldfo::driver
