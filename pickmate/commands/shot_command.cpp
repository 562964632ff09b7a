// pickmate shot [LETTER]: the built menu run in the emulated PC, with keys
// typed, and its screen written as a picture, as text or as the video memory;
// with --all every menu it has, each as a file, and a page that shows them.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "built_menus.h"
#include "chosen_menu_system.h"
#include "clock.h"
#include "command.h"
#include "command_processor.h"
#include "command_messages.h"
#include "command_status.h"
#include "confined_folder_reader.h"
#include "emulated_pc.h"
#include "entry_refusal.h"
#include "every_menu_shot.h"
#include "key_notation.h"
#include "key_playback.h"
#include "menu_index_page.h"
#include "menu_system.h"
#include "patch_layout.h"
#include "screen_file.h"
#include "text.h"

namespace pickmate {

namespace {

namespace fs = std::filesystem;

int performShot(const CommandArguments& arguments);

}  // namespace

extern const Command shotCommand;
const Command shotCommand{
    "shot",
    "[LETTER]",
    "write the built menu's screen, after some keys, as a picture",
    "Runs the built menu program of menu system LETTER in an emulated PC, with\n"
    "the current directory as drive C:, types the keys given, and writes the\n"
    "screen the menu then shows into FILE: a .png picture (720x400, as a VGA\n"
    "shows it), a .txt file (UTF-8 text) or a .bin file (the 4,000 bytes of\n"
    "video memory). Keys are names or characters, separated by blanks or\n"
    "commas: F1..F10, Up, Down, Left, Right, Home, End, PgUp, PgDn, Enter, Esc,\n"
    "Space, Tab, Backspace, or a letter, digit or sign, e.g. --keys \"F3 Down Enter\".\n"    "The keys go on into the batch file a choice runs, as the preview runs it:\n"
    "--keys F1 is the screen at its Pause.\n"
    "With --all, -o names a folder (made when missing, refused when it holds\n"
    "anything, unless --force) that gets every menu: main.png for the main menu,\n"
    "F03.png for the sub-menu that F3 opens, and so on, and index.html, which\n"
    "shows them all with their names; with --format txt the same as .txt files\n"
    "and index.txt. --all runs no batch file.\n",
    {{"--keys", 'k', "KEYS", "the keys to type, one at a time, as the menu waits for them"},
     {"--mono", 'm', "", "a monochrome (Hercules) card instead of a VGA"},
     {"--time", 't', "H:MM", "the time of day the PC's clock starts at, instead of now"},
     {"--tail", 0, "TEXT", "text after the menu's name, e.g. F03: start on sub-menu 3"},
     {"--counts", 0, "", "say on standard output what each key cost the emulated CPU"},
     {"--all", 'a', "", "every menu, each as a user opens it, into the folder\n-o names"},
     {"--format", 0, "FORMAT", "with --all: png (the default) or txt"},
     {"--force", 'f', "", "with --all: write into a folder that is not empty"},
     {"--output", 'o', "FILE", "where it goes: FILE.png, FILE.txt or FILE.bin; with\n--all, a folder"}},
    1,
    performShot};

namespace {

// The clock at the start: the time given, else the host's local time now.
std::optional<std::uint32_t> startTicks(const std::optional<std::string>& time) {
  if (!time) return pc::ticksAtLocalTime(std::time(nullptr));
  const std::string& text = *time;
  // H:MM or HH:MM, as clocks and people write the hour.
  const std::size_t colon = text.find(':');
  auto digitOrColon = [](char c) { return c == ':' || (c >= '0' && c <= '9'); };
  const bool digitsAndOneColon =
      std::count(text.begin(), text.end(), ':') == 1 && std::all_of(text.begin(), text.end(), digitOrColon);
  if ((colon != 1 && colon != 2) || text.size() != colon + 3 || !digitsAndOneColon) return std::nullopt;
  const int hours = std::stoi(text.substr(0, colon));
  const int minutes = std::stoi(text.substr(colon + 1));
  if (hours > 23 || minutes > 59) return std::nullopt;
  return pc::ticksAtSecondOfDay(hours * 3600 + minutes * 60);
}

// A picture of the screen after the menu ended would hide that the keys after
// the end did nothing, so the keys are named instead.
std::string keysNotTyped(const pc::KeyScript& keys, std::size_t typed) {
  std::string message = typed == 0 ? "the menu ended before its first key; "
                                   : "the menu ended after key " + std::to_string(typed) + " (" +
                                         shown(keys.words[typed - 1]) + "); ";
  for (std::size_t key = typed; key < keys.words.size(); ++key) {
    message += (key > typed ? ", '" : "'") + shown(keys.words[key]) + "'";
  }
  return message + (keys.words.size() - typed == 1 ? " was not typed" : " were not typed");
}

void printCounts(const pc::EmulatedPc& pc, const std::vector<KeyWord>& keys) {
  const auto& costs = pc.keyboard().keyCosts();
  for (std::size_t i = 0; i < costs.size(); ++i) {
    std::printf("key %zu (%04X): %llu instructions, %llu video-memory writes\n", i + 1, i < keys.size() ? keys[i] : 0,
                static_cast<unsigned long long>(costs[i].instructions),
                static_cast<unsigned long long>(costs[i].videoWrites));
  }
  std::printf("in all: %llu instructions, %llu video-memory writes\n",
              static_cast<unsigned long long>(pc.machine().instructions()),
              static_cast<unsigned long long>(pc.machine().videoWrites()));
}

// What the command line asks for, once it is known to make sense.
struct ShotRequest {
  fs::path output;
  bool all = false;
  ScreenForm form = ScreenForm::picture;
  pc::KeyScript keys;
  std::uint32_t ticks = 0;
};

// The request, or nothing with the usage refused and the status set.
std::optional<ShotRequest> readRequest(const CommandArguments& arguments, int& status) {
  auto refused = [&](const std::string& problem) {
    status = refuseUsage(shotCommand, problem);
    return std::nullopt;
  };
  ShotRequest request;
  const auto output = arguments.value("--output");
  if (!output) return refused("say where the screen goes with -o FILE");
  request.output = *output;
  request.all = arguments.given("--all");
  if (request.all) {
    for (const char* single : {"--keys", "--tail", "--counts"}) {
      if (arguments.given(single)) return refused(std::string(single) + " goes with one screen, not with --all");
    }
    const std::string format = arguments.value("--format").value_or("png");
    const auto form = screenFormOfEnding("." + format);
    if (!form || *form == ScreenForm::videoMemory) {
      return refused("'" + shown(format) + "' is no format of --all: png or txt");
    }
    request.form = *form;
  } else {
    for (const char* withAll : {"--format", "--force"}) {
      if (arguments.given(withAll)) return refused(std::string(withAll) + " goes with --all");
    }
    const auto form = screenFormOf(request.output);
    if (!form) return refused("'" + shown(*output) + "' ends in none of .png, .txt and .bin");
    request.form = *form;
    request.keys = pc::parseKeys(arguments.value("--keys").value_or(""));
    if (!request.keys.error.empty()) return refused("'" + shown(request.keys.error) + "' names no key");
  }
  const auto ticks = startTicks(arguments.value("--time"));
  if (!ticks) return refused("'" + shown(*arguments.value("--time")) + "' is no time of day H:MM or HH:MM");
  request.ticks = *ticks;
  return request;
}

int shootOneScreen(const ShotRequest& request, const CommandArguments& arguments, pc::PcSetup setup) {
  // The command processor hands the tail over with the blank that parted it from the name.
  if (auto tail = arguments.value("--tail"); tail && !tail->empty()) setup.commandTail = " " + *tail;
  pc::EmulatedPc pc(std::make_unique<ConfinedFolderReader>("."), setup);
  pc::CommandProcessor shell(setup.programName);
  const pc::ProgramState state = pc::playKeys(shell, pc, request.keys.keys);
  if (state == pc::ProgramState::stopped) return fail(shell.stopMessage(pc, setup.programName));
  if (state == pc::ProgramState::exited && pc.keyboard().keyCosts().size() < request.keys.keys.size()) {
    return refuse(keysNotTyped(request.keys, pc.keyboard().keyCosts().size()));
  }
  if (arguments.given("--counts")) printCounts(pc, request.keys.keys);
  ScreenFileWriter writer(request.form);
  const std::string failure = writer.write(request.output, pc);
  if (!failure.empty()) return fail("cannot write " + shown(request.output.string()) + ": " + failure);
  return doneStatus;
}

// The folder for every menu: made when missing, refused when it holds
// anything and --force was not given, so that no one's files are overwritten,
// and refused when it is a link, which may lead anywhere, as -o FILE is.
std::optional<int> refuseFolder(const fs::path& folder, bool force) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(folder, error);
  if (status.type() == fs::file_type::symlink) {
    return fail("cannot write " + shown(folder.string()) + ": " + symlinkReason);
  }
  if (status.type() == fs::file_type::not_found) {
    if (fs::create_directory(folder, error)) return std::nullopt;
    return fail("cannot make the folder " + shown(folder.string()) + ": " + error.message());
  }
  if (error) return fail("cannot look at " + shown(folder.string()) + ": " + error.message());
  if (!fs::is_directory(status)) return refuse(shown(folder.string()) + " is no folder");
  if (!force && !fs::is_empty(folder, error)) {
    return refuse("the folder " + shown(folder.string()) + " is not empty: --force writes into it");
  }
  return std::nullopt;
}

int shootEveryScreen(const ShotRequest& request, const CommandArguments& arguments, const pc::PcSetup& setup) {
  // The menus are read from the program the PC loaded, through the reader
  // that refuses anything but a regular file of this folder: from the part
  // of it that the builder patches, which is all that tells its menus.
  pc::EmulatedPc pc(std::make_unique<ConfinedFolderReader>("."), setup);
  BuiltMenus menus;
  try {
    const std::vector<std::uint8_t>& program = pc.loadedProgram();
    const std::size_t patched = std::min<std::size_t>(program.size(), patchLayout::lastPosition + 1);
    menus = readBuiltMenus(std::string(program.begin(), program.begin() + static_cast<std::ptrdiff_t>(patched)));
  } catch (const std::runtime_error& reason) {
    return fail(setup.programName + " holds no menus a build wrote: " + reason.what());
  }
  if (auto refused = refuseFolder(request.output, arguments.given("--force"))) return *refused;
  const std::vector<MenuShot> shots = shootEveryMenu(pc, menus, request.form, request.output);
  writeMenuIndex(request.output, setup.programName, menus, shots, request.form);
  return doneStatus;
}

int performShot(const CommandArguments& arguments) {
  int status = doneStatus;
  const auto request = readRequest(arguments, status);
  if (!request) return status;
  auto prefix = chosenMenuSystem(shotCommand, arguments.operands, arguments.folderAsGiven, status);
  if (!prefix) return status;
  if (auto unbuilt = refuseUnbuilt(*prefix, arguments.folderAsGiven)) return *unbuilt;
  pc::PcSetup setup;
  setup.programName = menuProgramName(upperCase(*prefix));
  setup.monochrome = arguments.given("--mono");
  setup.ticks = request->ticks;
  try {
    return request->all ? shootEveryScreen(*request, arguments, setup) : shootOneScreen(*request, arguments, setup);
  } catch (const std::runtime_error& failure) {
    return fail(failure.what());
  }
}

}  // namespace

}  // namespace pickmate
