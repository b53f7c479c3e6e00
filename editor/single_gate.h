// The single-gate check: a level may not be left, played, extended or saved while a gate colour
// occurs exactly once in it, since a block entering that gate would have nowhere to come out.
#pragma once

#include <optional>
#include <string>

#include "engine/level_grid.h"
#include "platform/ui.h"

namespace merro {

// The operation that ran the check; it picks the last sentence of the refusal.
enum class GateCheckFor { Next, Previous, GoTo, Play, InsertBefore, InsertAfter, Save, Check };

// The gate code (18 to 22) that occurs exactly once, the lowest such code first; nothing when
// every colour has no gate or two or more.
std::optional<int> SingleGateCode(const Grid& grid);

// The refusal's text: "Level " + `levelText` (the text of `level1`) + " has only one " + the
// colour name + the operation's wording.
std::string SingleGateMessage(const std::string& levelText, int gateCode, GateCheckFor operation);

// Runs the check; on a single gate shows the refusal (critical, "Single gates") and returns the
// gate code found alone, which the editor keeps as its single-gate colour.
std::optional<int> CheckSingleGates(Ui& ui, const Grid& grid, const std::string& levelText,
                                    GateCheckFor operation);

}  // namespace merro
