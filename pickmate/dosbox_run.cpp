#include "dosbox_run.h"

#include <cstdio>
#include <cstdlib>

#include "command_messages.h"
#include "dosbox_configuration.h"
#include "private_folder_link.h"
#include "program_launch.h"

namespace pickmate {

// DOSBox gets a short private link to the folder, never the folder's own
// path: it expands "%" in its arguments, so a path holding one would mount
// another folder, and a long path overruns its buffer. The link's path holds
// neither "%" nor a double quote, so it fits the mount command's quotes.
int runMenuInDosBox(const std::filesystem::path& dosbox, const std::filesystem::path& folder,
                    const std::string& prefix) {
  PrivateFolderLink link(folder);
  if (!link.temporaryRefusal().empty()) {
    const char* given = std::getenv("TMPDIR");
    std::fprintf(stderr, "pickmate: TMPDIR %s %s; the link to the folder goes in /tmp instead\n",
                 shown(given ? given : "").c_str(), shown(link.temporaryRefusal()).c_str());
  }
  if (link.path().empty()) return fail(shown(link.failure()));
  // News, not an error: standard error holds only what went wrong.
  std::printf("pickmate: DOSBox mounts %s as C: (through %s)\n", shown(folder.string()).c_str(),
              shown(link.path().string()).c_str());
  std::fflush(stdout);
  DosBoxConfiguration configuration(link.path().parent_path());
  if (!configuration.failure().empty()) return fail(shown(configuration.failure()));
  const std::string menuProgram = prefix + "MENU";
  std::vector<std::string> arguments = configuration.arguments();
  // "call": the command processor would take the leading "@" for its echo-off sign.
  arguments.insert(arguments.end(), {"-c", "mount c \"" + link.path().string() + "\"", "-c", "c:", "-c",
                                     "set PFIX=" + prefix, "-c", "call " + menuProgram});
  Finished finished = runToEnd({dosbox, arguments, {}});
  if (!finished.reason.empty()) {
    std::fprintf(stderr, "pickmate: cannot start %s: %s\n", shown(dosbox.string()).c_str(), finished.reason.c_str());
  }
  return finished.status;
}

}  // namespace pickmate
