/*
 * Maps a Windows error code to one line of text in two stages. The switch returns fixed wording,
 * with related codes sharing one text; any other code goes to FormatMessageW, whose text is
 * trimmed and followed by the code's number.
 */
#include "batch/platform/Win32ErrorText.h"

#include "batch/platform/Win32Text.h"

namespace ldfo::batch::platform {

std::string ErrorText(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return "No such file or directory";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return "Permission denied";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "Permission denied: another program holds the file locked";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return "File exists";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
      return "File name too long";
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
      return "Invalid argument: no valid file name";
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
      return "Broken pipe";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return "Cannot allocate memory";
    default:
      break;
  }
  wchar_t* text = nullptr;
  // The system allocates the buffer and stores its address in text, hence the cast. Inserts such
  // as %1 stay as they are, because no arguments are passed to fill them.
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // Copied before LocalFree releases the buffer; empty when the system has no text for the code.
  std::wstring words = n > 0 && text != nullptr ? std::wstring(text, n) : std::wstring();
  if (text != nullptr) LocalFree(text);
  // The system's text ends in ".\r\n"; a diagnostic is one line.
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' ||
                            words.back() == L' ' || words.back() == L'.'))
    words.pop_back();
  // Nothing left to show, so the number alone identifies the failure.
  if (words.empty()) return "Windows error " + std::to_string(error);
  return Utf8(words) + " (Windows error " + std::to_string(error) + ")";
}

}  // namespace ldfo::batch::platform
