// The names of the current directory, read once and found without regard to
// a..z case, so that opening a name costs the open alone. The reader sits
// behind an interface so that a test can count the readings.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pickmate {

class DirectoryReader {
 public:
  virtual ~DirectoryReader() = default;
  // Every entry of the current directory but "." and ".."; none when it cannot be read.
  virtual std::vector<std::string> namesOfCurrentDirectory() = 0;
};

class CurrentDirectoryReader : public DirectoryReader {
 public:
  std::vector<std::string> namesOfCurrentDirectory() override;
};

class DirectoryIndex {
 public:
  // The spelling on the disk that a DOS name means: the exact one when it
  // is there, else the first matching one in byte order.
  std::optional<std::string> spellingOf(const std::string& name) const;
  void add(const std::string& name);
  void remove(const std::string& spelling);
  // Every spelling held, in byte order of their upper-case forms.
  std::vector<std::string> spellings() const;

 private:
  // Keyed by upperCase, which changes only a..z, as DOS names do.
  std::map<std::string, std::set<std::string>> spellingsByUpperCase_;
};

}  // namespace pickmate
