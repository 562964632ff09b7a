#include "errno_failure.h"

#include <cerrno>
#include <cstring>

#include "failure.h"

namespace pickmate {

// errno                                   failure
// ENOSPC, EFBIG, EDQUOT                   61 disk full (a short write is 61 too, in the writer)
// EMFILE, ENFILE                          67 too many open files
// EACCES, EPERM, EROFS, EISDIR, EEXIST    75 access to the path or file refused
// ENOENT                                  53 file not found
// ENOTDIR, ELOOP                          76 path not found
// ENAMETOOLONG, EILSEQ                    64 bad file name
// ENOMEM                                  7  out of memory
// EBADF                                   54 not allowed in the open mode (e.g. writing a file opened for reading)
// EBUSY, ETXTBSY                          55 file already open (held by someone else)
// EOVERFLOW                               6  number too large
// anything else (EINVAL, EIO, ...)        5  improper argument
int failureNumberOfErrno(int error) {
  switch (error) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return failure::diskFull;
    case EMFILE:
    case ENFILE:
      return failure::tooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
      return failure::accessDenied;
    case ENOENT:
      return failure::fileNotFound;
    case ENOTDIR:
    case ELOOP:
      return failure::pathNotFound;
    case ENAMETOOLONG:
    case EILSEQ:
      return failure::badFileName;
    case ENOMEM:
      return failure::outOfMemory;
    case EBADF:
      return failure::badFileMode;
    case EBUSY:
    case ETXTBSY:
      return failure::fileAlreadyOpen;
    case EOVERFLOW:
      return failure::overflow;
    default:
      return failure::improperArgument;
  }
}

void throwErrnoFailure(int error, int where, const std::string& detail, const std::string& file) {
  throw DosFailure(failureNumberOfErrno(error), where, detail + ": " + std::strerror(error), file);
}

}  // namespace pickmate
