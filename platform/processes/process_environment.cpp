#include "process_environment.h"

#include <cstring>

extern char** environ;

namespace pickmate {

// environ is walked by hand because getenv("A=B") would match the entry
// "A=B=C", while the name of that entry is "A".
Text ProcessEnvironment::lookup(const Text& name) const {
  if (name.empty()) return Text();
  for (char** entry = environ; entry && *entry; ++entry) {
    const char* equals = std::strchr(*entry, '=');
    if (!equals) continue;
    auto nameLength = static_cast<std::size_t>(equals - *entry);
    if (nameLength == name.size() && std::memcmp(*entry, name.data(), nameLength) == 0) return Text(equals + 1);
  }
  return Text();
}

}  // namespace pickmate
