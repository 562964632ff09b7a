// The failure number each system error is reported with: a user looks the
// number up in the DOS manual, so each one must name the real cause.
#include <gtest/gtest.h>

#include <cerrno>

#include "errno_failure.h"
#include "failure.h"

namespace pickmate {
namespace {

TEST(ErrnoFailure, EverySystemErrorGetsTheDosFailureOfItsCause) {
  struct Case {
    int error;
    const char* name;
    int number;
  };
  const Case cases[] = {
      {ENOSPC, "ENOSPC", 61},       {EFBIG, "EFBIG", 61},       {EDQUOT, "EDQUOT", 61},
      {EMFILE, "EMFILE", 67},       {ENFILE, "ENFILE", 67},     {EACCES, "EACCES", 75},
      {EPERM, "EPERM", 75},         {EROFS, "EROFS", 75},       {EISDIR, "EISDIR", 75},
      {EEXIST, "EEXIST", 75},       {ENOENT, "ENOENT", 53},     {ENOTDIR, "ENOTDIR", 76},
      {ELOOP, "ELOOP", 76},         {ENAMETOOLONG, "ENAMETOOLONG", 64}, {EILSEQ, "EILSEQ", 64},
      {ENOMEM, "ENOMEM", 7},        {EBADF, "EBADF", 54},       {EBUSY, "EBUSY", 55},
      {ETXTBSY, "ETXTBSY", 55},     {EOVERFLOW, "EOVERFLOW", 6}, {EINVAL, "EINVAL", 5},
      {EIO, "EIO", 5},              {0, "no error", 5},
  };
  for (const Case& given : cases) EXPECT_EQ(failureNumberOfErrno(given.error), given.number) << given.name;
}

TEST(ErrnoFailure, TheFailureCarriesNumberPlaceAndReason) {
  try {
    throwErrnoFailure(EMFILE, location::fileOpen, "open @C01.BAT");
    FAIL() << "nothing thrown";
  } catch (const DosFailure& failure) {
    EXPECT_EQ(failure.number(), 67);
    EXPECT_EQ(failure.where(), location::fileOpen);
    EXPECT_STREQ(failure.what(), "open @C01.BAT: Too many open files");
  }
}

}  // namespace
}  // namespace pickmate
