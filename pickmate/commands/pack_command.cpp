// pickmate pack [LETTER] -o FILE.img|DIR/: one menu system, ready to start
// on a PC, as a floppy image or as the files of a folder.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "builder_launch.h"
#include "chosen_menu_system.h"
#include "command.h"
#include "command_messages.h"
#include "command_status.h"
#include "file_writes.h"
#include "floppy_image.h"
#include "menu_directory.h"
#include "menu_system.h"
#include "pack_contents.h"
#include "pending_output.h"
#include "text.h"

namespace pickmate {

namespace {

namespace fs = std::filesystem;

// Packs one built menu system for DOS, either as a floppy image or as files in a folder. The
// request is read first, then the definition, the menu program and its age are checked, the
// contents gathered, and the output and floppy size checked; writing starts only after all of
// these pass. Files are written under a staging folder and renamed into place, with PendingOutput
// keeping track of what is unfinished. Helpers that can refuse return a status or fill one in, and
// performPack stops at the first.
int performPack(const CommandArguments& arguments);

}  // namespace

// Declared extern first so that the const object gets external linkage and command_table.cpp can
// refer to it.
extern const Command packCommand;
const Command packCommand{
    "pack",
    "[LETTER]",
    "write a menu system onto a floppy image or into a folder",
    "Writes what DOS needs to run menu system LETTER (its menu program, every\n"
    "batch file of the system, #TASK.COM, #CANCEL.BAT and #OPT.BAT) and a start\n"
    "file @xSTART.BAT, which sets PFIX and EDTR as the options chose, puts\n"
    "@TASK.COM in place when it is missing and starts the menu, onto a FAT\n"
    "floppy image (-o FILE.img, made with mtools) or into a folder (-o DIR/) for a\n"
    "USB stick, a CF card or a network share; then prints the lines to add to\n"
    "AUTOEXEC.BAT. Without a letter, the menu system that PFIX names, else the one\n"
    "definition in the directory. Batch files with LF line ends are carried with\n"
    "CR LF. Refused, with nothing written: a menu program not built or older than\n"
    "its definition, a definition whose build counts errors, options never set,\n"
    "a floppy too small, an output that exists (without --force), or one that is a\n"
    "symbolic link or neither a regular file nor a folder.\n",
    {{"--output", 'o', "FILE", "FILE.img (or .ima) for a floppy image, DIR/ for a folder"},
     {"--format", 0, "KB", "the floppy's size: 360, 720, 1200 or 1440 (the default)"},
     {"--force", 'f', "", "replace an image, or write into a folder that holds files"}},
    1,
    performPack,
    "Exit status: that of builder when its check of the definition counts an\n"
    "error; 0 when the menu system is written, 1 when pickmate says why it cannot\n"
    "go on, 2 for a usage error or a failure.\n"};

namespace {

// Kept as text, so that the default passes through the same floppyFormatOfSize lookup as a size
// the user types.
constexpr char defaultFloppySize[] = "1440";
// Both %s take the start file's name without its extension. The text is a printf format, so a
// literal percent sign added here would have to be doubled.
const char* const autoexecAdvice =
    "To start the menu when the PC starts, end its AUTOEXEC.BAT with these lines.\n"
    "Run from the floppy in drive A:\n"
    "    A:\n"
    "    CALL %s\n"
    "Or with the files copied to a folder on the hard disk, for example C:\\MENU\n"
    "(MD C:\\MENU, then COPY A:*.* C:\\MENU):\n"
    "    C:\n"
    "    CD \\MENU\n"
    "    CALL %s\n";

// What the options ask for, once readRequest has accepted them. The output has lost its trailing
// slashes, so folder is what remembers that one was given. The format is filled in for a folder
// too, but is used only for an image.
struct PackRequest {
  fs::path output;
  bool folder = false;  // else a floppy image
  FloppyFormat format;
  bool force = false;
};

bool endsInImageName(const std::string& name) {
  const std::string upper = upperCase(name);
  return upper.ends_with(".IMG") || upper.ends_with(".IMA");
}

// The output without the slashes that end a folder's name, so that a
// symbolic link there is seen as the link it is.
fs::path entryOf(const std::string& output) {
  // With a trailing slash, a path lookup follows a symbolic link to the folder behind it.
  // 'stick//' becomes 'stick', while a lone '/' is kept so that the root does not turn into an
  // empty path.
  std::string entry = output;
  while (entry.size() > 1 && entry.back() == '/') entry.pop_back();
  return entry;
}

// Reads the options into a request. On a refusal it returns nothing and sets the status the caller
// must return; on success it leaves the status untouched.
std::optional<PackRequest> readRequest(const CommandArguments& arguments, int& status) {
  auto refused = [&](const std::string& problem) {
    status = refuseUsage(packCommand, problem);
    return std::nullopt;
  };
  const auto output = arguments.value("--output");
  if (!output || output->empty()) return refused("say where the menu system goes with -o FILE.img or -o DIR/");
  PackRequest request;
  request.output = entryOf(*output);
  request.force = arguments.given("--force");
  std::error_code error;
  // A trailing slash decides for a folder outright. Without one, an existing directory counts as a
  // folder unless its name ends like an image, so 'out.img' stays an image request even if a
  // directory has that name, and refuseOutput turns it down later. symlink_status does not follow
  // links, so a link 'stick' to a directory is no folder here and falls to the refusal below.
  request.folder = output->ends_with("/") ||
                   (!endsInImageName(*output) && fs::symlink_status(request.output, error).type() ==
                                                     fs::file_type::directory);
  if (!request.folder && !endsInImageName(*output)) {
    return refused("'" + shown(*output) + "' ends neither in .img (a floppy image) nor in / (a folder)");
  }
  if (request.folder && arguments.given("--format")) return refused("--format goes with a floppy image, not a folder");
  const std::string size = arguments.value("--format").value_or(defaultFloppySize);
  auto format = floppyFormatOfSize(size);
  if (!format) return refused("'" + shown(size) + "' is no floppy size: " + floppySizesListed());
  request.format = *format;
  return request;
}

// Gives nothing when either file is missing: there is no age to compare then, and refuseUnbuilt,
// which runs earlier, deals with a program not built. substr(1) drops the '@' of the prefix, so
// '@C' suggests 'build C'.
std::optional<int> refuseStale(const std::string& prefix, const std::string& folderAsGiven) {
  auto definition = entryNamedIn(".", definitionFileName(prefix));
  auto program = entryNamedIn(".", menuProgramName(prefix));
  if (!definition || !program || !isStale(*definition, program)) return std::nullopt;
  return refuse(menuProgramName(prefix) + " is older than " + definitionFileName(prefix) + ": " +
                suggested(folderAsGiven, "build " + prefix.substr(1)) + " first");
}

fs::path folderOf(const fs::path& output) {
  // A bare name such as 'menu.img' has an empty parent path, which means the current directory and
  // must be spelled '.' for the calls that open or test it.
  const fs::path parent = output.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// An output that is there already is replaced (or written into) only with
// --force, and never one that is a link or a device: it may lead anywhere.
std::optional<int> refuseOutput(const PackRequest& request) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(request.output, error);
  const std::string name = shown(request.output.string());
  // Tested before the error code, because symlink_status may set that code for a missing path as
  // well; the other way round, each new output would be reported as a failure. A missing output is
  // fine as long as its parent folder exists, since pack does not create parents.
  if (status.type() == fs::file_type::not_found) {
    const fs::path within = folderOf(request.output);
    if (fs::is_directory(within, error)) return std::nullopt;
    return refuse("there is no folder " + shown(within.string()) + " to put " + name + " in");
  }
  if (error) return fail("cannot look at " + name + ": " + error.message());
  if (fs::is_symlink(status)) return refuse(name + " is a symbolic link: pack writes nothing through one");
  if (request.folder) {
    if (!fs::is_directory(status)) return refuse(name + " is there and is no folder");
    // The start file and the copies with CR LF would land among the
    // menu directory's own files, the edited batch files rewritten.
    if (fs::equivalent(request.output, ".", error)) {
      return refuse("the folder " + name + " is the menu directory itself: pack writes nothing into it, " +
                    "name another with -o DIR/");
    }
    // is_empty gives false on an error, so a folder that cannot be read counts as not empty and
    // needs --force.
    if (!request.force && !fs::is_empty(request.output, error)) {
      return refuse("the folder " + name + " is not empty: --force writes into it");
    }
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) {
    return refuse(name + " is no regular file (a device, a FIFO or a folder is never written)");
  }
  // Links, folders and devices have been refused above, so --force replaces nothing but a regular
  // file.
  if (!request.force) return refuse(name + " is there already: --force replaces it");
  return std::nullopt;
}

// Rounds up to whole kilobytes: 1024 bytes give 1 KB, 1025 give 2 KB, and 0 gives 0 KB.
std::string kilobytesOf(unsigned long bytes) { return std::to_string((bytes + 1023) / 1024) + " KB"; }

// What the floppy holds once the start file has run on it the first time:
// the files packed and the @TASK.COM it copies from #TASK.COM. Without room
// for that copy the first start fails (hidden by its >Nul), and every batch
// file that asks with @TASK fails after it.
std::vector<CarriedFile> filesAfterFirstStart(const PackContents& contents) {
  std::vector<CarriedFile> files = contents.files;
  // Walks the original list and appends to the copy, since appending to the list being walked
  // could invalidate its iterators. The added entry has the template's bytes, so it counts with
  // the same size.
  for (const CarriedFile& file : contents.files) {
    if (file.name == taskTemplateName) files.push_back({taskProgramName, file.bytes, file.modified});
  }
  return files;
}

std::optional<int> refuseTooSmall(const PackRequest& request, const PackContents& contents) {
  const std::vector<CarriedFile> files = filesAfterFirstStart(contents);
  // A folder has no fixed capacity here, so only images are measured, and against the list with
  // the extra program rather than the packed files alone.
  if (request.folder || holds(request.format, files)) return std::nullopt;
  std::string larger;
  // Collects the larger formats that would do, joined as in '1200, 1440'. Smaller ones are
  // skipped, as is the format just found too small.
  for (const FloppyFormat& format : floppyFormats()) {
    if (format.kilobytes > request.format.kilobytes && holds(format, files)) {
      larger += (larger.empty() ? "" : ", ") + std::to_string(format.kilobytes);
    }
  }
  // The letter is the second character of the start file's name: '@CSTART.BAT' gives 'C'. The file
  // limit in the message is one below the root entries because a FAT volume label occupies an
  // entry of its own; with 224 entries it says 223.
  const std::string needs = "menu system " + contents.startFileName.substr(1, 1) + " takes " +
                            kilobytesOf(bytesTakenOn(request.format, files)) + " in " +
                            std::to_string(files.size()) + " files (" + taskProgramName +
                            ", which its first start makes, among them), more than a " +
                            std::to_string(request.format.kilobytes) + " KB floppy holds (" +
                            kilobytesOf(request.format.clusters * request.format.clusterBytes) + " and " +
                            std::to_string(request.format.rootEntries - 1) + " files)";
  if (larger.empty()) return refuse(needs + ", and no floppy holds it: -o DIR/ writes it into a folder");
  return refuse(needs + ": --format " + larger + " holds it");
}

// Each file into the folder (a pending one), with the time of the file it comes from.
void writeFiles(PendingOutput& pending, const fs::path& folder, const PackContents& contents) {
  for (const CarriedFile& file : contents.files) {
    const fs::path path = folder / file.name;
    // Registered before the write, so that a file left half written is already known to the
    // pending output.
    pending.add(path);
    // A failure is thrown rather than returned, which ends both writeImage and writeFolder at
    // once; performPack catches it and puts the name of the user's output in front.
    if (std::string failure = writeNamedFile(path, file.bytes); !failure.empty()) {
      throw std::runtime_error("cannot write " + shown(path.string()) + ": " + failure);
    }
    std::error_code ignored;  // a file system without times keeps its own
    if (file.modified) fs::last_write_time(path, *file.modified, ignored);
  }
}

int writeImage(const PackRequest& request, const PackContents& contents, const Mtools& mtools) {
  PendingOutput pending;
  // Both the staging folder and the unfinished image are made beside the output, because a rename
  // works only within one file system.
  const fs::path within = folderOf(request.output);
  const fs::path staged = pending.makeFolder(within);
  writeFiles(pending, staged, contents);
  const fs::path image = pending.makeFile(within);
  std::vector<std::string> names;
  for (const CarriedFile& file : contents.files) names.push_back(file.name);
  const std::string label = "PICKMATE " + contents.startFileName.substr(1, 1);
  if (std::string failure = writeFloppyImage(mtools, request.format, label, image, staged, names); !failure.empty()) {
    return fail("cannot write the floppy image " + shown(request.output.string()) + ": " + failure);
  }
  // The image takes the output's name only once it is complete. A failure before this point leaves
  // an image that --force was to replace as it was.
  if (std::string failure = renameOnto(image, request.output); !failure.empty()) {
    return fail("cannot put the floppy image in place as " + shown(request.output.string()) + ": " + failure);
  }
  return doneStatus;
}

int writeFolder(const PackRequest& request, const PackContents& contents) {
  PendingOutput pending;
  std::error_code error;
  // A new folder is filled under another name and renamed as a whole, so the name the user gave
  // never shows a partly filled folder.
  if (!fs::exists(fs::symlink_status(request.output, error))) {
    const fs::path staged = pending.makeFolder(folderOf(request.output));
    writeFiles(pending, staged, contents);
    if (std::string failure = renameOnto(staged, request.output); !failure.empty()) {
      return fail("cannot put the folder in place as " + shown(request.output.string()) + ": " + failure);
    }
    // Here the staging folder has itself become the output, so it must no longer count as pending.
    // The other paths do not call keep, as their staging folder is only a means.
    pending.keep();
    return doneStatus;
  }
  // Into a folder that is there (the root of a mounted stick, maybe, where
  // nothing can be renamed in from outside): the files are made whole in a
  // folder of their own inside it, then each replaces the one of its name,
  // in any case.
  const fs::path staged = pending.makeFolder(request.output);
  writeFiles(pending, staged, contents);
  for (const CarriedFile& file : contents.files) {
    // An entry that differs only in case is the same file to DOS, so its existing spelling is the
    // target: '@cmenu.com' is replaced instead of getting '@CMENU.COM' beside it. Without such an
    // entry the packed name is used. A rename that fails ends the loop, and the files moved before
    // it stay in place.
    const fs::path target = entryNamedIn(request.output, file.name).value_or(request.output / file.name);
    if (std::string failure = renameOnto(staged / file.name, target); !failure.empty()) {
      return fail("cannot put " + shown(target.string()) + " in place: " + failure);
    }
  }
  return doneStatus;
}

void tellWhatWasPacked(const PackRequest& request, const PackContents& contents) {
  // Adds up the plain file sizes, without rounding to clusters and without the program made at the
  // first start, so the figures can be lower than those refuseTooSmall reports.
  unsigned long bytes = 0;
  for (const CarriedFile& file : contents.files) bytes += file.bytes.size();
  const std::string where =
      request.folder ? shown(request.output.string()) + "/"
                     : shown(request.output.string()) + " (a " + std::to_string(request.format.kilobytes) +
                           " KB floppy, label PICKMATE " + contents.startFileName.substr(1, 1) + ")";
  std::printf("%s: menu system %s, %zu files, %s\n", where.c_str(), contents.startFileName.substr(1, 1).c_str(),
              contents.files.size(), kilobytesOf(bytes).c_str());
  // Cuts the name at its dot, so '@CSTART.BAT' is printed as 'CALL @CSTART' in both variants of
  // the advice.
  const std::string start = contents.startFileName.substr(0, contents.startFileName.find('.'));
  std::printf(autoexecAdvice, start.c_str(), start.c_str());
}

int performPack(const CommandArguments& arguments) {
  int status = doneStatus;
  const auto request = readRequest(arguments, status);
  if (!request) return status;
  auto chosen = chosenMenuSystem(packCommand, arguments.operands, arguments.folderAsGiven, status);
  if (!chosen) return status;
  // The choice may come in lower case, as '@c'. Capitals are settled once here, for the file
  // names, the suggestions and the contents that follow.
  const std::string prefix = upperCase(*chosen);
  const std::string buildFirst = "nothing is packed: mend them, then " +
                                 suggested(arguments.folderAsGiven, "build " + prefix.substr(1));
  // The checks run from the definition to the program to its age, so the user hears of errors in
  // the definition before being told to build. Each gives a status only when it refuses.
  if (auto failing = refuseFailingBuild(prefix, arguments.folderAsGiven, buildFirst)) return *failing;
  if (auto unbuilt = refuseUnbuilt(prefix, arguments.folderAsGiven)) return *unbuilt;
  if (auto stale = refuseStale(prefix, arguments.folderAsGiven)) return *stale;
  auto contents = gatherPackContents(prefix, arguments.folderAsGiven, status);
  if (!contents) return status;
  // The floppy check needs the gathered contents and so comes after them; the output check comes
  // first, as it applies to folders and images alike.
  if (auto refused = refuseOutput(*request)) return *refused;
  if (auto refused = refuseTooSmall(*request, *contents)) return *refused;
  std::optional<Mtools> mtools;
  // The tools are looked up for an image only, so a folder can be packed without them. The
  // assignment inside the condition also guarantees that mtools holds a value whenever writeImage
  // is chosen below.
  if (!request->folder && !(mtools = findMtools(status))) return status;
  // Notes wait until no refusal is left, and go to standard error so that standard output holds
  // only the result and the AUTOEXEC.BAT lines.
  for (const std::string& note : contents->notes) std::fprintf(stderr, "%s\n", note.c_str());
  try {
    // Only the chosen branch is evaluated, so the empty mtools of a folder request is never
    // dereferenced. filesystem_error derives from runtime_error, so a file system failure thrown
    // while staging reaches the same handler.
    status = request->folder ? writeFolder(*request, *contents) : writeImage(*request, *contents, *mtools);
  } catch (const std::runtime_error& failure) {
    // What failed names a file of pack's own making; the output is the name the user knows.
    return fail("cannot write " + shown(request->output.string()) + (request->folder ? "/" : "") + ": " +
                failure.what());
  }
  // A status other than done was already explained by the writer through fail, so nothing is added
  // here and no success is printed.
  if (status != doneStatus) return status;
  tellWhatWasPacked(*request, *contents);
  // The AUTOEXEC.BAT lines are half the job: lost on the way out, the pack did not succeed.
  if (std::fflush(stdout) != 0)
    return fail("packed " + shown(request->output.string()) + ", but the lines for AUTOEXEC.BAT could not be written: " +
                std::strerror(errno));
  return doneStatus;
}

}  // namespace

}  // namespace pickmate
