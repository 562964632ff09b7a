/*
 * Gives a test a private directory to work in and whole-file helpers to fill and compare it. The
 * constructor makes the directory and moves the process into it; the destructor moves back,
 * restores permissions and deletes the tree. The current directory belongs to the whole process,
 * so nested instances must end in reverse order.
 */
#include "scratch_directory.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pickmate::testing {

ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path()) {
  // mkdtemp replaces the six X characters in place, so the same string then holds the real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "pickmate-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory under " + pattern);
  path_ = pattern;
  std::filesystem::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // Steps out first, so the process is not left in a deleted directory.
  std::filesystem::current_path(previous_, ignored);
  // Tests make files read-only on purpose; give the owner back every right before removing.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    // A subdirectory gets its rights back before the iterator advances into it, so its contents
    // can be listed.
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDirectory::write(const std::string& name, const std::string& bytes) const {
  writeFile(path_ / name, bytes);
}

std::string ScratchDirectory::read(const std::string& name) const { return readFile(path_ / name); }

bool ScratchDirectory::exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream bytes;
  // An empty file sets the fail bit on this string stream, yet the result is still an empty
  // string.
  bytes << in.rdbuf();
  return bytes.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check below also catches errors that appear only then, such
  // as a full disk.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

FileTree snapshot(const std::filesystem::path& folder) {
  FileTree tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // is_regular_file follows links, hence the separate symlink test.
    if (entry.is_regular_file() && !entry.is_symlink()) {
      tree.emplace_back(std::filesystem::relative(entry.path(), folder).string(), readFile(entry.path()));
    }
  }
  // Directory order is unspecified; sorting makes two snapshots comparable with ==.
  std::sort(tree.begin(), tree.end());
  return tree;
}

}  // namespace pickmate::testing
