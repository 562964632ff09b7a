/*
 * Walks one running emulated PC through a list of built menus, writing each screen to a file and
 * keeping its text. All menus share that PC, so each sub-menu is opened from the main menu and
 * left again before the next. Any failure on the way is thrown as a std::runtime_error, which ends
 * the walk.
 */
#include "every_menu_shot.h"

#include <stdexcept>

#include "command_messages.h"
#include "key_word.h"
#include "key_playback.h"

namespace pickmate {

namespace {

namespace fs = std::filesystem;

// F03 as the definition names sub-menu 3; the main menu is "main".
std::string fileNameOf(const BuiltMenu& menu, ScreenForm form) {
  if (menu.number == 0) return "main" + endingOf(form);
  // Padded to two digits: number 3 gives F03 and 12 gives F12, before the ending.
  return (menu.number < 10 ? "F0" : "F") + std::to_string(menu.number) + endingOf(form);
}

// Unpadded, unlike the file name, because keyWordNamed looks this up as a key's name. Empty for
// the main menu, which also tells shootEveryMenu that there is nothing to go back from.
std::string keysOf(const BuiltMenu& menu) { return menu.number == 0 ? "" : "F" + std::to_string(menu.number); }

std::string whereOf(const BuiltMenu& menu) {
  return menu.number == 0 ? "the main menu" : "sub-menu " + std::to_string(menu.number) + " (" + keysOf(menu) + ")";
}

// With no keys this just runs the program until it waits for one, which is how the main menu gets
// drawn.
void playTo(pc::EmulatedPc& pc, const std::vector<KeyWord>& keys, const std::string& where) {
  switch (pc::playKeys(pc, keys)) {
    case pc::ProgramState::running:  // playKeys runs on until the program waits, ends or stops
    case pc::ProgramState::waiting:
      return;
    case pc::ProgramState::exited:
      throw std::runtime_error("the menu ended on the way to " + where);
    case pc::ProgramState::stopped:
      throw std::runtime_error("the menu stopped in the emulated PC on the way to " + where + ": " +
                               pc.machine().stopReason());
  }
}

}  // namespace

std::vector<MenuShot> shootEveryMenu(pc::EmulatedPc& pc, const BuiltMenus& menus, ScreenForm form,
                                     const fs::path& folder) {
  ScreenFileWriter writer(form);
  const KeyWord back = keyWord::escape;
  std::vector<MenuShot> shots;
  for (const BuiltMenu& menu : menus.menus) {
    MenuShot shot{menu, keysOf(menu), fileNameOf(menu, form), ""};
    std::vector<KeyWord> keys;
    // The result is used unchecked, so a menu's number must be that of a function key with a name.
    if (!shot.keys.empty()) keys.push_back(*keyWordNamed(shot.keys));
    playTo(pc, keys, whereOf(menu));
    const fs::path file = folder / shot.file;
    const std::string failure = writer.write(file, pc);
    // Files written for earlier menus stay in the folder.
    if (!failure.empty()) throw std::runtime_error("cannot write " + shown(file.string()) + ": " + failure);
    shot.text = pc::screenAsText(pc.video().screen());
    // Back to the main menu, where the next sub-menu's key opens it.
    if (!shot.keys.empty()) playTo(pc, {back}, "the main menu from " + whereOf(menu));
    shots.push_back(std::move(shot));
  }
  return shots;
}

}  // namespace pickmate
