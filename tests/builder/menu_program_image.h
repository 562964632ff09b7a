// Reading a patched menu program in the tests: walks the file's own pointer
// words to say which bytes every field of a model must hold, and checks that
// the builder wrote those and nothing else.
#pragma once

#include <string>
#include <vector>

#include "menu_model.h"

namespace pickmate::testing {

// One area the builder must write, with the bytes it must hold afterwards.
struct ExpectedField {
  std::string what;
  int position;
  Text bytes;
};

// Every field of the model, found by walking the pointer words of the file.
std::vector<ExpectedField> expectedFields(const Text& file, const MenuModel& model, const Text& prefix);

// Checks each field's bytes, and that every other byte of the template is unchanged.
void expectPatched(const Text& original, const Text& patched, const MenuModel& model, const Text& prefix);

}  // namespace pickmate::testing
