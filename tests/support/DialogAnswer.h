// Answers the program's modal dialogs from inside their nested main loop, as
// a player would: a click on a button, the Escape key or the close box.
#pragma once

#include <gtk/gtk.h>

#include <functional>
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

// Arms a watcher on the main loop: the next dialog that takes the grab is
// handed to act, which reads and changes it and then closes it (with
// ClickButton or AnswerDialog).  The watcher gives up after about ten
// seconds.
void OnNextDialog(std::function<void(GtkWidget*)> act);

// Answers the dialog now, as AnswerNextDialog does.
void AnswerDialog(GtkWidget* dialog, Answer answer);

// Clicks the button labelled label in dialog; false when there is none.
bool ClickButton(GtkWidget* dialog, const std::string& label);

}  // namespace qeltest
