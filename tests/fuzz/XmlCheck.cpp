/*
 * Checks a document in two passes: the first decodes the bytes, the second scans the markup once
 * from left to right. The scan keeps one position, which the helpers for names, references and
 * attributes move forward, and a stack of the elements still open. A helper that can fail returns
 * "" once it has moved past its construct, or a fault that the caller hands straight up, so the
 * first fault ends the scan. Names are kept as views into the document, which must outlive the
 * parser.
 */
#include "XmlCheck.h"

#include <cctype>
#include <vector>

namespace ldfo::fuzz {

namespace {

// Bytes from 0x80 up count as name characters, so a multi-byte character passes whole without
// being decoded again.
bool NameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool NameChar(char c) { return NameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Valid UTF-8 of characters XML allows: tab, LF, CR and everything from U+0020 but the
// surrogates, U+FFFE and U+FFFF.
std::string EncodingProblem(std::string_view d) {
  for (std::size_t i = 0; i < d.size();) {
    const auto b = static_cast<unsigned char>(d[i]);
    // 0xC0 and 0xC1 could only begin overlong forms and bytes above 0xF4 only code points past
    // U+10FFFF; like a stray continuation byte, they get length 0.
    std::size_t n = b < 0x80                 ? 1
                    : b >= 0xC2 && b <= 0xDF ? 2
                    : b >= 0xE0 && b <= 0xEF ? 3
                    : b >= 0xF0 && b <= 0xF4 ? 4
                                             : 0;
    if (n == 0 || i + n > d.size()) return "invalid UTF-8 at " + std::to_string(i);
    // The lead byte gives the top bits and each further byte six more: E2 82 AC goes 0x2, 0x82,
    // 0x20AC.
    char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    for (std::size_t k = 1; k < n; ++k) {
      const auto t = static_cast<unsigned char>(d[i + k]);
      if ((t & 0xC0) != 0x80) return "invalid UTF-8 at " + std::to_string(i);
      c = (c << 6) | (t & 0x3F);
    }
    // The least code point that needs n bytes. E0 80 AF decodes to 0x2F, below 0x800, and is
    // refused as overlong.
    const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : n == 4 ? 0x10000 : 0;
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      return "invalid UTF-8 at " + std::to_string(i);
    }
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF) {
      return "a character XML forbids at " + std::to_string(i);
    }
    i += n;
  }
  return "";
}

// Good for one call of Problem, since the position is not reset.
class Parser {
 public:
  explicit Parser(std::string_view d) : d_(d) {}

  std::string Problem() {
    if (std::string e = EncodingProblem(d_); !e.empty()) return e;
    if (d_.substr(0, 5) == "<?xml") {
      const std::size_t end = d_.find("?>");
      if (end == std::string_view::npos) return "an unclosed declaration";
      p_ = end + 2;
    }
    int roots = 0;
    std::vector<std::string_view> open;
    while (p_ < d_.size()) {
      const char c = d_[p_];
      if (c == '<') {
        if (Starts("<!--")) {
          // The search begins after the opening hyphens so that they are not taken for the end.
          // The first "--" must belong to "-->", hence "--->" is a fault.
          const std::size_t end = d_.find("--", p_ + 4);
          if (end == std::string_view::npos || d_.substr(end, 3) != "-->") {
            return Fault("a comment with -- inside or unclosed");
          }
          p_ = end + 3;
        } else if (Starts("<![CDATA[")) {
          if (open.empty()) return Fault("CDATA outside the root");
          const std::size_t end = d_.find("]]>", p_);
          if (end == std::string_view::npos) return Fault("unclosed CDATA");
          p_ = end + 3;
        } else if (Starts("<!DOCTYPE") || Starts("<?")) {
          const std::size_t end = d_.find('>', p_);
          if (end == std::string_view::npos) return Fault("unclosed declaration");
          p_ = end + 1;
        } else if (Starts("</")) {
          p_ += 2;
          const std::string_view name = Name();
          if (name.empty()) return Fault("an end tag without a name");
          while (p_ < d_.size() && Space(d_[p_])) ++p_;
          if (p_ >= d_.size() || d_[p_] != '>') return Fault("an unclosed end tag");
          ++p_;
          if (open.empty() || open.back() != name) return Fault("an end tag out of order");
          open.pop_back();
        } else {
          // Whatever matched no earlier prefix is read as a start tag, so an unknown "<!" form
          // fails here for want of a name.
          ++p_;
          const std::string_view name = Name();
          if (name.empty()) return Fault("a '<' that opens no tag");
          // The count goes up only when no element is open, because && skips it otherwise; nested
          // elements leave it alone.
          if (open.empty() && roots++ > 0) return Fault("a second root element");
          if (std::string e = Attributes(); !e.empty()) return e;
          // An empty-element tag has no end tag to wait for, so its name is not pushed.
          if (Starts("/>")) {
            p_ += 2;
          } else if (p_ < d_.size() && d_[p_] == '>') {
            ++p_;
            open.push_back(name);
          } else {
            return Fault("an unclosed start tag");
          }
        }
      } else if (c == '&') {
        // A reference counts as text even if it stands for a space, unlike the literal white space
        // allowed below.
        if (open.empty()) return Fault("text outside the root");
        if (std::string e = Reference(); !e.empty()) return e;
      } else {
        if (open.empty() && !Space(c)) return Fault("text outside the root");
        ++p_;
      }
    }
    if (!open.empty()) return "element <" + std::string(open.back()) + "> never closed";
    // A second root has already been reported, so only a count of zero gets here.
    if (roots != 1) return "no root element";
    return "";
  }

