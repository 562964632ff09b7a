// The exit statuses pickmate itself ends with; when it hands the job to
// builder, options or DOSBox, that program's status is the status.
#pragma once

namespace pickmate {

inline constexpr int doneStatus = 0;
// pickmate said why it cannot go on (nothing to build, a menu not built yet).
inline constexpr int refusedStatus = 1;
// A command line that pickmate does not take; the usage comes with it.
inline constexpr int usageErrorStatus = 2;
// A failure of the system (a program that cannot start, a folder that cannot be made).
inline constexpr int failureStatus = 2;

}  // namespace pickmate
