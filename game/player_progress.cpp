// The player's progress: the progress file's text, where it is kept, and a solve recorded.
#include "game/player_progress.h"

#include <algorithm>

#include "platform/data_dir.h"
#include "platform/number_text.h"
#include "platform/replace_file.h"

namespace merro {

namespace {

// Keeps the best results for the open game in a text file tied to the checksums of its level
// records. LoadPlayerProgress fills the checksums, notes, file name and bests; RecordSolve relies
// on these, updating the bests in memory and then writing them all out. The writer and the reader
// must agree on the header and the seven-word level line.
constexpr std::string_view kHeader = "merrozot progress 1";
constexpr int64_t kMaxProgressBytes = int64_t{16} << 20;

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Two spaces in a row give an empty word, which upsets the word count and so gets the line dropped
// by ReadProgress. The words point into `line` and live no longer than its text.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const size_t space = line.find(' ');
    words.push_back(line.substr(0, space));
    if (space == std::string_view::npos) break;
    line.remove_prefix(space + 1);
  }
  return words;
}

}  // namespace

std::string WriteProgress(const std::map<int, LevelBest>& bests,
                          const std::vector<uint64_t>& checksums) {
  std::string text = std::string(kHeader) + "\n";
  for (const auto& [level, best] : bests) {
    // A level without a checksum cannot be written in a form that the reader would accept.
    if (level < 1 || static_cast<size_t>(level) > checksums.size()) continue;
    text += "level " + std::to_string(level) + " " +
            ChecksumText(checksums[static_cast<size_t>(level) - 1]) + " moves " +
            std::to_string(best.moves) + " seconds " + std::to_string(best.seconds) + "\n";
  }
  return text;
}

std::map<int, LevelBest> ReadProgress(std::string_view text,
                                      const std::vector<uint64_t>& checksums) {
  std::map<int, LevelBest> bests;
  const size_t firstEnd = text.find('\n');
  // Without a complete, matching first line nothing is read; after it, a bad line costs only
  // itself.
  if (firstEnd == std::string_view::npos || text.substr(0, firstEnd) != kHeader) return bests;
  text.remove_prefix(firstEnd + 1);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) break;  // a last line cut short
    const std::vector<std::string_view> w = Words(text.substr(0, end));
    text.remove_prefix(end + 1);
    if (w.size() != 7 || w[0] != "level" || w[3] != "moves" || w[5] != "seconds") continue;
    const std::optional<int> level = ParseInt(w[1]);
    const std::optional<int> moves = ParseInt(w[4]);
    const std::optional<int> seconds = ParseInt(w[6]);
    if (!level || !moves || !seconds || *level < 1 || *moves < 0 || *seconds < 0) continue;
    if (static_cast<size_t>(*level) > checksums.size()) continue;
    // A result counts only while the level's record is the one it was made on.
    if (w[2] != ChecksumText(checksums[static_cast<size_t>(*level) - 1])) continue;
    // If a level appears twice, the later line wins.
    bests[*level] = {*moves, *seconds};
  }
  return bests;
}

// The name depends on the checksums and their order, not on the game's path, so a renamed game
// keeps its progress while a changed level leads to another file. `dir` must end with its
// separator, as none is added.
std::string ProgressFileIn(const std::string& dir, const std::vector<uint64_t>& checksums) {
  uint64_t hash = kChecksumStart;
  for (uint64_t sum : checksums)
    for (int i = 0; i < 8; ++i) hash = MixChecksum(hash, static_cast<uint8_t>(sum >> (8 * i)));
  return dir + "progress-" + ChecksumText(hash) + ".txt";
}

// The pointer refers into `notes`, so it must not be kept across another load.
const LevelNote* PlayerProgress::NoteOf(int level) const {
  if (level < 1 || static_cast<size_t>(level) > notes.size()) return nullptr;
  const auto& note = notes[static_cast<size_t>(level) - 1];
  return note ? &*note : nullptr;
}

const LevelBest* PlayerProgress::BestOf(int level) const {
  auto it = bests.find(level);
  return it == bests.end() ? nullptr : &it->second;
}

// With 1, 2 and 4 solved this gives 3. With every level of a five-level game solved it gives 6,
// which is no level, so callers must check the range.
int PlayerProgress::FirstUnsolved() const {
  int level = 1;
  while (bests.count(level)) ++level;
  return level;
}

void LoadPlayerProgress(PlayerProgress& progress, const FileTable& files, int handle,
                        const std::string& gamePath) {
  progress.checksums = LevelChecksums(files, handle);
  progress.notes = LoadLevelNotes(progress.checksums, gamePath);
  // Cleared before the early return, so that the previous game's results and file name cannot
  // carry over. With no directory, the empty file name makes RecordSolve keep results in memory
  // only.
  progress.bests.clear();
  progress.file.clear();
  if (progress.dir.empty()) return;
  progress.file = ProgressFileIn(progress.dir, progress.checksums);
  // A missing, unreadable or damaged file is no progress yet.
  if (auto text = ReadSmallFile(progress.file, kMaxProgressBytes))
    progress.bests = ReadProgress(*text, progress.checksums);
}

bool RecordSolve(PlayerProgress& progress, int level, int moves, int seconds) {
  const auto it = progress.bests.find(level);
  // Worked out before the entry is changed below. A first solve, or one that is only faster, does
  // not count as beaten.
  const bool beaten = it != progress.bests.end() && moves < it->second.moves;
  if (it == progress.bests.end()) {
    progress.bests[level] = {moves, seconds};
  } else {
    // Moves and seconds are lowered independently: 40 moves in 90 seconds, then 35 in 120, leaves
    // 35 and 90, a pair that no single solve achieved.
    it->second.moves = std::min(it->second.moves, moves);
    it->second.seconds = std::min(it->second.seconds, seconds);
  }
  if (!progress.file.empty() && MakeDirectories(DirectoryOf(progress.file))) {
    // The file is replaced whole or not at all; a failure loses this solve's record only.
    ReplaceFile(progress.file, WriteProgress(progress.bests, progress.checksums)).Ignore();
  }
  return beaten;
}

}  // namespace merro
