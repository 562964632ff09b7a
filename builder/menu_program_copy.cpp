#include "menu_program_copy.h"

#include "refusal.h"

namespace pickmate {

namespace {

const Text templateName = "#PK.COM";
constexpr int blockSize = 128;

}  // namespace

void copyMenuProgram(BuilderRun& run) {
  FileSystem& files = run.files;
  // Asking for write access too makes a read-only template a failed open,
  // and a missing template must never be created.
  auto source = files.openForUpdate(templateName, false);
  if (!source) endUnableToOpen(run, templateName);
  // An existing copy keeps its length: bytes beyond the template's end stay.
  auto copy = files.openForUpdate(run.menuProgramName(), true);
  if (!copy) endUnableToOpen(run, run.menuProgramName());

  // n + 1 reads, the last one short or empty; one block in memory at a time.
  long lastBlock = files.length(*source) / blockSize;
  for (long block = 0; block <= lastBlock; ++block) {
    Text bytes = files.readBytes(*source, blockSize);
    if (!bytes.empty()) files.writeBytes(*copy, bytes);
    if (block % 2 == 1) run.console.writeText(run.progressMark);
  }
  files.close(*source);
  files.close(*copy);
}

}  // namespace pickmate
