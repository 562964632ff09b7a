// Every command pickmate knows, in the order its help lists them.
#pragma once

#include <string_view>
#include <vector>

#include "command.h"

namespace pickmate {

const std::vector<const Command*>& pickmateCommands();

// Nothing when no command has that name.
const Command* findCommand(std::string_view name);

}  // namespace pickmate
