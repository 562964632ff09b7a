// What the programs and batch files changed on drive C: (a Copy, a Del, a
// Ren, an Md, a redirection), kept in memory over the folder: the PC sees
// its own changes for as long as it runs, and the user's folder on the host
// is never written. An entry is a path from the root of drive C:, in upper
// case, "\@TASK.COM" or "\SUB\NOTES.TXT".
#pragma once

#include <map>
#include <memory>
#include <string>

namespace pickmate::pc {

class DriveOverlay {
 public:
  struct Entry {
    enum class Kind { file, folder, removed } kind = Kind::file;
    std::shared_ptr<const std::string> bytes;  // a file's, shared with the handles open on it
  };

  // The entry over the folder's own file at that path, if the PC changed it.
  const Entry* find(const std::string& path) const;
  void putFile(const std::string& path, std::string bytes);
  void putFolder(const std::string& path);
  void remove(const std::string& path);

 private:
  std::map<std::string, Entry> entries_;
};

}  // namespace pickmate::pc
