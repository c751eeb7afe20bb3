/*
 * Picks a picture format by comparing the end of a file name, after its last slash, with three
 * known endings, and gives nothing when none matches.
 */
#include "batch/plot/PictureKind.h"

#include <array>
#include <utility>

namespace ldfo::batch {

namespace {

// Only name is lowered, and only A to Z, so ending must already be in lower case: "Plot.PNG"
// matches ".png". The <= refuses a name that is nothing but the ending.
bool EndsWithIgnoringCase(std::string_view name, std::string_view ending) {
  if (name.size() <= ending.size()) return false;
  const std::string_view tail = name.substr(name.size() - ending.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
    if (c != ending[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<PictureKind> PictureKindOfName(std::string_view name) {
  // The name's last part: a directory "x.png/" or a bare ".png" is no picture's name.
  const std::size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  constexpr std::array<std::pair<std::string_view, PictureKind>, 3> kEndings = {
      {{".svg", PictureKind::kSvg}, {".png", PictureKind::kPng}, {".pdf", PictureKind::kPdf}}};
  for (const auto& [ending, kind] : kEndings) {
    if (EndsWithIgnoringCase(name, ending)) return kind;
  }
  return std::nullopt;
}

}  // namespace ldfo::batch
