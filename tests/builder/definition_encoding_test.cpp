// Definition files as Linux editors write them: LF line ends, a byte-order
// mark, UTF-8 text. The encoding rules on their own, then the real builder
// on one definition in every form, which must give the same files.
#include <gtest/gtest.h>

#include "definition_encoding.h"
#include "menu_program_layout.h"
#include "real_program.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

struct EncodingCase {
  const char* title;
  std::vector<Text> lines;
  bool utf8;
};

TEST(DefinitionEncoding, OnlyValidUtf8BeyondAsciiIsUtf8) {
  const EncodingCase cases[] = {
      {"ASCII only", {"TITLE=Office", "F01=Mail"}, false},
      {"an accent in the last line", {"TITLE=Office", "F01=Caf\xC3\xA9"}, true},
      {"box characters in code page 437", {"HEAD=\xC9\xCD\xBB"}, false},
      {"one code page 437 byte among UTF-8 lines", {"TITLE=Caf\xC3\xA9", "F01=Gr\x94\xE1" "e"}, false},
      {"a character cut at the line end", {"TITLE=Caf\xC3"}, false},
      {"an overlong form", {"TITLE=\xC0\xAF"}, false},
      {"an overlong three-byte form, E0 80", {"TITLE=\xE0\x80\x80"}, false},
      {"an overlong three-byte form, E0 9F", {"TITLE=\xE0\x9F\xBF"}, false},
      {"the first three-byte form, E0 A0", {"TITLE=\xE0\xA0\x80"}, true},
      {"a surrogate", {"TITLE=\xED\xA0\x80"}, false},
      {"past U+10FFFF", {"TITLE=\xF4\x90\x80\x80"}, false},
      {"four bytes, valid", {"TITLE=\xF0\x9F\x98\x80"}, true},
      // A line keeps 255 characters: what follows them decides nothing.
      {"a broken character past the 255th", {"TITLE=Caf\xC3\xA9", "* " + Text(253, 'x') + "\xC3\x28"}, true},
      {"a broken character as the 255th", {"TITLE=Caf\xC3\xA9", "* " + Text(252, 'x') + "\xC3\x28"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    DefinitionEncodingCheck check;
    for (const Text& line : c.lines) check.look(line);
    EXPECT_EQ(check.isUtf8(), c.utf8);
  }
}

TEST(DefinitionEncoding, EachCharacterBecomesOneCp437Byte) {
  Cp437Line line = cp437FromUtf8("Caf\xC3\xA9 Gr\xC3\xB6\xC3\x9F" "e \xE2\x95\x91\xE2\x96\x91 \xE2\x98\xBA\xE2\x8C\x82\xC2\xA0");
  EXPECT_EQ(line.text, "Caf\x82 Gr\x94\xE1" "e \xBA\xB0 \x01\x7F\xFF");
  EXPECT_TRUE(line.unmapped.empty());

  // The euro sign, an emoji, and the glyphs of CR, LF and Ctrl-Z, which would end a line or the file.
  Cp437Line unmapped = cp437FromUtf8("\xE2\x82\xAC|\xF0\x9F\x98\x80|\xE2\x99\xAA\xE2\x97\x99\xE2\x86\x92|\t");
  EXPECT_EQ(unmapped.text, "?|?|???|\t");
  EXPECT_EQ(unmapped.unmapped.size(), 5u);

  // 255 characters are kept, however many bytes they take; an unmappable
  // character past them is no error, as it is not there.
  Text accents;
  for (int i = 0; i < 300; ++i) accents += "\xC3\xA9";
  Cp437Line cut = cp437FromUtf8("F01=" + accents + "\xE2\x82\xAC");
  EXPECT_EQ(cut.text, "F01=" + Text(251, '\x82'));
  EXPECT_TRUE(cut.unmapped.empty());
  EXPECT_TRUE(cut.cut);
}

// One definition, line by line, in code page 437 and in UTF-8. The title is
// 50 characters, the choice 35 and the heading 75 in both, so each is cut
// at its limit in characters, never inside a UTF-8 character.
struct TwinLine {
  Text cp437, utf8;
};
const std::vector<TwinLine> twinLines = {
    {"* Men\x81 f\x81r das B\x81ro", "* Men\xC3\xBC f\xC3\xBCr das B\xC3\xBCro"},
    // Longer than 255 characters, and 602 bytes in UTF-8: both keep 255 characters.
    {"* " + Text(300, '\x82'), "* " + [] {
       Text accents;
       for (int i = 0; i < 300; ++i) accents += "\xC3\xA9";
       return accents;
     }()},
    {"TITLE/1F=Caf\x82 Gr\x94\xE1" "e " + Text(36, '\xB0'), "TITLE/1F=Caf\xC3\xA9 Gr\xC3\xB6\xC3\x9F" "e " + [] {
       Text shades;
       for (int i = 0; i < 36; ++i) shades += "\xE2\x96\x91";
       return shades;
     }()},
    {"SUBTL=\xBA Na\xA8ve \xBA", "SUBTL=\xE2\x95\x91 Na\xC2\xBFve \xE2\x95\x91"},
    {"", ""},
    {"HEAD=" + Text(75, '\x82'), "HEAD=" + [] {
       Text accents;
       for (int i = 0; i < 75; ++i) accents += "\xC3\xA9";
       return accents;
     }()},
    {"F01=M\x81ller & S\x94hne " + Text(20, '\xCD'), "F01=M\xC3\xBCller & S\xC3\xB6hne " + [] {
       Text lines;
       for (int i = 0; i < 20; ++i) lines += "\xE2\x95\x90";
       return lines;
     }()},
    {"F02=Price in ?", "F02=Price in \xE2\x82\xAC"},
    {"F03F01=\xE1tze", "F03F01=\xC3\x9Ftze"},
    {"F07=Mail", "F07=Mail"},
};

Text joined(bool utf8, const std::vector<Text>& ends, const Text& start = "") {
  Text bytes = start;
  for (std::size_t i = 0; i < twinLines.size(); ++i) {
    bytes += (utf8 ? twinLines[i].utf8 : twinLines[i].cp437) + ends[i % ends.size()];
  }
  return bytes;
}

struct FormCase {
  const char* title;
  Text definition;
  int unmappedCharacters;
};

TEST(DefinitionEncoding, EveryFormOfADefinitionBuildsTheSame) {
  const std::vector<Text> crLf = {"\r\n"}, lf = {"\n"}, mixed = {"\r\n", "\n", "\r", "\n\n"};
  const FormCase forms[] = {
      {"code page 437, LF", joined(false, lf), 0},
      {"code page 437, mixed line ends", joined(false, mixed), 0},
      {"code page 437, last line without an end", joined(false, crLf).substr(0, joined(false, crLf).size() - 2), 0},
      {"UTF-8, CR LF", joined(true, crLf), 1},
      {"UTF-8, LF", joined(true, lf), 1},
      {"UTF-8 with a byte-order mark, LF", joined(true, lf, "\xEF\xBB\xBF"), 1},
      {"UTF-8 with a byte-order mark, mixed line ends", joined(true, mixed, "\xEF\xBB\xBF"), 1},
  };
  const Text pkCom = testing::layOutTemplate(testing::roomyLayout());
  auto build = [&pkCom](const Text& definition) {
    testing::ScratchDirectory directory;
    directory.write("#PK.COM", pkCom);
    directory.write("@CMENU.PCL", definition);
    testing::ProgramResult run =
        testing::runRealProgram(testing::builderRequest(directory.path(), "@C", "\r"));
    testing::FileTree files = testing::snapshot(directory.path());
    std::erase_if(files, [](const auto& file) { return file.first == "@CMENU.PCL"; });
    return std::pair{run, files};
  };

  auto [reference, referenceFiles] = build(joined(false, crLf));
  ASSERT_EQ(reference.status, 0) << reference.output;
  ASSERT_NE(reference.output.find("Errors: 0 "), std::string::npos) << reference.output;
  // The cuts in characters: the title at 46, the heading at 70, the choice at 30.
  ASSERT_NE(reference.output.find("Caf\xC3\xA9 Gr\xC3\xB6\xC3\x9F" "e "), std::string::npos) << reference.output;
  ASSERT_EQ(referenceFiles.size(), 6u) << "template, menu program and four batch files";
  auto accentsIn = [](const std::string& output) {
    std::size_t count = 0;
    for (std::size_t at = output.find("\xC3\xA9"); at != std::string::npos; at = output.find("\xC3\xA9", at + 1)) ++count;
    return count;
  };
  ASSERT_GT(accentsIn(reference.output), 253u + 75u) << "the long comment and the heading are echoed";

  for (const auto& form : forms) {
    SCOPED_TRACE(form.title);
    auto [run, files] = build(form.definition);
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(files, referenceFiles);
    EXPECT_NE(run.output.find("Errors: " + std::to_string(form.unmappedCharacters) + " "), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Syntax Error"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("TITLE/1F=Caf\xC3\xA9 Gr\xC3\xB6\xC3\x9F" "e \xE2\x96\x91"), std::string::npos)
        << "the echo shows each character once: " << run.output;
    EXPECT_EQ(accentsIn(run.output), accentsIn(reference.output))
        << "the echo of the long comment keeps 253 accents in both forms: " << run.output;
  }
}

}  // namespace
}  // namespace pickmate
