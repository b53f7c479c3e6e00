// The single-gate check and the wordings of its refusal.
#include "editor/single_gate.h"

#include <array>

#include "editor/editor_messages.h"

namespace merro {

namespace {

// Finds a gate colour that occurs exactly once in a grid and tells the user why the operation is
// refused. CheckSingleGates runs the search, builds the message with the ending for the operation,
// and hands the code back so that the caller can stop.
const char* WordingOf(GateCheckFor operation) {
  switch (operation) {
    case GateCheckFor::Next:
      return editor_text::kGateNext;
    case GateCheckFor::Previous:
      return editor_text::kGatePrevious;
    case GateCheckFor::GoTo:
      return editor_text::kGateGoTo;
    case GateCheckFor::Play:
      return editor_text::kGatePlay;
    case GateCheckFor::InsertBefore:
      return editor_text::kGateInsertBefore;
    case GateCheckFor::InsertAfter:
      return editor_text::kGateInsertAfter;
    case GateCheckFor::Save:
      return editor_text::kGateSave;
    case GateCheckFor::Check:
      return editor_text::kGateCheck;
  }
  // Reached only by a value outside the enumerators above.
  return "";
}

}  // namespace

// Counts per colour, then scans upwards: gates 18, 18, 20 and 21 give counts 2, 0, 1, 1, 0, and
// the result is 20.
std::optional<int> SingleGateCode(const Grid& grid) {
  std::array<int, kColours> counts{};
  for (int16_t cell : grid.Cells())
    if (IsGate(cell)) ++counts[cell - code::kFirstGate];
  for (int k = 0; k < kColours; ++k)
    if (counts[k] == 1) return code::kFirstGate + k;
  return std::nullopt;
}

// gateCode must be a gate code, since its distance from kFirstGate indexes the colour names.
std::string SingleGateMessage(const std::string& levelText, int gateCode, GateCheckFor operation) {
  return std::string(editor_text::kSingleGateLevel) + levelText +
         editor_text::kSingleGateHasOnlyOne +
         editor_text::kGateColourNames[gateCode - code::kFirstGate] + editor_text::kGateRule +
         WordingOf(operation);
}

// A returned value means refusal, as in SaveGame. One message appears even when several colours
// are single.
std::optional<int> CheckSingleGates(Ui& ui, const Grid& grid, const std::string& levelText,
                                    GateCheckFor operation) {
  const std::optional<int> single = SingleGateCode(grid);
  if (single)
    ui.MessageBox(SingleGateMessage(levelText, *single, operation), Buttons::Ok, Icon::Critical,
                  editor_text::kSingleGateTitle);
  return single;
}

}  // namespace merro
