// A PNG file read back as RGB pixels, so that two pictures can be compared
// pixel by pixel whatever form each file stores them in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pickmate::testing {

struct DecodedPng {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // three bytes a pixel, row by row
  std::string failure;            // libpng's reason when the bytes are no PNG
};

DecodedPng decodePng(const std::string& bytes);

}  // namespace pickmate::testing
