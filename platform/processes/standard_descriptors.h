// The first thing every program does. Started with standard input, output or
// error closed (as cron or a service manager may start it), the next file the
// program opens would take that number: the keyboard would read a file of the
// build, or the screen bytes and messages would land in one.
#pragma once

namespace pickmate {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. A closed
// standard input so becomes an empty one: the first key wait sees its end.
void openNullOnClosedStandardDescriptors();

}  // namespace pickmate
