#include "ui/qt/shell/X11TextProperty.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace ldfo {

namespace {

constexpr char kEscape = '\x1b';

// The character sets a compound text switches its right half (GR) between.
enum class RightHalf { Latin1, Cyrillic, Unknown };

bool IsLatin1Text(char32_t c) {
  return c == u'\t' || c == u'\n' || (c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c <= 0xff);
}

bool IsForbiddenControl(char32_t c) { return !IsLatin1Text(c) && (c < 0xa0 || c == 0x7f); }

// The byte of a character in ISO 8859-5, whose right half holds the Cyrillic of Russian,
// Ukrainian, Belarusian, Bulgarian, Serbian and Macedonian: Ё..Ќ at 0xA1, Ў..я at 0xAE, № at
// 0xF0, ё..ќ at 0xF1, ў and џ at 0xFE. (§ and the soft hyphen are Latin-1 and go there.)
std::optional<std::uint8_t> Iso8859_5(char32_t c) {
  if (c >= 0x0401 && c <= 0x040c) return static_cast<std::uint8_t>(c - 0x0401 + 0xa1);
  if (c >= 0x040e && c <= 0x044f) return static_cast<std::uint8_t>(c - 0x040e + 0xae);
  if (c == 0x2116) return std::uint8_t{0xf0};
  if (c >= 0x0451 && c <= 0x045c) return static_cast<std::uint8_t>(c - 0x0451 + 0xf1);
  if (c == 0x045e || c == 0x045f) return static_cast<std::uint8_t>(c - 0x045e + 0xfe);
  return std::nullopt;
}

class CompoundText {
 public:
  void Add(char32_t c) {
    if (c < 0x80) {
      LeaveUtf8();
      bytes_ += IsForbiddenControl(c) ? '?' : static_cast<char>(c);
    } else if (c >= 0xa0 && c <= 0xff) {
      Designate(RightHalf::Latin1, 'A');
      bytes_ += static_cast<char>(c);
    } else if (const std::optional<std::uint8_t> cyrillic = Iso8859_5(c)) {
      Designate(RightHalf::Cyrillic, 'L');
      bytes_ += static_cast<char>(*cyrillic);
    } else if (c < 0xa0) {
      LeaveUtf8();
      bytes_ += '?';  // a C1 control
    } else {
      if (!utf8_) bytes_ += QByteArray("\x1b%G");
      utf8_ = true;
      bytes_ += QString::fromUcs4(&c, 1).toUtf8();
    }
  }
  QByteArray Bytes() {
    LeaveUtf8();
    return bytes_;
  }

 private:
  // ESC - F puts the 96-character set F into the right half; the text starts with Latin-1 there.
  void Designate(RightHalf set, char final) {
    LeaveUtf8();
    if (half_ == set) return;
    bytes_ += kEscape;
    bytes_ += '-';
    bytes_ += final;
    half_ = set;
  }
  // After a UTF-8 segment the right half is designated again before it is used.
  void LeaveUtf8() {
    if (!utf8_) return;
    bytes_ += QByteArray("\x1b%@");
    utf8_ = false;
    half_ = RightHalf::Unknown;
  }

  QByteArray bytes_;
  RightHalf half_ = RightHalf::Latin1;
  bool utf8_ = false;
};

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(qstrlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

}  // namespace

X11Text IcccmText(const QString& text) {
  const QList<uint> characters = text.toUcs4();
  bool latin1 = true;
  for (const uint c : characters) latin1 = latin1 && IsLatin1Text(c);
  if (latin1) return {QByteArrayLiteral("STRING"), text.toLatin1()};
  CompoundText compound;
  for (const uint c : characters) compound.Add(c);
  return {QByteArrayLiteral("COMPOUND_TEXT"), compound.Bytes()};
}

void WriteLegacyWindowNames(const QWindow& window, const QString& title, const QString& iconName) {
  // The interface exists wherever Qt was built with X11; it has a connection only on X11.
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr || window.handle() == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  // Interned once: the connection lasts as long as the application object.
  static const xcb_atom_t compoundText = Atom(connection, "COMPOUND_TEXT");
  for (const auto& [property, text] :
       {std::pair{XCB_ATOM_WM_NAME, title}, std::pair{XCB_ATOM_WM_ICON_NAME, iconName}}) {
    const X11Text encoded = IcccmText(text);
    const xcb_atom_t type = encoded.type == "STRING" ? xcb_atom_t{XCB_ATOM_STRING} : compoundText;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, property, type, 8,
                        static_cast<std::uint32_t>(encoded.bytes.size()),
                        encoded.bytes.constData());
  }
  xcb_flush(connection);
}

}  // namespace ldfo
