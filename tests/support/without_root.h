// Runs a stretch of a test with the rights of an ordinary user, so that a file's permissions
// count for it as they count for a player; a test run by an ordinary user runs as it is.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

namespace merro {

class WithoutRootWrites {
 public:
  WithoutRootWrites() {
    if (::geteuid() == 0) dropped_ = ::seteuid(65534) == 0;
  }
  ~WithoutRootWrites() {
    if (dropped_) {
      EXPECT_EQ(::seteuid(0), 0);
    }
  }
  WithoutRootWrites(const WithoutRootWrites&) = delete;
  WithoutRootWrites& operator=(const WithoutRootWrites&) = delete;

 private:
  bool dropped_ = false;
};

}  // namespace merro
