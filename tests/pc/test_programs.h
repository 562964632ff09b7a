// The small DOS programs of tests/pc/programs, as nasm built them.
#pragma once

#include <string>

namespace pickmate::testing {

// The bytes of NAME.com.
std::string testProgram(const std::string& name);

}  // namespace pickmate::testing
