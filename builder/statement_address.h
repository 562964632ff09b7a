// What a definition line's key addresses: a field of the whole menu system,
// the heading or a choice of one menu, or nothing (a syntax error, with the
// part of the key to show and where it starts).
#pragma once

#include "text.h"

namespace pickmate {

enum class StatementKind { title, subtitle, text, border, block, exit, heading, choice, syntaxError };

struct StatementAddress {
  StatementKind kind = StatementKind::syntaxError;
  int menu = 0;    // heading and choice: 0 the main menu, 1..10 a sub-menu
  int choice = 0;  // choice: 1..10
  Text errorKey;   // syntax error: the key, or a sub-menu key's menu part
  int errorColumn = 1;
};

StatementAddress addressOf(const Text& key);

// EXIT switches the exit off when its value's second character is F or f (as OFF).
bool switchesExitOff(const Text& value);

}  // namespace pickmate
