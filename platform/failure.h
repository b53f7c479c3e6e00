// The result of every operation that can fail with a message: empty when it succeeded, else the
// message (the system's reason, usually after the file it concerns). It is [[nodiscard]], so a
// caller that drops a failure does not build; a failure that is of no account is dropped with
// Ignore(), which says so where it happens.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace merro {

class [[nodiscard]] Failure : public std::optional<std::string> {
 public:
  using std::optional<std::string>::optional;
  Failure() = default;
  Failure(std::optional<std::string> message) : optional(std::move(message)) {}

  bool Failed() const { return has_value(); }
  // Drops the result on purpose: the caller goes on the same way whether it failed or not.
  void Ignore() const {}
};

// The failure of a system call on `path`: "PATH: reason" for the error number `error`.
Failure SystemFailure(const std::string& path, int error);
// The system's own description of an error number.
std::string SystemReason(int error);

}  // namespace merro
