// The resources of a Windows program file, read back through Windows' own calls: the version
// record (GetFileVersionInfoW, VerQueryValueW, and its blocks walked one by one), the icon
// MAINICON and the bitmap SCHEMATIC against the files they were compiled from, and the manifest.
//
//   resource_tests.exe PROGRAM.exe ICON.ico BITMAP.bmp [GoogleTest flags]
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

std::wstring gProgram;
std::string gIconFile;
std::string gBitmapFile;

std::wstring Widen(const std::string& s) {
  std::wstring w(s.size() + 1, L'\0');
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.c_str(), -1, w.data(), static_cast<int>(w.size()));
  w.resize(n > 0 ? n - 1 : 0);
  return w;
}

std::string Narrow(const std::wstring& w) {
  std::string s(w.size() * 3 + 1, '\0');
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, s.data(), static_cast<int>(s.size()),
                                    nullptr, nullptr);
  s.resize(n > 0 ? n - 1 : 0);
  return s;
}

std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<unsigned char> VersionRecord() {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(gProgram.c_str(), &ignored);
  std::vector<unsigned char> record(size);
  if (size == 0 || !GetFileVersionInfoW(gProgram.c_str(), 0, size, record.data())) record.clear();
  return record;
}

// The project's version, "1.1.0.0", as its four numbers.
std::vector<unsigned> VersionNumbers() {
  std::vector<unsigned> numbers;
  std::string part;
  for (const char c : std::string(LDFO_EXPECTED_VERSION) + ".") {
    if (c == '.') {
      numbers.push_back(static_cast<unsigned>(std::stoul(part)));
      part.clear();
    } else {
      part += c;
    }
  }
  return numbers;
}

TEST(VersionRecord, HoldsTheVersionInItsNumbers) {
  std::vector<unsigned char> record = VersionRecord();
  ASSERT_FALSE(record.empty()) << "no version record in " << Narrow(gProgram);
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  const std::vector<unsigned> v = VersionNumbers();
  ASSERT_EQ(v.size(), 4u);
  const DWORD ms = (v[0] << 16) | v[1], ls = (v[2] << 16) | v[3];
  EXPECT_EQ(fixed->dwFileVersionMS, ms);
  EXPECT_EQ(fixed->dwFileVersionLS, ls);
  EXPECT_EQ(fixed->dwProductVersionMS, ms);
  EXPECT_EQ(fixed->dwProductVersionLS, ls);
  EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u);  // no debug, pre-release, patched
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(VersionRecord, IsOneRussianTableOfCodePage1251) {
  std::vector<unsigned char> record = VersionRecord();
  ASSERT_FALSE(record.empty());
  WORD* translation = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  ASSERT_EQ(length, 2 * sizeof(WORD));
  EXPECT_EQ(translation[0], 0x0419);
  EXPECT_EQ(translation[1], 1251);
}

// One block of the record: its key, its value (text or binary) and its children.
struct Block {
  std::wstring key;
  bool text = false;
  std::wstring value;
  std::vector<Block> children;
};

std::size_t Align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

// Reads the block at `offset` of the record: wLength, wValueLength, wType, the key, the value
// (wValueLength characters of text, or bytes), then the children, each on a 4-byte boundary.
Block ReadBlock(const std::vector<unsigned char>& r, std::size_t offset, std::size_t& end) {
  auto word = [&](std::size_t at) {
    std::uint16_t w;
    std::memcpy(&w, r.data() + at, 2);
    return w;
  };
  Block b;
  const std::size_t length = word(offset), valueLength = word(offset + 2);
  b.text = word(offset + 4) == 1;
  end = offset + length;
  std::size_t at = offset + 6;
  while (at + 2 <= end && word(at) != 0) {
    b.key += static_cast<wchar_t>(word(at));
    at += 2;
  }
  at = Align4(at + 2);
  if (b.text) {
    for (std::size_t i = 0; i < valueLength && at + 2 <= end; ++i, at += 2) {
      if (word(at) != 0) b.value += static_cast<wchar_t>(word(at));
    }
  } else {
    at += valueLength;
  }
  at = Align4(at);
  while (at + 6 < end) {
    std::size_t childEnd = 0;
    b.children.push_back(ReadBlock(r, at, childEnd));
    if (childEnd <= at) break;
    at = Align4(childEnd);
  }
  return b;
}

