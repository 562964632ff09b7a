// pickmate shot [LETTER]: the built menu run in the emulated PC, with keys
// typed, and its screen written as a picture, as text or as the video memory.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <optional>
#include <fstream>
#include <stdexcept>

#include "chosen_menu_system.h"
#include "clock.h"
#include "command.h"
#include "command_messages.h"
#include "command_status.h"
#include "confined_folder_reader.h"
#include "emulated_pc.h"
#include "key_notation.h"
#include "key_playback.h"
#include "menu_directory.h"
#include "menu_system.h"
#include "png_picture.h"
#include "screen_picture.h"
#include "screen_view.h"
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
    "Space, Tab, Backspace, or a letter, digit or sign, e.g. --keys \"F3 Down Enter\".\n",
    {{"--keys", 'k', "KEYS", "the keys to type, one at a time, as the menu waits for them"},
     {"--mono", 'm', "", "a monochrome (Hercules) card instead of a VGA"},
     {"--time", 't', "H:MM", "the time of day the PC's clock starts at, instead of now"},
     {"--tail", 0, "TEXT", "text after the menu's name, e.g. F03: start on sub-menu 3"},
     {"--counts", 0, "", "say on standard output what each key cost the emulated CPU"},
     {"--output", 'o', "FILE", "where the screen goes: FILE.png, FILE.txt or FILE.bin"}},
    1,
    performShot};

namespace {

std::string writeScreen(const fs::path& file, const pc::EmulatedPc& pc) {
  const std::string extension = upperCase(file.extension().string());
  const ScreenView screen = pc.video().screen();
  if (extension == ".PNG") {
    const pc::ScreenFont font = pc::loadDefaultScreenFont();
    const pc::ScreenLook look{pc.video().mode() == 7, pc.video().blinkEnabled()};
    return pc::writePng(file, pc::renderScreen(screen, look, font));
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return std::strerror(errno);
  if (extension == ".TXT") {
    const std::string text = pc::screenAsText(screen);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  } else {
    out.write(reinterpret_cast<const char*>(screen.bytes().data()), static_cast<std::streamsize>(screen.bytes().size()));
  }
  out.close();
  if (!out) return std::strerror(errno);
  return "";
}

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

void printCounts(const pc::EmulatedPc& pc, const std::vector<std::uint16_t>& keys) {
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

int performShot(const CommandArguments& arguments) {
  const auto output = arguments.value("--output");
  if (!output) return refuseUsage(shotCommand, "say where the screen goes with -o FILE");
  const std::string extension = upperCase(fs::path(*output).extension().string());
  if (extension != ".PNG" && extension != ".TXT" && extension != ".BIN") {
    return refuseUsage(shotCommand, "'" + shown(*output) + "' ends in none of .png, .txt and .bin");
  }
  const pc::KeyScript keys = pc::parseKeys(arguments.value("--keys").value_or(""));
  if (!keys.error.empty()) return refuseUsage(shotCommand, "'" + shown(keys.error) + "' names no key");

  const auto ticks = startTicks(arguments.value("--time"));
  if (!ticks) {
    return refuseUsage(shotCommand, "'" + shown(*arguments.value("--time")) + "' is no time of day H:MM or HH:MM");
  }

  int status = doneStatus;
  auto prefix = chosenMenuSystem(shotCommand, arguments.operands, status);
  if (!prefix) return status;
  if (auto unbuilt = refuseUnbuilt(*prefix)) return *unbuilt;
  const std::string menuProgram = menuProgramName(upperCase(*prefix));
  try {
    pc::PcSetup setup;
    setup.programName = menuProgram;
    // The command processor hands the tail over with the blank that parted it from the name.
    if (auto tail = arguments.value("--tail"); tail && !tail->empty()) setup.commandTail = " " + *tail;
    setup.monochrome = arguments.given("--mono");
    setup.ticks = *ticks;
    pc::EmulatedPc pc(std::make_unique<ConfinedFolderReader>("."), setup);
    const pc::ProgramState state = pc::playKeys(pc, keys.keys);
    if (state == pc::ProgramState::stopped) {
      return fail("the menu stopped in the emulated PC: " + pc.machine().stopReason());
    }
    if (state == pc::ProgramState::exited && pc.keyboard().keyCosts().size() < keys.keys.size()) {
      return refuse(keysNotTyped(keys, pc.keyboard().keyCosts().size()));
    }
    if (arguments.given("--counts")) printCounts(pc, keys.keys);
    const std::string failure = writeScreen(*output, pc);
    if (!failure.empty()) return fail("cannot write " + shown(*output) + ": " + failure);
  } catch (const std::runtime_error& failure) {
    return fail(failure.what());
  }
  return doneStatus;
}

}  // namespace

}  // namespace pickmate
