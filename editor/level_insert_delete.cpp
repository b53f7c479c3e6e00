// Inserting and deleting levels: the checks and questions, then the working copy rebuilt through
// the scratch file, committed before anything else changes.
#include "editor/level_insert_delete.h"

#include "editor/editor_messages.h"
#include "editor/level_properties.h"
#include "editor/single_gate.h"
#include "game/game_file.h"

namespace merro {

// The level on show is checked before any write, and `place`, `level` and the logs change only
// once the rebuild has succeeded.
EditOutcome InsertLevel(Ui& ui, WorkingCopyFiles& copy, InsertSide side, EditorPosition& place,
                        Level& level, uint8_t TimeByte, const std::string& xsizeText,
                        const std::string& ysizeText, LevelLogs* logs) {
  if (place.count >= kMaxEditorLevels) {
    ui.MessageBox(editor_text::kMaximumLevels, Buttons::Ok, Icon::Exclamation,
                  editor_text::kMaximumLevelsTitle);
    return EditOutcome::Refused;
  }
  const GateCheckFor wording =
      side == InsertSide::Before ? GateCheckFor::InsertBefore : GateCheckFor::InsertAfter;
  if (CheckSingleGates(ui, level.grid, std::to_string(place.number), wording))
    return EditOutcome::Refused;
  const std::optional<LevelSize> size = CheckSize(ui, xsizeText, ysizeText);
  if (!size) return EditOutcome::Refused;

  BusyPointer busy(ui);
  const Grid added = NewLevelGrid(*size);
  // A current record of 60 bytes at position 100 gives 100 for Before and 160 for After.
  const int64_t at = side == InsertSide::Before
                         ? place.LevelPos
                         : place.LevelPos + RecordSizeAt(copy.files, place.LevelPos);
  std::vector<uint8_t> record = EncodeLevelRecord(added, TimeByte);
  // The 0 is the number of old bytes replaced, so no existing record is overwritten.
  if (!RebuildWorkingCopy(ui, copy, at, 0, record)) return EditOutcome::Failed;

  level.grid = added;
  level.gates = GatesOf(added);
  level.record = std::move(record);
  place.LevelPos = at;
  if (side == InsertSide::After) ++place.number;
  ++place.count;
  // `place.number` is already the new level's. Inserting before or after level 3 makes it 3 or 4,
  // and the logs from that number on move up by one.
  if (logs) logs->RenumberLogs(place.number, +1);
  return EditOutcome::Done;
}

EditOutcome DeleteLevel(Ui& ui, WorkingCopyFiles& copy, EditorPosition& place, Level& level,
                        uint8_t& TimeByte, LevelLogs* logs) {
  // Asked before the commit, while the record to delete is still in place; the answer decides
  // below which level becomes current.
  const bool hadNext = HasNextLevel(copy.files, place.LevelPos);
  if (!HasPreviousLevel(place.LevelPos) && !hadNext) {
    ui.MessageBox(editor_text::kOnlyLevel, Buttons::Ok, Icon::Exclamation,
                  editor_text::kOnlyLevelTitle);
    return EditOutcome::Refused;
  }
  const std::string question = std::string(editor_text::kConfirmDelete) +
                               (logs ? editor_text::kConfirmDeleteLogs : "") +
                               editor_text::kConfirmDeleteEnd;
  if (ui.MessageBox(question, Buttons::YesNo, Icon::Question, editor_text::kProgramTitle) !=
      Answer::Yes)
    return EditOutcome::Refused;

  BusyPointer busy(ui);
  // The new working copy is built before the logs are touched, so that a disk that cannot
  // take it leaves both the level and its logs as they were.
  ScratchBuild build(copy, place.LevelPos, RecordSizeAt(copy.files, place.LevelPos), {});
  if (build.Error()) {
    ShowWorkingCopyFailure(ui, copy, *build.Error());
    return EditOutcome::Failed;
  }
  if (logs) {
    // The level's own logs must go first: shifting the later ones down would otherwise mix the
    // logs of level 4 with those of a deleted level 3. If the logs cannot be removed, a yes
    // deletes the level alone, with no renumbering.
    if (logs->DeleteLevelLogs(place.number)) {
      logs->RenumberLogs(place.number + 1, -1);
    } else if (ui.MessageBox(editor_text::kLogTempFailed, Buttons::YesNo, Icon::Question,
                             editor_text::kProgramTitle) != Answer::Yes) {
      return EditOutcome::Refused;
    }
  }
  if (auto error = build.Commit()) {
    ShowWorkingCopyFailure(ui, copy, *error);
    return EditOutcome::Failed;
  }

  // A following level has moved up to the same position and number, so only deleting the last one
  // steps back: deleting 2 of 5 stays at number 2, deleting 5 of 5 goes to 4.
  if (!hadNext) {
    place.LevelPos = PreviousRecordPos(copy.files, kGameHandle, place.LevelPos);
    --place.number;
  }
  --place.count;
  // Must come after the position is settled, as it reads the level that is now current.
  TimeByte = LoadLevel(copy.files, place.LevelPos, level);
  return EditOutcome::Done;
}

}  // namespace merro
