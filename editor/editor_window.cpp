// The Level Editor window's initial texts and states.
#include "editor/editor_window.h"

#include "editor/author_messages.h"
#include "editor/editor_messages.h"
#include "editor/level_check_messages.h"

namespace merro {

// Puts the window back to its starting state: first the form, then its controls from one table of
// control and caption pairs, and last the two buttons that need an edit before they can be used.
// The constructor runs it as well, so a new object and a reset one start alike. TakeFocus and
// onEvent are left as they are.
void Editor::Reset() {
  namespace t = editor_text;
  form.SetCaption(t::kEditorInitialCaption);
  form.Resize(kWidth, kHeight);
  form.SetEnabled(true);
  form.SetVisible(false);
  // The table holds pointers because the controls are changed in place. A control added to the
  // window needs a row here, or it keeps its last caption and state through a reset.
  const std::pair<Control*, const char*> captions[] = {
      {&Frame1, t::kGameControl},
      {&Label1, t::kPasswordLabel},
      {&PassW, ""},
      {&total, t::kCountPrefix},
      {&Savee, t::kSave},
      {&Save_As, t::kSaveAs},
      {&clos, t::kClose},
      {&Frame2, t::kLevelControl},
      {&Label2, t::kLevelLabel},
      {&level1, ""},
      {&Go1, t::kGo},
      {&Label3, t::kPassCodeLabel},
      {&PassC, ""},
      {&Label4, t::kSizeLabel},
      {&Xsize, t::kInitialColumns},
      {&Label5, t::kColumnsLabel},
      {&Ysize, t::kInitialRows},
      {&Label6, t::kRowsLabel},
      {&Label7, t::kTimeLabel},
      {&Time1, t::kInitialTime},
      {&Label8, t::kMinutesLabel},
      {&apply, t::kApplySize},
      {&play, t::kPlay},
      {&Random, t::kRandom},
      {&Clearrb, t::kClear},
      {&Delt, t::kDelete},
      {&InsertB, t::kInsertBefore},
      {&InsertA, t::kInsertAfter},
      {&Prev, t::kPrevious},
      {&Nextt, t::kNext},
      {&Check, level_check_text::kCheck},
      {&Undo, author_text::kUndo},
      {&Redo, author_text::kRedo},
      {&Generate, author_text::kGenerate},
      {&MirrorX, author_text::kMirrorLeftRight},
      {&MirrorY, author_text::kMirrorTopBottom},
      {&Turn, author_text::kQuarterTurn},
      {&Grid, author_text::kGrid},
      {&Cell, ""},
  };
  // This loop enables every control in the table, so it has to run before Undo and Redo are
  // disabled below.
  for (const auto& [control, caption] : captions) {
    control->SetCaption(caption);
    control->SetEnabled(true);
    control->SetVisible(true);
  }
  // Nothing to take back before the first edit.
  Undo.SetEnabled(false);
  Redo.SetEnabled(false);
}

}  // namespace merro
