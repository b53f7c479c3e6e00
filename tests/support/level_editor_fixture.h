// A program on the scripted platform with a game to edit: opening it, entering the Level Editor
// through Edit or Create New, pressing the editor's buttons and reading the working copy.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/level_editor.h"
#include "game/game_file.h"
#include "game/open_game.h"
#include "game/pass_code.h"
#include "game/password_dialog.h"
#include "support/program_fixture.h"

namespace merro {

class LevelEditorTest : public ProgramTest {
 protected:
  static constexpr char kPassword[] = "Secret12";

  // Writes `records` as "game.zot" with `password` scrambled into its header and opens it.
  std::string OpenGameOf(const std::vector<std::vector<uint8_t>>& records,
                         const std::string& password = kPassword) {
    const std::string path = dir.Write("game.zot", GameBytes(records));
    WritePassword(path, password);
    ui.openFiles.push_back(path);
    OpenGame(p());
    EXPECT_TRUE(p().game.GameOpen);
    return path;
  }

  // Answers the coming password question with `typed` (OK).
  void TypePassword(const std::string& typed) {
    ui.dialogScripts["Form1"].push_back([typed](DialogModel& model) {
      auto& dialog = dynamic_cast<PasswordDialog&>(model);
      dialog.Text1.SetCaption(typed);
      dialog.onOk();
    });
  }

  // Edit with the right password.
  void EditOpenGame() {
    TypePassword(kPassword);
    ASSERT_TRUE(p().RunCommand("editt"));
    ASSERT_TRUE(p().game.EditorOpen);
  }

  void Press(EditorEvent event) { p().editor.window.Forward(event); }
  // Types `text` into a box of the editor (the view copies it and tells the key).
  void Type(Control& box, const std::string& text, std::optional<EditorEvent> key = {}) {
    box.SetCaption(text);
    if (key) Press(*key);
  }

  Editor& w() { return p().editor.window; }
  std::vector<uint8_t> WorkingCopy() const { return dir.Read("T~$emp0.zot"); }
  bool WorkingCopyExists() const { return std::filesystem::exists(dir.File("T~$emp0.zot")); }

  // The records of the working copy behind its header, one by one.
  std::vector<std::vector<uint8_t>> WorkingRecords() const {
    const std::vector<uint8_t> bytes = WorkingCopy();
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
};

}  // namespace merro
