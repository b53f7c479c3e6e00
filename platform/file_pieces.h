// Whole-file writes that never leave a damaged file: a new file built from pieces of another, and
// a copy that replaces its target in one step.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace merro {

// One piece of a file being built: `count` bytes of the source from its 1-based position `from`,
// or, when `count` is 0, the given bytes.
struct FilePiece {
  int64_t from = 1;
  int64_t count = 0;
  std::span<const uint8_t> bytes;
};

// Creates `target` anew (a leftover of that name is deleted first) and writes the pieces into it
// one after the other. The source's holes stay holes, so a sparse game costs what its data
// costs. On failure `target` is deleted and the system's description of the error returned.
std::optional<std::string> WriteFileFromPieces(const std::string& source, const std::string& target,
                                               const std::vector<FilePiece>& pieces);

// Puts the file `from` in the place of `target` in one step, so that the name `target` always
// names the old file or the new one, and deletes the old one. (The two are exchanged and the
// old one deleted under the name `from`: a plain rename over an existing file makes ext4 write
// the whole new file out first, which for a large sparse working copy costs seconds.)
std::optional<std::string> MoveOver(const std::string& from, const std::string& target);

// Copies `source` over `target`: the copy is written beside the target under a passing name,
// given the target's permissions (a new file gets the usual ones), flushed to the disk and
// renamed over the target. A target that is a link is followed, so the link stays. After any
// failure the target is as it was and the system's description of the error is returned.
std::optional<std::string> ReplaceFileWithCopy(const std::string& source,
                                               const std::string& target);

}  // namespace merro