 private:
  // substr throws if the position is past the end. Every advance follows a match or a bounds
  // check, so the position is at most the size, where the comparison simply fails.
  bool Starts(std::string_view s) const { return d_.substr(p_, s.size()) == s; }
  // The offset is where the scan stands, which may be after the start of the construct: "&foo;" at
  // 0 is reported at 4.
  std::string Fault(const std::string& what) const { return what + " at " + std::to_string(p_); }
  std::string_view Name() {
    const std::size_t start = p_;
    if (p_ >= d_.size() || !NameStart(d_[p_])) return {};
    while (p_ < d_.size() && NameChar(d_[p_])) ++p_;
    return d_.substr(start, p_ - start);
  }
  // Expects the position on '&' and leaves it just after ';'.
  std::string Reference() {
    ++p_;  // '&'
    // Must come before the test for "#", which would match the hexadecimal form too.
    if (Starts("#x")) {
      p_ += 2;
      const std::size_t start = p_;
      while (p_ < d_.size() && std::isxdigit(static_cast<unsigned char>(d_[p_]))) ++p_;
      if (p_ == start) return Fault("an empty character reference");
    } else if (Starts("#")) {
      ++p_;
      const std::size_t start = p_;
      while (p_ < d_.size() && d_[p_] >= '0' && d_[p_] <= '9') ++p_;
      if (p_ == start) return Fault("an empty character reference");
    } else {
      const std::string_view name = Name();
      // These five names are predefined in XML; others would need a declaration, and none is
      // looked up.
      if (name != "amp" && name != "lt" && name != "gt" && name != "quot" && name != "apos") {
        return Fault("an undeclared entity");
      }
    }
    if (p_ >= d_.size() || d_[p_] != ';') return Fault("a reference without ';'");
    ++p_;
    return "";
  }
  std::string Attributes() {
    std::vector<std::string_view> seen;
    for (;;) {
      const std::size_t before = p_;
      while (p_ < d_.size() && Space(d_[p_])) ++p_;
      // Stops without judging the end of the tag; the caller tells ">", "/>" and a cut-off tag
      // apart.
      if (p_ >= d_.size() || d_[p_] == '>' || d_[p_] == '/') return "";
      // No white space was skipped, as before b in a="1"b="2".
      if (p_ == before) return Fault("attributes without space between them");
      const std::string_view name = Name();
      if (name.empty()) return Fault("an attribute without a name");
      for (const std::string_view s : seen) {
        if (s == name) return Fault("an attribute given twice");
      }
      seen.push_back(name);
      while (p_ < d_.size() && Space(d_[p_])) ++p_;
      if (p_ >= d_.size() || d_[p_] != '=') return Fault("an attribute without a value");
      ++p_;
      while (p_ < d_.size() && Space(d_[p_])) ++p_;
      if (p_ >= d_.size() || (d_[p_] != '"' && d_[p_] != '\'')) {
        return Fault("an unquoted attribute value");
      }
      const char quote = d_[p_++];
      // Only the quote that opened the value closes it, so the other kind may stand inside.
      while (p_ < d_.size() && d_[p_] != quote) {
        if (d_[p_] == '<') return Fault("a '<' in an attribute value");
        if (d_[p_] == '&') {
          if (std::string e = Reference(); !e.empty()) return e;
          // Reference has already passed the ';'. A further step would skip the next character,
          // which in "&lt;" is the closing quote.
          continue;
        }
        ++p_;
      }
      if (p_ >= d_.size()) return Fault("an unclosed attribute value");
      ++p_;
    }
  }

  std::string_view d_;
  std::size_t p_ = 0;
};

}  // namespace

std::string XmlProblem(std::string_view document) { return Parser(document).Problem(); }

}  // namespace ldfo::fuzz
