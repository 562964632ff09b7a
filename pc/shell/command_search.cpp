/*
 * Maps a typed command name to an existing program or batch file, and gives Kind::none for
 * wildcards, other extensions and missing files.
 */
#include "command_search.h"

#include "text.h"

namespace pickmate::pc {

namespace {

using Kind = FoundCommand::Kind;

Kind kindOfExtension(const std::string& extension) {
  const std::string upper = upperCase(extension);
  return upper == ".COM" ? Kind::com : upper == ".EXE" ? Kind::exe : upper == ".BAT" ? Kind::bat : Kind::none;
}

}  // namespace

FoundCommand findCommand(const DosFiles& files, const std::string& name) {
  if (name.empty() || name.find_first_of("*?") != std::string::npos) return {};
  const std::size_t nameStart = name.find_last_of("\\:") == std::string::npos ? 0 : name.find_last_of("\\:") + 1;
  // Searched from the last path part on, so the dot in "C:\A.B\TASK" is not taken for an
  // extension. The first dot counts: "A.B.COM" has the extension ".B.COM" and is not found.
  const std::size_t dot = name.find('.', nameStart);
  if (dot != std::string::npos) {
    const Kind kind = kindOfExtension(name.substr(dot));
    if (kind == Kind::none || files.find(name) != DosFiles::Found::file) return {};
    return {kind, name};
  }
  for (const char* extension : {".COM", ".EXE", ".BAT"}) {
    if (files.find(name + extension) == DosFiles::Found::file) return {kindOfExtension(extension), name + extension};
  }
  return {};
}

}  // namespace pickmate::pc
