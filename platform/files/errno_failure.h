// How a failed system call after a good open becomes a DOS failure: the
// errno value picks the failure number, the operation gives the location.
#pragma once

#include <string>

namespace pickmate {

// The DOS failure number for an errno value (the table is in errno_failure.cpp).
int failureNumberOfErrno(int error);

// Throws DosFailure for the errno value, at the given location, naming the
// file when it is known: the detail is the operation, and the OS reason
// follows it.
[[noreturn]] void throwErrnoFailure(int error, int where, const std::string& detail,
                                    const std::string& file = std::string());

}  // namespace pickmate
