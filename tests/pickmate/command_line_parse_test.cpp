// How a command's words split into options and operands, on a command
// that takes an option with a value and one without.
#include <gtest/gtest.h>

#include "command_arguments.h"

namespace pickmate {
namespace {

// Fills the command's function slot; these tests only parse, so its result plays no part.
int unused(const CommandArguments&) { return 0; }

// An option without a value name, like --batch, refuses a value; one with a name, like --out with
// FILE, needs it. The 1 is the number of operands allowed, so a second is refused.
const Command sample{"sample", "[NAME]", "", "", {{"--batch", 'b', "", ""}, {"--out", 'o', "FILE", ""}}, 1, unused};

// Options are expected under their long names in the order given, so "-b" appears as "--batch". An
// empty refusal means the words are accepted.
struct ParseCase {
  std::vector<std::string> words;
  std::vector<std::string> operands;
  std::vector<std::pair<std::string, std::string>> options;
  bool help;
  std::string refusal;
};

// gtest finds this by the type's namespace and uses it to name a failing case by its words.
void PrintTo(const ParseCase& parse, std::ostream* out) {
  for (const std::string& word : parse.words) *out << "'" << word << "' ";
}

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, SplitsOrRefuses) {
  const ParseCase& expected = GetParam();
  CommandLine line = parseCommandLine(sample, expected.words);
  EXPECT_EQ(line.refusal, expected.refusal);
  EXPECT_EQ(line.helpAsked, expected.help);
  // After a refusal the operands and options are not compared, so what such a row lists for them
  // has no effect. The refusal and the help flag are compared either way.
  if (expected.refusal.empty()) {
    EXPECT_EQ(line.arguments.operands, expected.operands);
    EXPECT_EQ(line.arguments.options, expected.options);
  }
}

using Options = std::vector<std::pair<std::string, std::string>>;

// In {"-b", "--", "--", "x"} the first "--" ends the options, the second is the one operand
// allowed, and "x" is one too many. Short options are not bundled: "-bo" is refused whole, not
// read as "-b" and "-o".
INSTANTIATE_TEST_SUITE_P(
    Words, CommandLineParse,
    ::testing::Values(
        ParseCase{{}, {}, {}, false, ""}, ParseCase{{"x"}, {"x"}, {}, false, ""},
        ParseCase{{"-b", "x"}, {"x"}, Options{{"--batch", ""}}, false, ""},
        ParseCase{{"x", "--batch"}, {"x"}, Options{{"--batch", ""}}, false, ""},
        // A value in each of its three spellings; the value may start with "-".
        ParseCase{{"--out=a.txt"}, {}, Options{{"--out", "a.txt"}}, false, ""},
        ParseCase{{"--out", "-a"}, {}, Options{{"--out", "-a"}}, false, ""},
        ParseCase{{"-o", "a", "--out="}, {}, Options{{"--out", "a"}, {"--out", ""}}, false, ""},
        // "--" ends the options, "-" is an operand.
        ParseCase{{"--", "-x"}, {"-x"}, {}, false, ""}, ParseCase{{"-"}, {"-"}, {}, false, ""},
        ParseCase{{"--", "--help"}, {"--help"}, {}, false, ""},
        ParseCase{{"-b", "--", "--", "x"}, {"--", "x"}, Options{{"--batch", ""}}, false, "unexpected argument 'x'"},
        // Help anywhere before "--", and only then.
        ParseCase{{"x", "--help"}, {"x"}, {}, true, ""}, ParseCase{{"-h"}, {}, {}, true, ""},
        ParseCase{{"--help=yes"}, {}, {}, true, "option '--help' takes no value"},
        // Refusals: the first problem is named, even after a help.
        ParseCase{{"-x"}, {}, {}, false, "unknown option '-x'"},
        ParseCase{{"--help", "--bogus=1"}, {}, {}, true, "unknown option '--bogus'"},
        ParseCase{{"-bo"}, {}, {}, false, "unknown option '-bo'"},
        ParseCase{{"--batch=1"}, {}, {}, false, "option '--batch' takes no value"},
        ParseCase{{"--out"}, {}, {}, false, "option '--out' needs a value (FILE)"},
        ParseCase{{"a", "b"}, {}, {}, false, "unexpected argument 'b'"},
        ParseCase{{"-\x1b[2J"}, {}, {}, false, "unknown option '-?[2J'"}));

TEST(CommandArgumentsTest, TheLastValueOfAnOptionGivenTwiceCounts) {
  // The two spellings land under the same name, --out, and the later value "b" wins over "a".
  CommandLine line = parseCommandLine(sample, {"--out=a", "-o", "b"});
  EXPECT_TRUE(line.arguments.given("--out"));
  EXPECT_EQ(line.arguments.value("--out"), "b");
  EXPECT_FALSE(line.arguments.given("--batch"));
  // nullopt marks an option that was not given; --batch when given is stored with an empty value,
  // so the two can be told apart.
  EXPECT_EQ(line.arguments.value("--batch"), std::nullopt);
}

}  // namespace
}  // namespace pickmate
