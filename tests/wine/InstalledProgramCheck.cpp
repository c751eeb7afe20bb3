// What the installer put on the machine, seen as Windows shows it, for the installer test
// (InstallerTest.cmake):
//
//   installed_program_check.exe installed all|user   the program in its folder, the Start-menu
//       shortcut "Ld & Fo" to it with its icon, the entry in Apps & features with the version; the
//       program started from the shortcut shows its window and ends with 0 when it is closed
//   installed_program_check.exe uninstall all|user   runs the entry's quiet uninstall command and
//       waits until the program's folder is gone (the uninstaller goes on from a copy of itself)
//   installed_program_check.exe removed all|user     nothing of it is left: folder, shortcut, entry
//
// "all" is an installation for all users (Program Files, the common Start menu, HKLM), "user" one
// for the current user (the user's programs folder and Start menu, HKCU). Each check it makes is
// printed; the exit code is the number of failed ones.
#include <windows.h>
#include <knownfolders.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <tlhelp32.h>

#include <cstdio>
#include <string>

namespace {

const wchar_t kProductName[] = L"" LDFO_TITLE_W;
const wchar_t kVersion[] = L"" LDFO_VERSION_W;
const wchar_t kProgram[] = L"" LDFO_PROGRAM_W L".exe";
const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" LDFO_PROGRAM_W;
const wchar_t kWindowClass[] = L"TForm1";
constexpr DWORD kWaitMilliseconds = 60000;

int failures = 0;

std::string Utf8(const std::wstring& w) {
  std::string s(w.size() * 3 + 1, '\0');
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, s.data(), static_cast<int>(s.size()),
                                    nullptr, nullptr);
  s.resize(n > 0 ? n - 1 : 0);
  return s;
}

void Check(bool ok, const std::wstring& what) {
  std::printf("%s %s\n", ok ? "ok:    " : "FAILED:", Utf8(what).c_str());
  if (!ok) ++failures;
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::wstring result;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) result = path;
  CoTaskMemFree(path);
  return result;
}

struct Places {
  HKEY root;
  std::wstring folder;    // where the program lies
  std::wstring shortcut;  // the Start menu's entry
};

Places PlacesFor(bool allUsers) {
  if (allUsers) {
    return {HKEY_LOCAL_MACHINE, KnownFolder(FOLDERID_ProgramFilesX64) + L"\\" + kProductName,
            KnownFolder(FOLDERID_CommonPrograms) + L"\\" + kProductName + L".lnk"};
  }
  std::wstring programs = KnownFolder(FOLDERID_UserProgramFiles);
  if (programs.empty()) programs = KnownFolder(FOLDERID_LocalAppData) + L"\\Programs";
  return {HKEY_CURRENT_USER, programs + L"\\" + kProductName,
          KnownFolder(FOLDERID_Programs) + L"\\" + kProductName + L".lnk"};
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

std::wstring RegistryText(HKEY root, const wchar_t* name) {
  wchar_t value[1024];
  DWORD size = sizeof value;
  if (RegGetValueW(root, kUninstallKey, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return L"<none>";
  return value;
}

bool KeyExists(HKEY root) {
  HKEY key;
  if (RegOpenKeyExW(root, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

void CheckShortcut(const Places& p) {
  const std::wstring program = p.folder + L"\\" + kProgram;
  IShellLinkW* link = nullptr;
  IPersistFile* file = nullptr;
  bool loaded = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IShellLinkW, reinterpret_cast<void**>(&link))) &&
                SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
                SUCCEEDED(file->Load(p.shortcut.c_str(), STGM_READ));
  Check(loaded, L"the shortcut " + p.shortcut + L" is there");
  if (loaded) {
    wchar_t target[MAX_PATH] = L"", icon[MAX_PATH] = L"";
    int index = -1;
    link->GetPath(target, MAX_PATH, nullptr, 0);
    link->GetIconLocation(icon, MAX_PATH, &index);
    Check(SamePath(target, program), L"it starts " + std::wstring(target));
    Check(SamePath(icon, program) && index == 0,
          L"its icon is the program's first: " + std::wstring(icon) + L"," + std::to_wstring(index));
  }
  if (file) file->Release();
  if (link) link->Release();
}

// The main window of a process that runs `program`, if one is shown.
struct FoundWindow {
  const std::wstring* program;
  HWND window = nullptr;
  HANDLE process = nullptr;
};

HANDLE OpenProgramProcess(DWORD id, const std::wstring& program) {
  HANDLE process =
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id);
  if (!process) return nullptr;
  wchar_t image[MAX_PATH];
  DWORD size = MAX_PATH;
  if (QueryFullProcessImageNameW(process, 0, image, &size) && SamePath(image, program)) return process;
  CloseHandle(process);
  return nullptr;
}

BOOL CALLBACK FindMainWindow(HWND window, LPARAM found) {
  auto* f = reinterpret_cast<FoundWindow*>(found);
  wchar_t name[64];
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  if (!IsWindowVisible(window) || !GetClassNameW(window, name, 64) || lstrcmpW(name, kWindowClass) != 0)
    return TRUE;
  if (HANDLE process = OpenProgramProcess(id, *f->program)) {
    f->window = window;
    f->process = process;
    return FALSE;
  }
  return TRUE;
}

// Whatever still runs the program after a failed check is ended, so that it neither holds the
// test's output open nor keeps its files from the uninstaller.
void EndLeftOverProcesses(const std::wstring& program) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (HANDLE process = OpenProgramProcess(entry.th32ProcessID, program)) {
      std::printf("ended a left-over process %lu\n", entry.th32ProcessID);
      TerminateProcess(process, 1);
      WaitForSingleObject(process, kWaitMilliseconds);
      CloseHandle(process);
    }
  }
  CloseHandle(snapshot);
}

// The program as the user starts it: the shortcut opened by the shell (which does not say which
// process it started: the window is found by its class and its process's program file).
void CheckStartsFromTheShortcut(const Places& p) {
  const std::wstring program = p.folder + L"\\" + kProgram;
  SHELLEXECUTEINFOW run{};
  run.cbSize = sizeof run;
  run.fMask = SEE_MASK_FLAG_NO_UI;
  run.lpFile = p.shortcut.c_str();
  run.nShow = SW_SHOWNORMAL;
  Check(ShellExecuteExW(&run), L"the shell opens the shortcut");

  FoundWindow found{&program};
  const DWORD start = GetTickCount();
  while (!found.window && GetTickCount() - start < kWaitMilliseconds) {
    EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&found));
    if (!found.window) Sleep(50);
  }
  wchar_t caption[256] = L"";
  if (found.window) GetWindowTextW(found.window, caption, 256);
  Check(found.window != nullptr,
        L"the program shows its window, class TForm1: \"" + std::wstring(caption) + L"\"");
  if (found.window) {
    // Closed as by its Close button: it ends with 0.
    PostMessageW(found.window, WM_CLOSE, 0, 0);
    const bool ended = WaitForSingleObject(found.process, kWaitMilliseconds) == WAIT_OBJECT_0;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(found.process, &code);
    Check(ended && code == 0, L"closed, it ends with " + std::to_wstring(code));
    CloseHandle(found.process);
  }
  EndLeftOverProcesses(program);
}

