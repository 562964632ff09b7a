/*
 * Entries are matched by exact string, and the latest change to a path replaces the one before.
 */
#include "drive_overlay.h"

namespace pickmate::pc {

const DriveOverlay::Entry* DriveOverlay::find(const std::string& path) const {
  const auto entry = entries_.find(path);
  return entry == entries_.end() ? nullptr : &entry->second;
}

void DriveOverlay::putFile(const std::string& path, std::string bytes) {
  // The bytes go into a new string, so a holder of the old entry's bytes keeps them unchanged.
  entries_[path] = Entry{Entry::Kind::file, std::make_shared<const std::string>(std::move(bytes))};
}

void DriveOverlay::putFolder(const std::string& path) { entries_[path] = Entry{Entry::Kind::folder, nullptr}; }

void DriveOverlay::remove(const std::string& path) { entries_[path] = Entry{Entry::Kind::removed, nullptr}; }

}  // namespace pickmate::pc
