#include "menu_program_copy.h"

#include "menu_system.h"
#include "refusal.h"

namespace pickmate {

namespace {

constexpr int blockSize = 128;

}  // namespace

void copyMenuProgram(Build& build) {
  FileSystem& files = build.files;
  // Asking for write access too makes a read-only template a failed open,
  // and a missing template must never be created.
  auto source = files.openForUpdate(menuTemplateName, false);
  if (!source) endUnableToOpen(build, menuTemplateName);
  // An existing copy keeps its length: bytes beyond the template's end stay.
  auto copy = files.openForUpdate(build.menuProgramName(), true);
  if (!copy) endUnableToOpen(build, build.menuProgramName());

  // n + 1 reads, the last one short or empty; one block in memory at a time.
  long lastBlock = files.length(*source) / blockSize;
  for (long block = 0; block <= lastBlock; ++block) {
    Text bytes = files.readBytes(*source, blockSize);
    if (!bytes.empty()) files.writeBytes(*copy, bytes);
    if (block % 2 == 1) build.console.writeText(build.progressMark);
  }
  files.close(*source);
  files.close(*copy);
}

}  // namespace pickmate