void CheckInstalled(const Places& p) {
  Check(Exists(p.folder + L"\\" + kProgram), L"the program is in " + p.folder);
  Check(Exists(p.folder + L"\\Uninstall.exe"), L"the uninstaller is beside it");
  CheckShortcut(p);
  Check(RegistryText(p.root, L"DisplayName") == kProductName,
        L"Apps & features lists " + RegistryText(p.root, L"DisplayName"));
  Check(RegistryText(p.root, L"DisplayVersion") == kVersion,
        L"with the version " + RegistryText(p.root, L"DisplayVersion"));
  Check(SamePath(RegistryText(p.root, L"InstallLocation"), p.folder),
        L"installed in " + RegistryText(p.root, L"InstallLocation"));
  Check(RegistryText(p.root, L"DisplayIcon") == p.folder + L"\\" + kProgram + L",0",
        L"with the program's icon " + RegistryText(p.root, L"DisplayIcon"));
  Check(RegistryText(p.root, L"QuietUninstallString").find(L"Uninstall.exe") != std::wstring::npos,
        L"and an uninstall command " + RegistryText(p.root, L"QuietUninstallString"));
  CheckStartsFromTheShortcut(p);
}

void Uninstall(const Places& p) {
  std::wstring command = RegistryText(p.root, L"QuietUninstallString");
  Check(command != L"<none>", L"the entry's quiet uninstall command: " + command);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const bool started =
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
  Check(started, L"it starts");
  if (!started) return;
  WaitForSingleObject(process.hProcess, kWaitMilliseconds);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const DWORD start = GetTickCount();
  while (Exists(p.folder) && GetTickCount() - start < kWaitMilliseconds) Sleep(50);
  Check(!Exists(p.folder), L"the folder is gone: " + p.folder);
}

void CheckRemoved(const Places& p) {
  Check(!Exists(p.folder), L"no folder " + p.folder);
  Check(!Exists(p.shortcut), L"no shortcut " + p.shortcut);
  Check(!KeyExists(p.root), L"no entry in Apps & features");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 || (lstrcmpW(argv[2], L"all") != 0 && lstrcmpW(argv[2], L"user") != 0)) {
    std::fprintf(stderr, "usage: installed_program_check installed|uninstall|removed all|user\n");
    return 100;
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const Places places = PlacesFor(lstrcmpW(argv[2], L"all") == 0);
  const std::wstring what = argv[1];
  if (what == L"installed") {
    CheckInstalled(places);
  } else if (what == L"uninstall") {
    Uninstall(places);
  } else if (what == L"removed") {
    CheckRemoved(places);
  } else {
    std::fprintf(stderr, "unknown check %s\n", Utf8(what).c_str());
    return 100;
  }
  CoUninitialize();
  return failures;
}