TEST(VersionRecord, HoldsTheVersionTextsAndEveryOtherTextEmpty) {
  std::vector<unsigned char> record = VersionRecord();
  ASSERT_GE(record.size(), 6u);
  std::size_t end = 0;
  const Block root = ReadBlock(record, 0, end);
  EXPECT_EQ(Narrow(root.key), "VS_VERSION_INFO");
  std::vector<const Block*> tables;
  for (const Block& child : root.children) {
    if (child.key == L"StringFileInfo") {
      for (const Block& table : child.children) tables.push_back(&table);
    }
  }
  ASSERT_EQ(tables.size(), 1u) << "one string table";
  EXPECT_EQ(Narrow(tables[0]->key), "041904E3");  // Russian, code page 1251
  std::map<std::string, std::string> texts;
  for (const Block& entry : tables[0]->children) {
    EXPECT_TRUE(entry.text) << Narrow(entry.key);
    EXPECT_TRUE(texts.emplace(Narrow(entry.key), Narrow(entry.value)).second) << Narrow(entry.key);
  }
  const std::string version = LDFO_EXPECTED_VERSION;
  const std::map<std::string, std::string> expected{
      {"CompanyName", ""},     {"FileDescription", ""},  {"FileVersion", version},
      {"InternalName", ""},    {"LegalCopyright", ""},   {"LegalTrademarks", ""},
      {"OriginalFilename", ""}, {"ProductName", ""},     {"ProductVersion", version},
      {"Comments", ""}};
  EXPECT_EQ(texts, expected);

  // The same texts as Windows' own query hands them to the properties of the file.
  for (const auto& [name, text] : expected) {
    wchar_t* value = nullptr;
    UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\041904E3\\" + Widen(name);
    ASSERT_TRUE(VerQueryValueW(record.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
        << name;
    EXPECT_EQ(Narrow(length ? std::wstring(value) : std::wstring()), text) << name;
  }
}

struct Module {
  HMODULE handle = LoadLibraryExW(gProgram.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ~Module() {
    if (handle) FreeLibrary(handle);
  }
};

std::vector<unsigned char> ResourceBytes(HMODULE module, const wchar_t* name, const wchar_t* type) {
  HRSRC found = FindResourceW(module, name, type);
  if (!found) return {};
  const DWORD size = SizeofResource(module, found);
  const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
  return data ? std::vector<unsigned char>(data, data + size) : std::vector<unsigned char>{};
}

BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
  reinterpret_cast<std::vector<std::wstring>*>(names)->push_back(
      IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name);
  return TRUE;
}

#pragma pack(push, 2)
struct IconGroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// MAINICON is the file's one icon group, the first the shell finds, and holds the crystal icon
// exactly: one 32 x 32 image in 16 colours, fully opaque.
TEST(Resources, MainIconIsTheCrystalIcon) {
  Module m;
  ASSERT_NE(m.handle, nullptr);
  std::vector<std::wstring> groups;
  EnumResourceNamesW(m.handle, RT_GROUP_ICON, CollectName, reinterpret_cast<LONG_PTR>(&groups));
  ASSERT_EQ(groups, std::vector<std::wstring>{L"MAINICON"});

  const std::vector<unsigned char> group = ResourceBytes(m.handle, L"MAINICON", RT_GROUP_ICON);
  ASSERT_EQ(group.size(), 6 + sizeof(IconGroupEntry));
  WORD header[3];
  std::memcpy(header, group.data(), sizeof header);
  EXPECT_EQ(header[1], 1);  // icons
  ASSERT_EQ(header[2], 1);  // one image
  IconGroupEntry entry;
  std::memcpy(&entry, group.data() + 6, sizeof entry);
  EXPECT_EQ(entry.width, 32);
  EXPECT_EQ(entry.height, 32);
  EXPECT_EQ(entry.colours, 16);
  EXPECT_EQ(entry.bitCount, 4);

  const std::vector<unsigned char> image =
      ResourceBytes(m.handle, MAKEINTRESOURCEW(entry.id), RT_ICON);
  ASSERT_EQ(image.size(), entry.bytes);
  // The .ico file: its one directory entry says where its image lies.
  const std::vector<unsigned char> file = FileBytes(gIconFile);
  ASSERT_GE(file.size(), 22u);
  DWORD fileBytes, fileOffset;
  std::memcpy(&fileBytes, file.data() + 14, 4);
  std::memcpy(&fileOffset, file.data() + 18, 4);
  ASSERT_LE(std::size_t{fileOffset} + fileBytes, file.size());
  EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin() + fileOffset,
                         file.begin() + fileOffset + fileBytes))
      << "MAINICON is not the image of " << gIconFile;

  // Fully opaque: the AND mask after the 40-byte header, 16 colours and 32 rows of 16 bytes
  // is all zero.
  const std::size_t mask = 40 + 16 * 4 + 32 * 16;
  ASSERT_EQ(image.size(), mask + 32 * 4);
  EXPECT_TRUE(std::all_of(image.begin() + mask, image.end(), [](unsigned char b) { return b == 0; }));

  // And Windows makes an icon of it at its own size.
  HICON icon = static_cast<HICON>(LoadImageW(m.handle, L"MAINICON", IMAGE_ICON, 32, 32, 0));
  EXPECT_NE(icon, nullptr);
  if (icon) DestroyIcon(icon);
}

TEST(Resources, SchematicIsTheBitmapFile) {
  Module m;
  ASSERT_NE(m.handle, nullptr);
  const std::vector<unsigned char> bitmap = ResourceBytes(m.handle, L"SCHEMATIC", RT_BITMAP);
  const std::vector<unsigned char> file = FileBytes(gBitmapFile);
  ASSERT_GT(file.size(), sizeof(BITMAPFILEHEADER));
  // A bitmap resource is the file without its 14-byte file header.
  EXPECT_EQ(bitmap, std::vector<unsigned char>(file.begin() + sizeof(BITMAPFILEHEADER), file.end()));
}

TEST(Resources, ManifestLeavesTheProgramDpiUnaware) {
  Module m;
  ASSERT_NE(m.handle, nullptr);
  const std::vector<unsigned char> bytes =
      ResourceBytes(m.handle, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
  const std::string manifest(bytes.begin(), bytes.end());
  ASSERT_FALSE(manifest.empty());
  EXPECT_NE(manifest.find(">false</dpiAware>"), std::string::npos);
  EXPECT_NE(manifest.find(">unaware</dpiAwareness>"), std::string::npos);
  EXPECT_EQ(manifest.find("PerMonitor"), std::string::npos);
  EXPECT_EQ(manifest.find("permonitor"), std::string::npos);
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 4) {
    // Listing the tests needs no file.
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    std::fprintf(stderr, "usage: %s PROGRAM.exe ICON.ico BITMAP.bmp\n", argv[0]);
    return 2;
  }
  gProgram = Widen(argv[1]);
  gIconFile = argv[2];
  gBitmapFile = argv[3];
  return RUN_ALL_TESTS();
}
