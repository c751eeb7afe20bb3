#pragma once
// Where the main window first appears: centred on the whole primary screen (the taskbar's part
// included), from its outer size; on a screen smaller than the window, at its top-left corner.

namespace ldfo::win32 {

struct Origin {
  int x;
  int y;
  friend constexpr bool operator==(const Origin&, const Origin&) = default;
};

constexpr Origin CentredOrigin(int screenWidth, int screenHeight, int outerWidth, int outerHeight) {
  // C++ division truncates towards zero, as the placement's integer arithmetic does; a negative
  // difference then becomes 0 anyway.
  const int x = (screenWidth - outerWidth) / 2;
  const int y = (screenHeight - outerHeight) / 2;
  return {x < 0 ? 0 : x, y < 0 ? 0 : y};
}

}  // namespace ldfo::win32
