// A read-only look at an 80x25 text screen kept elsewhere in the bytes of
// video memory: character then attribute, row by row, 4,000 bytes. Nothing is
// copied; the view is good as long as the bytes it looks at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "screen_cell.h"

namespace pickmate {

class ScreenView {
 public:
  static constexpr std::size_t byteCount = 2 * screenColumns * screenRows;
  using Bytes = std::span<const std::uint8_t, byteCount>;

  explicit ScreenView(Bytes bytes) : bytes_(bytes) {}

  int rows() const { return screenRows; }
  int columns() const { return screenColumns; }
  // Rows 1 to 25 and columns 1 to 80, as ScreenModel counts them.
  ScreenCell cell(int row, int column) const {
    const std::size_t at = 2 * (static_cast<std::size_t>(row - 1) * screenColumns + (column - 1));
    return {bytes_[at], bytes_[at + 1]};
  }
  // The cells as video memory holds them, for a copy of the whole screen.
  Bytes bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

}  // namespace pickmate
