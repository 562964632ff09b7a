/*
 * Reads a batch file up to a size limit and plays its lines on the emulated screen. readBatchFile
 * returns either the bytes or the line to show in their place. walkBatchFile cuts the bytes into
 * lines and each line into a command word and the rest, with the echo setting holding from one
 * line to the next. The walk ends at the first call of the menu program, returning its name and
 * tail, or after the last line with an empty result.
 */
#include "batch_walk.h"

#include <algorithm>
#include <new>
#include <vector>

#include "text.h"

namespace pickmate::pc {

namespace {

constexpr char endOfFile = 0x1A;

std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : bytes) {
    if (c == endOfFile) break;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  // A last line without a line feed still counts, while an empty remainder adds no line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void write(Video& video, const std::string& text) {
  for (char c : text) video.teletype(static_cast<std::uint8_t>(c));
}

// The first word of a command and what follows it, split where DOS splits a
// command name: at a blank, "/", "." (for "Echo.") or the end.
std::pair<std::string, std::string> splitCommand(const std::string& line) {
  std::size_t end = 0;
  // The separator stays at the front of the second part, so the walk can tell "Echo." from "Echo":
  // "Echo.Hi" gives "Echo" and ".Hi". After other words a dot belongs to the name: "@CMENU.COM F3"
  // gives "@CMENU.COM" and " F3".
  while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '/' &&
         !(line[end] == '.' && upperCase(line.substr(0, end)) == "ECHO")) {
    ++end;
  }
  return {line.substr(0, end), line.substr(end)};
}

// The program part of a name, without drive, folder and extension: "C:\MENUS\@CMENU.COM" -> "@CMENU".
std::string programStem(const std::string& name) {
  std::string stem = name.substr(name.find_last_of("\\:") == std::string::npos ? 0 : name.find_last_of("\\:") + 1);
  const auto dot = stem.find('.');
  if (dot != std::string::npos) {
    const std::string extension = upperCase(stem.substr(dot));
    // Another extension gives an empty stem, so "@CMENU.TXT" does not pass for the menu.
    if (extension != ".COM" && extension != ".BAT" && extension != ".EXE") return "";
    stem = stem.substr(0, dot);
  }
  return upperCase(stem);
}

}  // namespace

std::string notRunLine(const std::string& command) { return "not run in the preview: " + command; }

BatchFileText readBatchFile(DosFiles& files, const std::string& typed) {
  const std::filesystem::path path = files.hostPath(typed);
  if (path.empty()) return {std::nullopt, "Bad command or file name: " + typed};
  FolderReader& reader = files.reader();
  const FolderReader::Opened opened = reader.open(path);
  if (!opened.handle) return {std::nullopt, typed + " " + opened.refusal + ": not walked"};
  std::optional<std::size_t> read;
  std::string bytes;
  try {
    // One byte more than the limit is asked for, so that a larger file shows in the count read.
    bytes.resize(largestWalkedBatchFile + 1);
    read = reader.read(*opened.handle, 0, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
  } catch (const std::bad_alloc&) {
    // Running out of memory is treated as a failed read, so the handle is still closed below.
    read.reset();
  }
  reader.close(*opened.handle);
  if (!read) return {std::nullopt, typed + " cannot be read: not walked"};
  if (*read > largestWalkedBatchFile) return {std::nullopt, typed + " is larger than the preview walks (1 MB): not walked"};
  bytes.resize(*read);
  return {bytes, ""};
}

BatchEnd walkBatchFile(Video& video, const std::string& bytes, const std::string& menuProgram,
                       const std::function<void()>& waitForKey) {
  bool echo = true;
  for (const std::string& raw : linesOf(bytes)) {
    // In a line of blanks alone the search gives npos; min turns that into the line's size, as
    // substr would throw past it.
    std::string line = raw.substr(std::min(raw.find_first_not_of(" \t"), raw.size()));
    const bool quiet = !line.empty() && line[0] == '@';
    if (quiet) line = line.substr(1);
    if (line.empty() || line[0] == ':') continue;
    if (echo && !quiet) write(video, "\r\nC:\\>" + line + "\r\n");
    auto [word, rest] = splitCommand(line);
    const std::string command = upperCase(word);
    const std::string argument = rest.empty() ? "" : rest.substr(1);
    if (command == "ECHO") {
      // Trailing blanks are dropped for the comparison only: "Echo off " switches echo off, while
      // "Echo.off" shows the word.
      const std::string setting = upperCase(argument.substr(0, argument.find_last_not_of(' ') + 1));
      if (rest.empty() || (rest[0] != '.' && setting.empty())) {
        write(video, std::string("ECHO is ") + (echo ? "on" : "off") + "\r\n");
      } else if (rest[0] != '.' && setting == "OFF") {
        echo = false;
      } else if (rest[0] != '.' && setting == "ON") {
        echo = true;
      } else {
        write(video, argument + "\r\n");
      }
    } else if (command == "CLS") {
      video.setMode(video.mode());
    } else if (command == "PAUSE") {
      write(video, "Press any key to continue . . .");
      waitForKey();
      write(video, "\r\n");
    } else if (command == "REM") {
      continue;
    } else {
      const bool called = command == "CALL";
      const std::string target = called ? splitCommand(argument).first : word;
      const std::string tail = called ? splitCommand(argument).second : rest;
      if (!target.empty() && programStem(target) == upperCase(menuProgram)) {
        return {true, upperCase(menuProgram) + ".COM", tail};
      }
      write(video, notRunLine(line) + "\r\n");
      waitForKey();
    }
  }
  return {};
}

}  // namespace pickmate::pc
