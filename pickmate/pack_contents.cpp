#include "pack_contents.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "command_messages.h"
#include "confined_folder_reader.h"
#include "install_layout.h"
#include "menu_directory.h"
#include "menu_system.h"
#include "program_launch.h"
#include "text.h"

namespace pickmate {

namespace {

namespace fs = std::filesystem;

const std::string startFileTail = "START.BAT";
const std::string prefixSetting = "SET PFIX=";
const std::string editorSetting = "SET EDTR=";
const char* const lineEndNote =
    ": note: LF line ends, carried with CR LF as DOS reads them (the file here stays as it is)";
const char* const longNameNote = ": note: no DOS 8.3 name, so it is not carried";
const char* const ownStartNote = ": note: pickmate pack writes the start file itself; this one is not carried";

// A whole file of the folder, through the reader that opens only regular
// files inside it. Empty when read, else why not.
std::string readWhole(FolderReader& reader, const std::string& name, std::string& bytes) {
  FolderReader::Opened opened = reader.open(reader.folder() / name);
  if (!opened.handle) return opened.refusal;
  std::array<std::uint8_t, 65536> block;
  bytes.clear();
  for (;;) {
    auto got = reader.read(*opened.handle, bytes.size(), std::span<std::uint8_t>(block));
    if (!got) {
      reader.close(*opened.handle);
      return "cannot read it";
    }
    if (*got == 0) break;
    bytes.append(reinterpret_cast<const char*>(block.data()), *got);
  }
  reader.close(*opened.handle);
  return "";
}

bool isDosNameCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > ' ' && byte < 127 && std::string_view("\"*+,./:;<=>?[\\]|").find(c) == std::string_view::npos;
}

// NAME.EXT as DOS names a file: up to eight characters, a dot, up to three,
// none of them a blank or a sign DOS keeps for itself.
bool isShortDosName(const std::string& name) {
  const std::size_t dot = name.find('.');
  const std::string base = name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || extension.size() > 3 || extension.find('.') != std::string::npos) return false;
  return std::all_of(base.begin(), base.end(), isDosNameCharacter) &&
         std::all_of(extension.begin(), extension.end(), isDosNameCharacter);
}

std::vector<std::string> splitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : bytes) {
    if (c == '\n' || c == endOfFileByte) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
      if (c == endOfFileByte) return lines;
    } else {
      line += c;
    }
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The first line of the options file that sets the variable, as it stands.
std::optional<std::string> settingLine(const std::vector<std::string>& lines, const std::string& setting) {
  for (const std::string& line : lines) {
    if (upperCase(line.substr(0, setting.size())) == setting) return line;
  }
  return std::nullopt;
}

// Where a shared file of a menu directory can be copied from.
std::string installedCopy(const std::string& name) {
  auto layout = findInstallLayout(ownExecutable());
  if (layout) {
    for (const auto& [dosName, path] : layout->menuFiles) {
      if (dosName == name) return shown(path.string());
    }
  }
  return "the share/pickmate/ folder of the installation";
}

class Gathering {
 public:
  Gathering(const std::string& prefix, const std::string& folderAsGiven)
      : system_(upperCase(prefix)), folderAsGiven_(folderAsGiven), reader_(".") {}

  std::optional<PackContents> gather(int& status) {
    auto options = readOptions(status);
    if (!options) return std::nullopt;
    for (const std::string& name : {menuProgramName(system_), taskTemplateName, cancelTemplateName,
                                    cancelFileName(system_)}) {
      if (!carry(name, status)) return std::nullopt;
    }
    if (!carryBatchFiles(status)) return std::nullopt;
    contents_.startFileName = system_ + startFileTail;
    contents_.files.push_back({contents_.startFileName, startFileText(system_, options->first, options->second), {}});
    std::sort(contents_.files.begin(), contents_.files.end(),
              [](const CarriedFile& a, const CarriedFile& b) { return a.name < b.name; });
    return std::move(contents_);
  }

 private:
  std::string named(const std::string& name) const { return shown(folderAsGiven_ + name); }

