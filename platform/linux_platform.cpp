/*
 * Makes oversized writes fail instead of raising a fatal signal.
 */
#include "linux_platform.h"

#include <csignal>

namespace pickmate {

// Children inherit this, even across exec.
void setUpProcess() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace pickmate
