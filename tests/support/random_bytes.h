// Bytes of every value in an order fixed by the seed, so a failing run
// repeats with the same input.
#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace pickmate::testing {

inline std::string randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

}  // namespace pickmate::testing
