#include "file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "descriptor_close.h"
#include "text.h"

namespace pickmate {

namespace {

// A file closed after writing, or renamed into place; a file only opened or
// created is not yet its new version.
constexpr std::uint32_t newVersionEvents = IN_CLOSE_WRITE | IN_MOVED_TO;

}  // namespace

FileWatch::FileWatch(const std::filesystem::path& folder, const std::string& name) : name_(upperCase(name)) {
  descriptor_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (descriptor_ < 0) throw std::runtime_error("cannot watch " + folder.string() + ": " + std::strerror(errno));
  if (inotify_add_watch(descriptor_, folder.c_str(), newVersionEvents | IN_ONLYDIR) < 0) {
    closeQuietly(descriptor_);
    throw std::runtime_error("cannot watch " + folder.string() + ": " + std::strerror(errno));
  }
}

FileWatch::~FileWatch() { closeDescriptor(descriptor_); }

bool FileWatch::changed() {
  bool changed = false;
  alignas(inotify_event) char events[4096];
  for (;;) {
    const ssize_t got = read(descriptor_, events, sizeof events);
    if (got <= 0) return changed;  // EAGAIN: nothing more for now
    for (const char* at = events; at < events + got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      // Events lost to a full queue may have held the file's.
      if (event->mask & IN_Q_OVERFLOW) changed = true;
      if (event->len > 0 && upperCase(event->name) == name_) changed = true;
      at += sizeof(inotify_event) + event->len;
    }
  }
}

}  // namespace pickmate
