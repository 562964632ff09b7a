// A file-size limit on the test process while it lives: a write past it
// stops there and fails with EFBIG, as at a full disk (SIGXFSZ is
// ignored, as a program ignores it), byte-exact where a full tmpfs stops at a page.
#pragma once

#include <sys/resource.h>

namespace pickmate::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
};

}  // namespace pickmate::testing
