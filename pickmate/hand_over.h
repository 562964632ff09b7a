// Handing the job to another program: pickmate gives its place to builder
// or options, so the terminal and the exit status are that program's own.
#pragma once

#include "program_launch.h"

namespace pickmate {

// Replaces pickmate with the program; returns only when that cannot be done,
// with the failure said and its status.
int handOver(const Launch& launch);

}  // namespace pickmate
