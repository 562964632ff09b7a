#include "floppy_image.h"

#include "command_messages.h"
#include "pending_output.h"
#include "program_launch.h"

namespace pickmate {

namespace {

// What mtools is told by its environment rather than by a configuration
// file in the home folder: no check of the boot sector's geometry against a
// real drive, and 8.3 names only (DOS reads no long ones).
const std::vector<std::pair<std::string, std::string>> mtoolsSettings = {
    {"MTOOLS_SKIP_CHECK", "1"}, {"MTOOLS_NO_VFAT", "1"}, {"MTOOLS_LOWER_CASE", "0"}};
constexpr const char* imageDrive = "::";

std::string firstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  return line.empty() ? "no word why" : line;
}

std::string runMtools(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  QuietRun run = runWithoutTerminal({program, arguments, mtoolsSettings});
  if (!run.status) return program.filename().string() + " could not be started: " + run.errors;
  if (*run.status != 0) {
    return program.filename().string() + " ended with status " + std::to_string(*run.status) + ": " +
           shown(firstLine(run.errors));
  }
  return "";
}

}  // namespace

const std::vector<FloppyFormat>& floppyFormats() {
  // 5.25" 360 KB and 3.5" 720 KB with two sectors a cluster and 112 names
  // in the root folder; 5.25" 1.2 MB and 3.5" 1.44 MB with one and 224.
  static const std::vector<FloppyFormat> formats = {
      {360, 1024, 354, 112}, {720, 1024, 713, 112}, {1200, 512, 2371, 224}, {1440, 512, 2847, 224}};
  return formats;
}

std::optional<FloppyFormat> floppyFormatOfSize(const std::string& kilobytes) {
  for (const FloppyFormat& format : floppyFormats()) {
    if (std::to_string(format.kilobytes) == kilobytes) return format;
  }
  return std::nullopt;
}

std::string floppySizesListed() {
  std::string listed;
  const auto& formats = floppyFormats();
  for (std::size_t i = 0; i < formats.size(); ++i) {
    listed += (i == 0 ? "" : i + 1 == formats.size() ? " or " : ", ") + std::to_string(formats[i].kilobytes);
  }
  return listed;
}

unsigned long bytesTakenOn(const FloppyFormat& format, const std::vector<CarriedFile>& files) {
  unsigned long clusters = 0;
  for (const CarriedFile& file : files) clusters += (file.bytes.size() + format.clusterBytes - 1) / format.clusterBytes;
  return clusters * format.clusterBytes;
}

bool holds(const FloppyFormat& format, const std::vector<CarriedFile>& files) {
  return bytesTakenOn(format, files) <= format.clusters * format.clusterBytes && files.size() + 1 <= format.rootEntries;
}

std::optional<Mtools> findMtools(int& status) {
  auto mformat = findOnPath("mformat");
  auto mcopy = findOnPath("mcopy");
  if (mformat && mcopy) return Mtools{*mformat, *mcopy};
  status = refuse(std::string("a floppy image is made with mtools, and there is no '") +
                  (mformat ? "mcopy" : "mformat") +
                  "' on PATH (Debian: apt install mtools); -o DIR/ writes the files into a folder instead");
  return std::nullopt;
}

std::string writeFloppyImage(const Mtools& mtools, const FloppyFormat& format, const std::string& label,
                             const std::filesystem::path& image, const std::filesystem::path& folder,
                             const std::vector<std::string>& names) {
  if (std::string failure = resizeFile(image, static_cast<unsigned long>(format.kilobytes) * 1024); !failure.empty()) {
    return "cannot size " + shown(image.string()) + ": " + failure;
  }
  const std::string kilobytes = std::to_string(format.kilobytes);
  if (std::string failure = runMtools(mtools.mformat, {"-i", image.string(), "-f", kilobytes, "-v", label, imageDrive});
      !failure.empty()) {
    return failure;
  }
  // -m keeps each file's time, so DIR on the PC shows when it was edited.
  std::vector<std::string> copy = {"-i", image.string(), "-m"};
  for (const std::string& name : names) copy.push_back((folder / name).string());
  copy.push_back(imageDrive);
  return runMtools(mtools.mcopy, copy);
}

}  // namespace pickmate
