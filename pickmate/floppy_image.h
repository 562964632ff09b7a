// A FAT floppy image of the usual PC sizes, made with mtools (no root, no
// loop mount): what a PC's drive, a Gotek, a USB floppy drive written with
// dd, 86Box and DOSBox's imgmount all read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pack_contents.h"

namespace pickmate {

// The room of a freshly formatted floppy of one size, as DOS formats it.
struct FloppyFormat {
  int kilobytes = 0;
  unsigned clusterBytes = 0;
  unsigned long clusters = 0;  // for files
  unsigned rootEntries = 0;    // names in the root folder, the volume label's among them
};

const std::vector<FloppyFormat>& floppyFormats();
// The format of that size in KB ("720"); nothing when there is none.
std::optional<FloppyFormat> floppyFormatOfSize(const std::string& kilobytes);
// "360, 720, 1200 or 1440".
std::string floppySizesListed();

// The bytes the files take on the floppy, whole clusters each.
unsigned long bytesTakenOn(const FloppyFormat& format, const std::vector<CarriedFile>& files);
bool holds(const FloppyFormat& format, const std::vector<CarriedFile>& files);

struct Mtools {
  std::filesystem::path mformat, mcopy;
};

// The mtools programs on PATH; nothing, with the refusal given and the status set, when they are missing.
std::optional<Mtools> findMtools(int& status);

// Formats the image (an existing file, resized here) with the label and
// copies the files of the folder onto it, with their times. Empty when
// done, else what failed, with mtools' own words.
std::string writeFloppyImage(const Mtools& mtools, const FloppyFormat& format, const std::string& label,
                             const std::filesystem::path& image, const std::filesystem::path& folder,
                             const std::vector<std::string>& names);

}  // namespace pickmate
