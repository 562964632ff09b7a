/*
 * Wraps the system's close in two forms: one returns its error, the other hides it.
 */
#include "descriptor_close.h"

#include <cerrno>
#include <unistd.h>

namespace pickmate {

int closeDescriptor(int descriptor) {
  if (::close(descriptor) == 0 || errno == EINTR) return 0;
  return errno;
}

void closeQuietly(int descriptor) {
  int saved = errno;
  ::close(descriptor);
  errno = saved;
}

}  // namespace pickmate
