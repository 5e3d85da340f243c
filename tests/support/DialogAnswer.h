// Answers the program's modal dialogs from inside their nested main loop, as
// a player would: a click on a button, the Escape key or the close box.
#pragma once

#include <string>
#include <vector>

namespace qeltest {

enum class Answer { kOk, kCancel, kEscape, kCloseBox };

// What the answered dialog showed.
struct SeenDialog {
  bool shown = false;
  std::string title;
  std::vector<std::string> texts;  // every label, in widget order
};

// Arms a watcher on the main loop: the next dialog that takes the grab is
// read into *seen (when not null) and answered.  Button answers click the
// button whose label is the given text (OK: string 100, Cancel: string 101).
// The watcher gives up after a few seconds.
void AnswerNextDialog(Answer answer, SeenDialog* seen = nullptr);

}  // namespace qeltest
