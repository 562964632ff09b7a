// The name of a parameter case in a test's name, made from the words that
// describe the case: letters and digits kept, each run of anything else one
// "_". The name stays the same from one run to the next, as ctest needs it
// to, and reads as the case does ("builder: no PFIX" is builder_no_PFIX).
#pragma once

#include <string>
#include <string_view>

namespace pickmate::testing {

inline std::string caseName(std::string_view words) {
  std::string name;
  bool gap = false;
  for (char c : words) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!kept) {
      gap = !name.empty();
      continue;
    }
    if (gap) name += '_';
    gap = false;
    name += c;
  }
  return name;
}

// A generator for INSTANTIATE_TEST_SUITE_P, for a case that keeps its words in `what`.
struct CaseNameOfWhat {
  template <class Info>
  std::string operator()(const Info& info) const {
    return caseName(info.param.what);
  }
};

}  // namespace pickmate::testing
