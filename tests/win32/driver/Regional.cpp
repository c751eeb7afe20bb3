/*
 * Changes the user's decimal symbol, reads it back from the registry and announces the change;
 * setting it does not announce it.
 */
#include "tests/win32/driver/Regional.h"

#include <windows.h>

namespace ldfo::driver {

bool SetUserDecimal(wchar_t decimal) {
  const wchar_t text[2] = {decimal, L'\0'};
  return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text) != FALSE;
}

std::wstring RegistryDecimal() {
  wchar_t value[8] = {};
  DWORD size = sizeof value;
  // A missing value, or one too long for the buffer, gives an empty string.
  if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal",
                   RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return {};
  return value;
}

bool BroadcastSettingChange() {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(HWND_BROADCAST, WM_WININICHANGE, 0,
                             reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG, 10000,
                             &result) != 0;
}

}  // namespace ldfo::driver
