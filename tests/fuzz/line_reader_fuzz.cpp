// Arbitrary bytes read by lines through the real file system: the lines
// must be exactly those of the text file rules, worked out here on their
// own from the whole input, and the reading must end at the end.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dos_file_system.h"
#include "failure.h"
#include "scratch_directory.h"

namespace {

// A UTF-8 byte-order mark at the start is skipped; a line ends at CR (the
// LFs right after it skipped) or at a lone LF; 26 or the physical end ends
// the file, and a line keeps its first 1020 bytes (255 characters of UTF-8
// at their longest), the rest dropped.
std::vector<std::string> expectedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t end = bytes.find('\x1A');
  if (end == std::string::npos) end = bytes.size();
  std::size_t at = bytes.starts_with("\xEF\xBB\xBF") && end >= 3 ? 3 : 0;
  if (at == 3 && end == 3) return {""};
  while (at < end) {
    std::string line;
    for (; at < end && bytes[at] != '\r' && bytes[at] != '\n'; ++at) {
      if (line.size() < 1020) line += bytes[at];
    }
    if (at < end && bytes[at] == '\r') {
      ++at;
      while (at < end && bytes[at] == '\n') ++at;
    } else if (at < end && bytes[at] == '\n') {
      ++at;
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pickmate;
  testing::ScratchDirectory scratch;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  scratch.write("LINES.TXT", bytes);

  DosFileSystem files;
  auto file = files.openForReading("LINES.TXT");
  if (!file) std::abort();
  std::vector<std::string> lines;
  while (!files.atEnd(*file)) {
    lines.push_back(files.readLine(*file));
    if (lines.size() > size + 1) std::abort();  // every line takes at least one byte
  }
  try {
    files.readLine(*file);
    std::abort();  // a line read at the end is a failure, never an empty line
  } catch (const DosFailure& failure) {
    if (failure.number() != failure::readPastEnd) std::abort();
  }
  if (lines != expectedLines(bytes)) std::abort();
  files.closeAll();
  return 0;
}
