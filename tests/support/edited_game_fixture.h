// A program on the scripted platform editing a game of levels built in code, with a logging file
// selected beside it: for the clipboard's commands, the shifting of logs and the logs that
// follow level edits.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/level_editor.h"
#include "game/game_file.h"
#include "game/open_game.h"
#include "game/pass_code.h"
#include "game/password_dialog.h"
#include "logging/logging_file.h"
#include "support/file_faults.h"
#include "support/logging_fixture.h"
#include "support/program_fixture.h"

namespace merro {

// A walled level of `columns` x `rows` whose inside is `fill`.
inline std::vector<std::vector<int>> WalledLevel(int columns, int rows, int fill = 0) {
  std::vector<std::vector<int>> cells(rows, std::vector<int>(columns, fill));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      if (r == 0 || c == 0 || r == rows - 1 || c == columns - 1) cells[r][c] = 7;
  return cells;
}

inline Grid GridOf(const std::vector<std::vector<int>>& cells) {
  Grid grid(static_cast<int>(cells[0].size()), static_cast<int>(cells.size()));
  for (int r = 0; r < grid.Height(); ++r)
    for (int c = 0; c < grid.Width(); ++c) grid.Set(c, r, cells[r][c]);
  return grid;
}

class EditedGameTest : public ProgramTest {
 protected:
  static constexpr char kPassword[] = "Secret12";

  // Writes the levels as "game.zot", opens it and enters the Level Editor on level 1.
  void EditGameOf(const std::vector<std::vector<std::vector<int>>>& levels) {
    std::vector<std::vector<uint8_t>> records;
    for (const auto& level : levels) records.push_back(LevelRecord(level, 8));
    const std::string path = dir.Write("game.zot", GameBytes(records));
    WritePassword(path, kPassword);
    ui.openFiles.push_back(path);
    OpenGame(p());
    ASSERT_TRUE(p().game.GameOpen);
    ui.dialogScripts["Form1"].push_back([](DialogModel& model) {
      auto& dialog = dynamic_cast<PasswordDialog&>(model);
      dialog.Text1.SetCaption(kPassword);
      dialog.onOk();
    });
    ASSERT_TRUE(p().RunCommand("editt"));
    ASSERT_TRUE(p().game.EditorOpen);
  }

  // Writes `text` as "moves.log" and selects it, with Auto Update Logs checked or not.
  void SelectLog(const std::string& text, bool autoUpdate = true) {
    logPath = dir.WriteText("moves.log", text);
    ASSERT_EQ(OpenLoggingFile(p().files, p().logging, logPath), std::nullopt);
    p().mero.Item(MenuId::Auto_Update).SetChecked(autoUpdate);
  }
  // The logging file as it stands, read through its reading handle (it may have no directory
  // entry any more).
  std::string LogFile() {
    std::string text(static_cast<size_t>(LogLength(p().files)), '\0');
    p().files.Read(kLogHandle, 1,
                   std::span<uint8_t>(reinterpret_cast<uint8_t*>(text.data()), text.size()));
    return text;
  }
  // Selects a logging file in a directory that then goes away: no temporary file can be made
  // beside it, while the open file stays readable and writable.
  // The logging file's directory takes no new file from here to the end of the test (the
  // permission checks count for root too).
  void SelectLogWithoutTempFiles(const std::string& text) {
    TearDown();
    std::filesystem::create_directory(dir.File("shut"));
    logPath = dir.WriteText("shut/moves.log", text);
    ASSERT_EQ(OpenLoggingFile(p().files, p().logging, logPath), std::nullopt);
    p().mero.Item(MenuId::Auto_Update).SetChecked(true);
    shut_ = std::make_unique<ScopedReadOnlyDirectory>(dir.File("shut"));
    asUser_ = std::make_unique<ScopedPermissionChecks>();
  }
  void TearDown() override {
    asUser_.reset();
    shut_.reset();
  }

  void Press(EditorEvent event) { p().editor.window.Forward(event); }
  // Shows level n of the editor, stepping from level 1.
  void ShowLevel(int n) {
    while (p().editor.levelShown < n) Press(EditorEvent::Nextt);
    ASSERT_EQ(p().editor.levelShown, n);
  }

  // The records of the working copy behind its header.
  std::vector<std::vector<uint8_t>> WorkingRecords() const {
    const std::vector<uint8_t> bytes = dir.Read("T~$emp0.zot");
    std::vector<std::vector<uint8_t>> records;
    size_t at = 8;
    while (at + 2 <= bytes.size()) {
      const size_t size = size_t{bytes[at]} * bytes[at + 1] + 5;
      records.emplace_back(bytes.begin() + static_cast<long>(at),
                           bytes.begin() + static_cast<long>(std::min(at + size, bytes.size())));
      at += size;
    }
    return records;
  }

  std::string logPath;

 private:
  std::unique_ptr<ScopedReadOnlyDirectory> shut_;
  std::unique_ptr<ScopedPermissionChecks> asUser_;
};

}  // namespace merro
