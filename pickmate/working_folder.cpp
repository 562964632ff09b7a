/*
 * Changes the process's directory and keeps the path as typed in step with it.
 */
#include "working_folder.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "command_messages.h"

namespace pickmate {

std::string enterFolder(std::string& asGiven, const std::string& folder) {
  if (folder.empty()) return "";
  if (::chdir(folder.c_str()) != 0) return "cannot work in " + shown(folder) + ": " + std::strerror(errno);
  // After "office/", "menus" gives "office/menus/" and "/srv" gives "/srv/".
  std::string given = folder.starts_with("/") ? folder : asGiven + folder;
  if (!given.ends_with("/")) given += "/";
  asGiven = given;
  return "";
}

}  // namespace pickmate
