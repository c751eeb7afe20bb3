/*
 * Turns an SVG string into pixels that tests can probe. The constructor writes the document to a
 * numbered file, has rsvg-convert make a PNG of it and decodes that into one RGBA buffer, stopping
 * at the first step that fails with the reason in problem_. At() then reads single pixels from the
 * buffer, and the colour helpers give the values to compare them with.
 */
#include "tests/batch_plot/RenderedSvg.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "tests/batch_plot/ProgramRun.h"

namespace ldfo::batch {
namespace {

// One directory per test process, one file pair per document.
const std::filesystem::path& Directory() {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ldfo-plot-test-" + std::to_string(getpid()));
  return dir;
}

std::filesystem::path NextPath() {
  static std::atomic<int> counter{0};
  std::filesystem::create_directories(Directory());
  return Directory() / ("plot-" + std::to_string(counter++));
}

// The pictures are kept for a look when a test failed (its message names the file), and
// removed when all passed.
class RemovePicturesIfPassed : public ::testing::Environment {
 public:
  void TearDown() override {
    if (::testing::UnitTest::GetInstance()->Passed()) {
      std::error_code ignored;
      std::filesystem::remove_all(Directory(), ignored);
    }
  }
};

// Registered during static initialisation, so before the tests run; googletest takes ownership of
// the object and deletes it.
[[maybe_unused]] const ::testing::Environment* const kCleanUp =
    ::testing::AddGlobalTestEnvironment(new RemovePicturesIfPassed);

}  // namespace

Rgb FromHex(const std::string& hex) {
  // "#FF8000" gives 255, 128, 0.
  const unsigned long v = std::stoul(hex.substr(1), nullptr, 16);
  return {static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF),
          static_cast<int>(v & 0xFF)};
}

Rgb OverWhite(Rgb c, double opacity) {
  const auto blend = [&](int v) {
    // A channel of 0 at opacity 0.2 becomes 255 - 51 = 204.
    return static_cast<int>(std::lround(255 + (v - 255) * opacity));
  };
  return {blend(c.r), blend(c.g), blend(c.b)};
}

RenderedSvg::RenderedSvg(const std::string& svg) {
  const std::filesystem::path base = NextPath();
  svgPath_ = base.string() + ".svg";
  const std::string pngPath = base.string() + ".png";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // renderer opens it.
  std::ofstream(svgPath_, std::ios::binary) << svg;
  const ProgramResult run = RunProgram({LDFO_RSVG_CONVERT, "-f", "png", "-o", pngPath, svgPath_});
  if (run.exitCode != 0) {
    problem_ = "rsvg-convert failed on " + svgPath_;
    return;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, pngPath.c_str())) {
    problem_ = "cannot read " + pngPath;
    return;
  }
  // Must be set between the two read calls: the buffer size and the decoded layout both follow
  // from it.
  image.format = PNG_FORMAT_RGBA;
  rgba_.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba_.data(), 0, nullptr)) {
    problem_ = "cannot decode " + pngPath;
    return;
  }
  width_ = static_cast<int>(image.width);
  height_ = static_cast<int>(image.height);
}

Rgb RenderedSvg::At(double x, double y) const {
  // floor, as a plain cast would turn -0.5 into column 0 and pass the bounds check.
  const int px = static_cast<int>(std::floor(x));
  const int py = static_cast<int>(std::floor(y));
  if (px < 0 || py < 0 || px >= width_ || py >= height_) return {-1, -1, -1};
  const std::size_t i = (static_cast<std::size_t>(py) * width_ + px) * 4;
  return {rgba_[i], rgba_[i + 1], rgba_[i + 2]};
}

}  // namespace ldfo::batch
