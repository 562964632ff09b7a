// Closing a descriptor the way every file of the DOS file system is closed.
#pragma once

namespace pickmate {

// The errno of a failed close, 0 when it closed. Linux releases the
// descriptor even when close reports EINTR, so that is no failure.
int closeDescriptor(int descriptor);

// Closes it and leaves errno as it was, for a close on the way out of a
// failure whose errno is the one to report.
void closeQuietly(int descriptor);

}  // namespace pickmate
