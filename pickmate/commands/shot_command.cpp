// pickmate shot [LETTER]: the built menu run in the emulated PC, with keys
// typed, and its screen written as a picture, as text or as the video memory.
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <optional>
#include <fstream>
#include <stdexcept>

#include "bios_data.h"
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
     {"--time", 't', "HH:MM", "the time of day the PC's clock starts at, instead of now"},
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
    const pc::ScreenFont font = pc::loadScreenFont(pc::defaultScreenFont());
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
  auto digit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
  if (text.size() != 5 || !digit(0) || !digit(1) || text[2] != ':' || !digit(3) || !digit(4)) return std::nullopt;
  const int hours = std::stoi(text.substr(0, 2));
  const int minutes = std::stoi(text.substr(3, 2));
  if (hours > 23 || minutes > 59) return std::nullopt;
  // The first tick of that minute, rounded up so that DOS's own rounding down keeps the minute.
  const std::uint64_t seconds = hours * 3600 + minutes * 60;
  return static_cast<std::uint32_t>((seconds * pc::bios::ticksPerDay + 86399) / 86400);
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
  if (!ticks) return refuseUsage(shotCommand, "'" + shown(*arguments.value("--time")) + "' is no time HH:MM");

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
    if (pc::playKeys(pc, keys.keys) == pc::ProgramState::stopped) {
      return fail("the menu stopped in the emulated PC: " + pc.machine().stopReason());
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
