// A writer run in a child process that kills itself with SIGKILL at a named step of its file
// replacement, for the tests that a killed write leaves every file the old one or the new one.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "platform/replace_file.h"

namespace merro {

// Every step a durable replacement passes, in order.
inline constexpr ReplaceStep kEveryReplaceStep[] = {ReplaceStep::Created, ReplaceStep::Written,
                                                    ReplaceStep::Synced, ReplaceStep::Renamed};

// Runs `write` in a child process, handing it the observer to install where the write takes
// one; the observer kills the child when the write reaches `killAt`. True when the child died
// of that kill, false when the write never reached the step or the child ended otherwise.
inline bool KilledAt(ReplaceStep killAt, const std::function<void(ReplaceObserver)>& write) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    write([killAt](ReplaceStep step) {
      if (step == killAt) ::kill(::getpid(), SIGKILL);
    });
    ::_exit(0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace merro
