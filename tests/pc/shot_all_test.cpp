// pickmate shot --all: every menu of the built menu program as a file of its
// own, each the very file a single shot of the keys that open it writes, and
// the page that shows them all by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "example_menu.h"

namespace pickmate::testing {
namespace {

namespace fs = std::filesystem;

// The arguments come by value, so the subcommand goes in front of a copy and the caller's list is
// unchanged.
ProgramResult shot(const ExampleMenu& menu, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "shot");
  return runPickmate(menu, arguments);
}

// A directory iterator gives its entries in no particular order, so the names are sorted before
// they can be compared with a list.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Empty keys stand for the main menu, which is on screen before a key is typed.
struct MenuFile {
  std::string file, keys;
};

// Each file of the folder against the single shot of its keys, at the same time of day.
void expectEachIsItsSingleShot(const ExampleMenu& menu, const fs::path& folder, const std::vector<MenuFile>& files) {
  for (const MenuFile& each : files) {
    SCOPED_TRACE(each.file);
    // A single shot takes its format from the file's ending, so the extension is carried over.
    // Files with the same ending reuse one name, and each is compared before the next overwrites
    // it.
    const std::string single = "single" + fs::path(each.file).extension().string();
    // The status row shows the clock, so this time must be the one the --all run was given, or the
    // files would differ.
    std::vector<std::string> arguments{"C", "--time", "09:30", "-o", single};
    if (!each.keys.empty()) arguments.insert(arguments.end(), {"--keys", each.keys});
    ASSERT_EQ(shot(menu, arguments).status, 0);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the bytes of two pictures.
    EXPECT_TRUE(readFile(folder / each.file) == readFile(menu.folder() / single));
  }
}

TEST(ShotAllTest, TheExamplesMenusAsPicturesAndAsText) {
  ExampleMenu example;
  struct Case {
    std::vector<std::string> format;
    std::string ending, index;
  };
  for (const Case& c : {Case{{}, ".png", "index.html"}, Case{{"--format", "txt"}, ".txt", "index.txt"}}) {
    SCOPED_TRACE(c.ending);
    // The ending is part of the folder's name, so the second case gets a folder of its own and is
    // not refused for finding the first one's files there.
    std::vector<std::string> arguments{"--all", "--time", "09:30", "-o", "every" + c.ending};
    arguments.insert(arguments.end(), c.format.begin(), c.format.end());
    const ProgramResult run = shot(example, arguments);
    ASSERT_EQ(run.status, 0) << run.errors;
    const fs::path folder = example.folder() / ("every" + c.ending);
    // File names pad the key's number to two digits while the key itself is typed without the
    // zero: F03.png is opened by F3.
    const std::vector<MenuFile> files{{"main" + c.ending, ""}, {"F03" + c.ending, "F3"}, {"F10" + c.ending, "F10"}};
    std::vector<std::string> expected{c.index};
    for (const MenuFile& each : files) expected.push_back(each.file);
    std::sort(expected.begin(), expected.end());
    // The whole listing is compared, so a stray extra file fails as surely as a missing one.
    EXPECT_EQ(namesIn(folder), expected);
    expectEachIsItsSingleShot(example, folder, files);
    const std::string index = readFile(folder / c.index);
    if (c.ending == ".png") {
      EXPECT_NE(index.find("<title>Every menu of @CMENU.COM: Brannock &amp; White Office</title>"), std::string::npos)
          << index;
      // The size is that of the text screen: 80 columns of 9 pixels and 25 rows of 16.
      EXPECT_NE(index.find("<img src=\"F03.png\" width=\"720\" height=\"400\" alt=\"F3 Accounts: Accounts\">"),
                std::string::npos)
          << index;
      EXPECT_NE(index.find("<figcaption>Main menu: What would you like to do?</figcaption>"), std::string::npos);
    } else {
      // In the text index a menu's heading line is followed directly by the full contents of its
      // own file.
      EXPECT_NE(index.find("\nF10 Utilities: Utilities (F10.txt)\n" + readFile(folder / "F10.txt")), std::string::npos)
          << index;
    }
  }
}

// Ten main-menu choices of 30 characters, each opening a sub-menu of ten
// such choices under a heading of 70.
std::string tenFullSubMenus() {
  // Pads with '=' up to the width: "Ten & <ten>" has 11 characters, so 35 signs bring it to 46.
  // The start must not be longer than the width, as the unsigned subtraction would wrap to a huge
  // count.
  auto full = [](const std::string& start, std::size_t width) { return start + std::string(width - start.size(), '='); };
  std::string definition = "TITLE=" + full("Ten & <ten>", 46) + "\r\nHEAD=" + full("Main", 70) + "\r\n";
  for (int menu = 1; menu <= 10; ++menu) {
    const std::string number = (menu < 10 ? "0" : "") + std::to_string(menu);
    definition += "F" + number + "=" + full("Menu " + number + " \"&\"", 30) + "\r\n";
    definition += "F" + number + "HEAD=" + full("Heading " + number, 70) + "\r\n";
    for (int choice = 1; choice <= 10; ++choice) {
      const std::string item = (choice < 10 ? "0" : "") + std::to_string(choice);
      // The key names the menu, then the choice: menu 3, choice 7 becomes F03F07, with the text
      // "Choice 03.07" and 18 signs.
      definition += "F" + number + "F" + item + "=" + full("Choice " + number + "." + item, 30) + "\r\n";
    }
  }
  return definition;
}

TEST(ShotAllTest, TenFullSubMenusEachAsItsSingleShot) {
  const ExampleMenu menu(tenFullSubMenus());
  // 9:30 here and 09:30 in the single shots set the same clock, so the pictures can still be
  // equal.
  const ProgramResult run = shot(menu, {"C", "--all", "--time", "9:30", "-o", "every"});
  ASSERT_EQ(run.status, 0) << run.errors;
  std::vector<MenuFile> files{{"main.png", ""}};
  for (int number = 1; number <= 10; ++number) {
    files.push_back({std::string(number < 10 ? "F0" : "F") + std::to_string(number) + ".png", "F" + std::to_string(number)});
  }
  // The one file more is the index page.
  EXPECT_EQ(namesIn(menu.folder() / "every").size(), files.size() + 1);
  expectEachIsItsSingleShot(menu, menu.folder() / "every", files);
  const std::string index = readFile(menu.folder() / "every" / "index.html");
  std::size_t figures = 0;
  // Searching on from at + 1 finds the next opening tag; the count must come to eleven, the main
  // menu and ten sub-menus.
  for (std::size_t at = index.find("<figure>"); at != std::string::npos; at = index.find("<figure>", at + 1)) ++figures;
  EXPECT_EQ(figures, files.size());
  // The texts of the menu, with the signs that HTML gives a meaning of its own escaped.
  EXPECT_NE(index.find("<h1>Every menu of @CMENU.COM: Ten &amp; &lt;ten&gt;" + std::string(35, '=') + "</h1>"),
            std::string::npos)
      << index;
  // The padding is counted on the text before escaping: Menu 10 "&" has 11 characters, leaving 19
  // signs of the 30, although its escaped form is longer.
  EXPECT_NE(index.find("<figcaption>F10 Menu 10 &quot;&amp;&quot;" + std::string(19, '=') + ": Heading 10" +
                       std::string(60, '=') + "</figcaption>"),
            std::string::npos)
      << index;
}

TEST(ShotAllTest, RefusesWhatWouldOverwriteOrMakesNoSense) {
  ExampleMenu example;
  fs::create_directory(example.folder() / "full");
  writeFile(example.folder() / "full" / "notes.txt", "mine");
  writeFile(example.folder() / "a-file", "mine");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string says;
  };
  // Status 1 goes with a target that already exists and is in the way, status 2 with arguments
  // that do not fit together or a folder that cannot be made.
  const Case cases[] = {
      {{"--all", "-o", "full"}, 1, "the folder full is not empty: --force writes into it"},
      {{"--all", "-o", "a-file"}, 1, "a-file is no folder"},
      {{"--all", "-o", "no-such/every"}, 2, "cannot make the folder no-such/every: No such file or directory"},
      {{"--all", "--keys", "F3", "-o", "every"}, 2, "--keys goes with one screen, not with --all"},
      {{"--all", "--tail", "F03", "-o", "every"}, 2, "--tail goes with one screen, not with --all"},
      {{"--all", "--format", "bin", "-o", "every"}, 2, "'bin' is no format of --all: png or txt"},
      {{"--format", "txt", "-o", "x.png"}, 2, "--format goes with --all"},
      {{"--force", "-o", "x.png"}, 2, "--force goes with --all"},
  };
  // The cases share one example folder, so whatever a refused run left behind would show in the
  // checks after the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const ProgramResult run = shot(example, c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
  }
  EXPECT_EQ(namesIn(example.folder() / "full"), std::vector<std::string>{"notes.txt"});
  EXPECT_EQ(readFile(example.folder() / "a-file"), "mine");
  EXPECT_FALSE(fs::exists(example.folder() / "every"));
  EXPECT_FALSE(fs::exists(example.folder() / "x.png"));

  // With --force the menus go in beside what the folder holds.
  ASSERT_EQ(shot(example, {"--all", "--force", "-o", "full"}).status, 0);
  // The earlier refusal named this same folder; --force alone makes the difference, and notes.txt
  // stays among the new files.
  EXPECT_EQ(namesIn(example.folder() / "full"),
            (std::vector<std::string>{"F03.png", "F10.png", "index.html", "main.png", "notes.txt"}));
  EXPECT_EQ(readFile(example.folder() / "full" / "notes.txt"), "mine");

  // A menu program cut short: its pointer words lead past its end.
  writeFile(example.folder() / "@CMENU.COM", readFile(example.folder() / "@CMENU.COM").substr(0, 3000));
  const ProgramResult cut = shot(example, {"--all", "-o", "cut"});
  EXPECT_EQ(cut.status, 2);
  EXPECT_NE(cut.errors.find("@CMENU.COM holds no menus a build wrote: "), std::string::npos) << cut.errors;
  // A menu program that cannot be read must fail without leaving an output folder, so its menus
  // have to be checked before the folder is made.
  EXPECT_FALSE(fs::exists(example.folder() / "cut"));
}

}  // namespace
}  // namespace pickmate::testing
