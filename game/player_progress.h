// What the player has done in a game, kept between runs: the best moves and time of each solved
// level, in a small text file per game in the user's data directory, keyed by the game's content.
// Also the level names and notes of the game's side file, and the counting of one level's run.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level_notes.h"

namespace merro {

struct LevelBest {
  int moves = 0;
  int seconds = 0;
  bool operator==(const LevelBest&) const = default;
};

// The progress file's text for these bests of a game with these record checksums. Each entry
// carries its level's checksum too, so a level is known again only in the same form.
std::string WriteProgress(const std::map<int, LevelBest>& bests,
                          const std::vector<uint64_t>& checksums);
// The bests of a progress file's text for the game with these checksums; empty for a text that
// is no progress file; an entry that cannot be read or whose level changed is left out.
std::map<int, LevelBest> ReadProgress(std::string_view text,
                                      const std::vector<uint64_t>& checksums);

// The file of a game's progress in `dir` (ending in "/"): "progress-" and a hash of every
// record of the game, so that two copies of one game share it and an edited game starts anew.
std::string ProgressFileIn(const std::string& dir, const std::vector<uint64_t>& checksums);

// The open game's notes and progress.
struct PlayerProgress {
  // Where progress files are kept ("$XDG_DATA_HOME/merrozot/"); empty: nothing is remembered.
  std::string dir;

  std::vector<uint64_t> checksums;              // of each level of the open game
  std::vector<std::optional<LevelNote>> notes;  // from the side file, where it matches
  std::map<int, LevelBest> bests;               // by level number
  std::string file;                             // where the bests are kept; empty: nowhere

  // The level run being counted: the play time, without the time spent paused.
  uint32_t runStartTick = 0;
  uint32_t pausedTick = 0;
  uint32_t pausedMilliseconds = 0;
  bool runPaused = false;
  // A move of this run came from a log: its solution is not the player's.
  bool runReplayed = false;

  const LevelNote* NoteOf(int level) const;
  const LevelBest* BestOf(int level) const;
  // The level the Levels dialog starts at for a level that is not solved: the first one not
  // solved (levels past it stay locked).
  int FirstUnsolved() const;
};

// Takes the side file and the progress file of the game open on `handle` at `gamePath`.
void LoadPlayerProgress(PlayerProgress& progress, const FileTable& files, int handle,
                        const std::string& gamePath);

// Keeps a solve of `level` in `moves` moves and `seconds` seconds: the bests improve and the
// file is replaced as a whole. True when the moves beat an earlier best. A file that cannot be
// written is left as it was; the game plays on.
bool RecordSolve(PlayerProgress& progress, int level, int moves, int seconds);

}  // namespace merro