  // The lines of the options file that set PFIX and EDTR, once it is there,
  // sets this system's prefix and the cancel batch file it writes is there too.
  std::optional<std::pair<std::string, std::string>> readOptions(int& status) {
    const std::string letter = system_.substr(1);
    const std::string setFirst = suggested(folderAsGiven_, "options") + " first, with the letter " + letter;
    if (!entryNamedIn(".", optionsFileName)) {
      status = refuse("the options were never set here (there is no " + optionsFileName + "): " + setFirst);
      return std::nullopt;
    }
    if (!carry(optionsFileName, status)) return std::nullopt;
    const std::vector<std::string> lines = splitLines(contents_.files.back().bytes);
    auto prefixLine = settingLine(lines, prefixSetting);
    auto editorLine = settingLine(lines, editorSetting);
    if (!prefixLine || !editorLine) {
      status = refuse(named(optionsFileName) + " sets no " + (prefixLine ? "EDTR" : "PFIX") + ": " + setFirst);
      return std::nullopt;
    }
    const std::string chosen = prefixLine->substr(prefixSetting.size());
    if (upperCase(chosen) != system_) {
      status = refuse("the options are set for " + shown(chosen) + ", not " + system_ + ": " + setFirst);
      return std::nullopt;
    }
    if (!entryNamedIn(".", cancelFileName(system_))) {
      status = refuse("the options were never set for " + system_ + " (there is no " + cancelFileName(system_) +
                      "): " + setFirst);
      return std::nullopt;
    }
    return std::make_pair(*prefixLine, *editorLine);
  }

  // Reads the file of that name in any case, and takes it along under its
  // DOS name; a batch file with LF line ends gets CR LF, with a note.
  bool carry(const std::string& name, int& status) {
    auto entry = entryNamedIn(".", name);
    if (!entry) {
      const bool shared = name == taskTemplateName || name == cancelTemplateName;
      status = refuse("there is no " + named(name) + " to carry" +
                      (shared ? ": copy it in from " + installedCopy(name) : std::string()));
      return false;
    }
    const std::string found = entry->filename().string();
    std::string bytes;
    if (std::string refusal = readWhole(reader_, found, bytes); !refusal.empty()) {
      status = refuse("cannot carry " + named(found) + ": " + refusal);
      return false;
    }
    const std::string dosName = upperCase(found);
    if (dosName.ends_with(".BAT")) {
      std::string carried = withCarriageReturns(bytes);
      if (carried != bytes) contents_.notes.push_back(named(found) + lineEndNote);
      bytes = std::move(carried);
    }
    std::error_code error;
    auto modified = fs::last_write_time(*entry, error);
    contents_.files.push_back({dosName, std::move(bytes), error ? std::nullopt : std::make_optional(modified)});
    return true;
  }

  // Every batch file of the system but the cancel file, carried already:
  // the placeholders and edited files of its choices and any other the
  // user gave the system's prefix.
  bool carryBatchFiles(int& status) {
    std::vector<std::string> listed, names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) {
      listed.push_back(entry.path().filename().string());
    }
    if (error) {
      status = refuse("cannot list the folder: " + error.message());
      return false;
    }
    // In name order, so the notes come in the same order on every disk.
    std::sort(listed.begin(), listed.end());
    for (const std::string& name : listed) {
      const std::string dosName = upperCase(name);
      if (!dosName.starts_with(system_) || !dosName.ends_with(".BAT") || dosName == cancelFileName(system_)) continue;
      if (dosName == system_ + startFileTail) contents_.notes.push_back(named(name) + ownStartNote);
      else if (!isShortDosName(dosName)) contents_.notes.push_back(named(name) + longNameNote);
      else names.push_back(name);
    }
    for (const std::string& name : names) {
      if (!carry(name, status)) return false;
    }
    return true;
  }

  std::string system_;
  std::string folderAsGiven_;
  ConfinedFolderReader reader_;
  PackContents contents_;
};

}  // namespace

std::optional<PackContents> gatherPackContents(const std::string& prefix, const std::string& folderAsGiven,
                                               int& status) {
  return Gathering(prefix, folderAsGiven).gather(status);
}

std::string withCarriageReturns(const std::string& bytes) {
  std::string carried;
  carried.reserve(bytes.size() + bytes.size() / 16);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) carried += '\r';
    carried += bytes[i];
  }
  return carried;
}

std::string startFileText(const std::string& prefix, const std::string& prefixLine, const std::string& editorLine) {
  const std::string lines[] = {
      "@Echo Off",
      "Rem " + prefix + startFileTail + ": starts menu system " + prefix.substr(1) +
          " from the drive and folder it is in",
      "Rem (make them current first: A: or C: and CD \\MENU). Written by pickmate pack.",
      "Rem PFIX and EDTR as " + optionsFileName + " sets them:",
      prefixLine,
      editorLine,
      "Rem The batch files of the choices ask their questions with @TASK.",
      "If Not Exist " + taskProgramName + " Copy " + taskTemplateName + " " + taskProgramName + " >Nul",
      // Behind Call the "@" of the name is not taken for the echo-off sign.
      "Call " + prefix + "MENU",
  };
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace pickmate
