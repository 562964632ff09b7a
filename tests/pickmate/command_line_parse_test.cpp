// How a command's words split into options and operands, on a command
// that takes an option with a value and one without.
#include <gtest/gtest.h>

#include "command_arguments.h"

namespace pickmate {
namespace {

// Fills the handler place in sample; the tests here only parse and call no handler themselves.
int unused(const CommandArguments&) { return 0; }

// A value name such as "FILE" marks an option that takes a value and is quoted in the refusal when
// the value is missing; an empty one marks a flag. The 1 allows a single operand, so "a b" is
// refused at 'b'. Help is not listed here, yet the cases expect --help and -h to be recognised.
const Command sample{"sample", "[NAME]", "", "", {{"--batch", 'b', "", ""}, {"--out", 'o', "FILE", ""}}, 1, unused};

struct ParseCase {
  const char* name;
  std::vector<std::string> words;
  std::vector<std::string> operands;
  // Pairs in the order typed, under the long name even when the short one was used: "-b" gives
  // {"--batch", ""}.
  std::vector<std::pair<std::string, std::string>> options;
  bool help;
  // Empty when the words are accepted, otherwise the exact message.
  std::string refusal;
};

// GoogleTest finds this by argument-dependent lookup and prints the words for a failing case; the
// quotes keep empty words and blanks visible.
void PrintTo(const ParseCase& parse, std::ostream* out) {
  for (const std::string& word : parse.words) *out << "'" << word << "' ";
}

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, SplitsOrRefuses) {
  const ParseCase& expected = GetParam();
  CommandLine line = parseCommandLine(sample, expected.words);
  EXPECT_EQ(line.refusal, expected.refusal);
  EXPECT_EQ(line.helpAsked, expected.help);
  // After a refusal only the message and the help flag count, so operands and options listed in a
  // refused case are not compared.
  if (expected.refusal.empty()) {
    EXPECT_EQ(line.arguments.operands, expected.operands);
    EXPECT_EQ(line.arguments.options, expected.options);
  }
}

using Options = std::vector<std::pair<std::string, std::string>>;

// The lambda at the end makes each case's name part of its test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    , CommandLineParse,
    ::testing::Values(
        ParseCase{"nothing", {}, {}, {}, false, ""}, ParseCase{"one_operand", {"x"}, {"x"}, {}, false, ""},
        ParseCase{"short_option", {"-b", "x"}, {"x"}, Options{{"--batch", ""}}, false, ""},
        ParseCase{"option_after_operand", {"x", "--batch"}, {"x"}, Options{{"--batch", ""}}, false, ""},
        // A value in each of its three spellings; the value may start with "-".
        ParseCase{"value_after_equals", {"--out=a.txt"}, {}, Options{{"--out", "a.txt"}}, false, ""},
        ParseCase{"dash_value_next_word", {"--out", "-a"}, {}, Options{{"--out", "-a"}}, false, ""},
        ParseCase{
            "short_value_and_empty", {"-o", "a", "--out="}, {}, Options{{"--out", "a"}, {"--out", ""}}, false, ""},
        // "--" ends the options, "-" is an operand.
        ParseCase{"after_double_dash", {"--", "-x"}, {"-x"}, {}, false, ""},
        ParseCase{"lone_dash_operand", {"-"}, {"-"}, {}, false, ""},
        ParseCase{"help_after_double_dash", {"--", "--help"}, {"--help"}, {}, false, ""},
        ParseCase{"second_double_dash",
                  {"-b", "--", "--", "x"},
                  {"--", "x"},
                  Options{{"--batch", ""}},
                  false,
                  "unexpected argument 'x'"},
        // Help anywhere before "--", and only then.
        ParseCase{"help_after_operand", {"x", "--help"}, {"x"}, {}, true, ""},
        ParseCase{"short_help", {"-h"}, {}, {}, true, ""},
        ParseCase{"help_with_value", {"--help=yes"}, {}, {}, true, "option '--help' takes no value"},
        // Refusals: the first problem is named, even after a help.
        ParseCase{"unknown_short", {"-x"}, {}, {}, false, "unknown option '-x'"},
        ParseCase{"unknown_after_help", {"--help", "--bogus=1"}, {}, {}, true, "unknown option '--bogus'"},
        ParseCase{"joined_short_options", {"-bo"}, {}, {}, false, "unknown option '-bo'"},
        ParseCase{"flag_with_value", {"--batch=1"}, {}, {}, false, "option '--batch' takes no value"},
        ParseCase{"missing_value", {"--out"}, {}, {}, false, "option '--out' needs a value (FILE)"},
        ParseCase{"extra_operand", {"a", "b"}, {}, {}, false, "unexpected argument 'b'"},
        ParseCase{"control_byte_in_option", {"-\x1b[2J"}, {}, {}, false, "unknown option '-?[2J'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both spellings land under "--out", first "a", then "b", and the lookup by long name gives "b".
TEST(CommandArgumentsTest, TheLastValueOfARepeatedOptionCounts) {
  CommandLine line = parseCommandLine(sample, {"--out=a", "-o", "b"});
  EXPECT_TRUE(line.arguments.given("--out"));
  EXPECT_EQ(line.arguments.value("--out"), "b");
  EXPECT_FALSE(line.arguments.given("--batch"));
  // An option that was not given yields nullopt rather than an empty string.
  EXPECT_EQ(line.arguments.value("--batch"), std::nullopt);
}

}  // namespace
}  // namespace pickmate
