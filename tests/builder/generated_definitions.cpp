/*
 * Builds random menu definitions and the folders around them, drawing every choice from the
 * generator the caller passes in. A definition is put together from statements, and each statement
 * from a key, perhaps a colour, and text pieces, with small chances of something broken at each
 * step. The folder layout can first run the real builder on one definition, then alter what it
 * left and write a second definition for the caller to build. The order of the draws is part of
 * the result: adding or moving one changes what a given seed produces.
 */
#include "generated_definitions.h"

#include <array>
#include <vector>

#include "listed_build.h"
#include "menu_fixture.h"
#include "scratch_directory.h"
#include "shipped_batch_file.h"

namespace pickmate::testing {

namespace {

namespace fs = std::filesystem;

// The pieces a line is made of: most of them read well, a few make errors.
const std::array<const char*, 24> keys = {
    "TITLE", "SUBTL", "TEXT", "BORDER", "BLOCK", "EXIT", "HEAD", "F01", "F02", "F03", "F1", "F10",
    "F03HEAD", "F03F01", "F03F02", "F10F01", "F10F10", "T10X", "title", "f05", "F04F01", "F01F01", "F 2", "F011"};
const std::array<const char*, 7> brokenKeys = {"F11", "F00", "F03F11", "F11F01", "HEAD1", "F3HEAD", "X"};
// Some pieces are no valid UTF-8 by themselves, so a single one can change how the encoding of the
// whole definition is judged.
const std::array<const char*, 11> textPieces = {
    "Word", " ", "Letters and memos", "<A:> | more", "100%", "\xC3\xA9", "\xE2\x95\x91", "\xE9", "\xC3",
    "\x82\xB0", "/"};
const std::array<const char*, 5> brokenTextPieces = {"\t", "\x1b[2J", "\x7f", "\xE2\x82\xAC", "\xE2\x86\x90"};
const std::array<const char*, 4> lineEnds = {"\r\n", "\n", "\r", "\r\n\n"};
// These are 26 characters, the number colour() draws from; change both together.
const char* const hexAndOther = "0123456789ABCDEFabcdefGZ 7";

// The count must be at least 1, since 0 - 1 wraps round to the largest size.
std::size_t pick(std::mt19937& random, std::size_t count) {
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
}

bool chance(std::mt19937& random, int percent) { return static_cast<int>(pick(random, 100)) < percent; }

std::string colour(std::mt19937& random) {
  std::string written = "/";
  // From none to three digits, so "/", "/1F" and "/1F7" can all come out.
  std::size_t digits = pick(random, 4);
  for (std::size_t i = 0; i < digits; ++i) written += hexAndOther[pick(random, 26)];
  return written;
}

std::string text(std::mt19937& random) {
  std::string written;
  // The length runs from 40 to 299, which puts some lines over the limit of 255 characters and
  // others below it.
  if (chance(random, 3)) return std::string(40 + pick(random, 260), 'x');
  std::size_t pieces = pick(random, 5);
  for (std::size_t i = 0; i < pieces; ++i) written += textPieces[pick(random, textPieces.size())];
  if (chance(random, 3)) written += brokenTextPieces[pick(random, brokenTextPieces.size())];
  return written;
}

std::string statement(std::mt19937& random) {
  if (chance(random, 8)) return "* " + text(random);
  if (chance(random, 4)) return chance(random, 50) ? "" : "   ";
  std::string line = chance(random, 3) ? brokenKeys[pick(random, brokenKeys.size())] : keys[pick(random, keys.size())];
  if (chance(random, 10)) line.insert(pick(random, line.size() + 1), " ");
  if (chance(random, 35)) line += colour(random);
  if (chance(random, 85)) {
    const char* equals[] = {"=", " =", "= ", "=="};
    // The plain "=" comes out in about 85 of 100 cases: 80 directly, and a quarter of the other
    // 20.
    line += equals[chance(random, 80) ? 0 : pick(random, 4)];
    line += chance(random, 10) ? std::string(chance(random, 50) ? "OFF" : "ON") : text(random);
  }
  return line;
}

}  // namespace

std::string generatedDefinition(std::mt19937& random) {
  std::string definition;
  if (chance(random, 5)) definition += "\xEF\xBB\xBF";
  const std::size_t lines = pick(random, 25);
  const char* lineEnd = lineEnds[pick(random, lineEnds.size())];
  for (std::size_t i = 0; i < lines; ++i) {
    definition += statement(random);
    if (chance(random, 10)) lineEnd = lineEnds[pick(random, lineEnds.size())];
    // Every line but the last needs its end, or two statements would run together; the last goes
    // without one in 30 of 100 cases.
    if (i + 1 < lines || chance(random, 70)) definition += lineEnd;
  }
  // The literal is split because a hex escape takes in all hex digits that follow, and F09 would
  // be read as part of it.
  if (chance(random, 3)) definition += "\x1A" "F09=after the end\r\n";
  return definition;
}

void layOutGeneratedFolder(const fs::path& folder, std::mt19937& random) {
  const fs::path before = fs::current_path();
  // The files below are named without a folder, so the folder has to be the current one, which
  // holds for the whole process.
  fs::current_path(folder);
  writeFile("#PK.COM", smallTemplate());
  if (chance(random, 60)) {
    // An earlier build leaves its placeholders (and menu program) behind.
    writeFile("@CMENU.PCL", chance(random, 50) ? generatedDefinition(random) : smallDefinition + "F10F01=Set\r\n");
    BuildSettings settings;
    settings.followChoices = chance(random, 80);
    buildWithoutDialog(settings);
    // The names are collected first, as it is unspecified whether a directory iterator notices
    // changes made during the walk.
    std::vector<fs::path> batchFiles;
    for (const auto& entry : fs::directory_iterator(".")) {
      if (entry.path().extension() == ".BAT") batchFiles.push_back(entry.path());
    }
    for (const fs::path& file : batchFiles) {
      // The edit comes before the permissions, because a read-only file could not be rewritten.
      if (chance(random, 15)) writeFile(file, readFile(file) + "WP.EXE\r\n");
      if (chance(random, 10)) fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    }
  }
  if (chance(random, 3)) fs::remove("#PK.COM");
  // Setting permissions on a missing file throws, and there is no menu program without an earlier
  // build.
  if (chance(random, 3) && fs::exists("@CMENU.COM")) fs::permissions("@CMENU.COM", fs::perms::owner_read);
  if (chance(random, 3) && !fs::exists("@C02.BAT")) fs::create_directory("@C02.BAT");
  if (chance(random, 10)) writeFile("@C10@C01.BAT", shippedSetOptionsBatchFile());
  // This replaces the earlier definition, so batch files may remain for choices that the new one
  // does not have.
  writeFile("@CMENU.PCL", generatedDefinition(random));
  fs::current_path(before);
}

}  // namespace pickmate::testing
