// The pause of a running level around a modal dialog, as the commands that show one see it.
#pragma once

namespace merro {

// The game flow's state implements it with SuspendForDialog (game/level_run.h): a command that
// shows a dialog takes this rather than the whole game flow it pauses.
class DialogPause {
 public:
  // Called in pairs around a modal dialog: the first call pauses a running level, the second
  // resumes it.
  virtual void SuspendForDialog() = 0;

 protected:
  ~DialogPause() = default;
};

}  // namespace merro
