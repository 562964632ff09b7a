#include "pending_output.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pickmate {

namespace {

namespace fs = std::filesystem;

const std::string pendingPrefix = ".pickmate-new.";
constexpr int namingAttempts = 100;

// The names still to remove, in the order they were made. Changed only with
// the handled signals blocked, so the handler never sees one half changed.
std::vector<std::string>& pendingNames() {
  static std::vector<std::string> names;
  return names;
}

void removePending() {
  std::vector<std::string>& names = pendingNames();
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    // A folder is removed once the files made in it are.
    if (::unlink(name->c_str()) != 0) ::rmdir(name->c_str());
  }
}

extern "C" void removeAndEnd(int signalNumber) {
  const int saved = errno;
  removePending();
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
  errno = saved;
}

// Runs the change with the handled signals held back until it is done.
template <typename Change>
void withSignalsHeld(Change change) {
  sigset_t held, previous;
  sigemptyset(&held);
  for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, number);
  sigprocmask(SIG_BLOCK, &held, &previous);
  change();
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

std::string nextName() {
  static const std::string owner = std::to_string(::getpid());
  static unsigned long counter = 0;
  return pendingPrefix + owner + ".pack" + std::to_string(++counter);
}

// Makes a fresh entry with make, which fails with EEXIST when the name is taken.
template <typename Make>
fs::path makeFresh(const fs::path& within, Make make) {
  for (int attempt = 0; attempt < namingAttempts; ++attempt) {
    const fs::path entry = within / nextName();
    if (make(entry.c_str())) return entry;
    if (errno != EEXIST) {
      throw std::runtime_error("cannot make " + entry.string() + ": " + std::strerror(errno));
    }
  }
  throw std::runtime_error("cannot make a new name in " + within.string() + ": every one tried is taken");
}

}  // namespace

PendingOutput::PendingOutput() {
  struct sigaction action {};
  action.sa_handler = removeAndEnd;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < handled.size(); ++i) sigaction(handled[i], &action, &previous_[i]);
}

PendingOutput::~PendingOutput() {
  withSignalsHeld([] {
    removePending();
    pendingNames().clear();
  });
  for (std::size_t i = 0; i < handled.size(); ++i) sigaction(handled[i], &previous_[i], nullptr);
}

fs::path PendingOutput::makeFolder(const fs::path& within) {
  fs::path made;
  withSignalsHeld([&] {
    made = makeFresh(within, [](const char* name) { return ::mkdir(name, 0777) == 0; });
    pendingNames().push_back(made.string());
  });
  return made;
}

fs::path PendingOutput::makeFile(const fs::path& within) {
  fs::path made;
  withSignalsHeld([&] {
    made = makeFresh(within, [](const char* name) {
      const int descriptor = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
      if (descriptor < 0) return false;
      ::close(descriptor);
      return true;
    });
    pendingNames().push_back(made.string());
  });
  return made;
}

void PendingOutput::add(const fs::path& entry) {
  withSignalsHeld([&] { pendingNames().push_back(entry.string()); });
}

void PendingOutput::keep() {
  withSignalsHeld([] { pendingNames().clear(); });
}

std::string resizeFile(const fs::path& file, unsigned long bytes) {
  if (::truncate(file.c_str(), static_cast<off_t>(bytes)) != 0) return std::strerror(errno);
  return "";
}

std::string renameOnto(const fs::path& entry, const fs::path& target) {
  if (::rename(entry.c_str(), target.c_str()) != 0) return std::strerror(errno);
  return "";
}

}  // namespace pickmate
