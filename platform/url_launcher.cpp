// Opening an address through xdg-open without waiting for the handler that it starts.
#include "platform/url_launcher.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>

namespace merro {

namespace {

// The status byte that the watcher writes when the opener could not be run at all.
constexpr uint8_t kNotRun = 127;

void WaitFor(pid_t pid) {
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// The opener runs two forks away, under a watcher that is no child of ours, so that neither
// leaves a zombie behind whenever it ends; the watcher reports the opener's exit status through
// the pipe.
[[noreturn]] void RunWatcher(int statusPipe, const char* const* argv) {
  const pid_t watcher = ::fork();
  if (watcher != 0) ::_exit(0);  // the intermediate child ends at once; the watcher is orphaned
  ::signal(SIGPIPE, SIG_IGN);
  const pid_t opener = ::fork();
  if (opener == 0) {
    ::close(statusPipe);
    const int nothing = ::open("/dev/null", O_RDONLY);
    if (nothing >= 0) ::dup2(nothing, STDIN_FILENO);
    ::execvp(argv[0], const_cast<char* const*>(argv));
    ::_exit(kNotRun);
  }
  uint8_t status = kNotRun;
  if (opener > 0) {
    int raw = 0;
    pid_t ended;
    do {
      ended = ::waitpid(opener, &raw, 0);
    } while (ended < 0 && errno == EINTR);
    if (ended == opener && WIFEXITED(raw))
      status = static_cast<uint8_t>(WEXITSTATUS(raw));
    else
      status = 255;
  }
  [[maybe_unused]] const ssize_t written = ::write(statusPipe, &status, 1);
  ::_exit(0);
}

}  // namespace

bool XdgUrlLauncher::Open(const std::string& url) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  const char* const argv[] = {opener_.c_str(), url.c_str(), nullptr};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (child == 0) {
    ::close(fds[0]);
    RunWatcher(fds[1], argv);
  }
  ::close(fds[1]);
  WaitFor(child);

  pollfd reader{fds[0], POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&reader, 1, static_cast<int>(patienceSeconds_ * 1000));
  } while (ready < 0 && errno == EINTR);
  bool started;
  if (ready == 0) {
    started = true;  // the opener waits for the handler it started
  } else {
    uint8_t status = kNotRun;
    ssize_t got;
    do {
      got = ::read(fds[0], &status, 1);
    } while (got < 0 && errno == EINTR);
    started = got == 1 && status == 0;
  }
  ::close(fds[0]);
  return started;
}

}  // namespace merro
