// A menu directory for the runs of the real programs: a small template whose
// pointer words name areas that all lie inside it (unless a test moves one),
// a definition with a few choices of the main menu and of one sub-menu, and
// one that fills every menu.
#pragma once

#include <string>

namespace pickmate::testing {

// 6,000 bytes; the patch table at 5600, the menu records from 300 on.
// exitSlot moves the exit slot, for a patch that must lengthen the file.
std::string smallTemplate(int exitSlot = 5204);

inline constexpr int smallTemplateSize = 6000;

// Three main-menu choices (choice 3 opens sub-menu 3), one choice of sub-menu 3.
inline const std::string smallDefinition =
    "TITLE/1F=Office\r\n"
    "F01=Letters\r\n"
    "F02=Backup <A:>\r\n"
    "F03=Tools\r\n"
    "F03F01=Sales\r\n";

// The batch files a build of smallDefinition with the letter C writes.
inline const char* const smallDefinitionBatchFiles[] = {"@C01.BAT", "@C02.BAT", "@C03@C01.BAT"};

// All 11 menus with 10 choices each, sub-menus first so that every main-menu
// choice keeps its own batch file: 110 in all.
std::string fullDefinition();

}  // namespace pickmate::testing
