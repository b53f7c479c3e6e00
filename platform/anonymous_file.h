// A private file without a name: made in the system's temporary directory for one open handle
// and unlinked at once, so nothing is left behind however the program ends.
#pragma once

#include <optional>
#include <string>

#include "platform/files.h"

namespace merro {

// Opens a new empty file as `handle` of `files` and removes its name. Returns the system's
// description of the error when that fails.
Failure OpenAnonymousFile(FileTable& files, int handle);

}  // namespace merro
