// Questions, confirmations, messages and the numbered alerts.
#include <gtk/gtk.h>

#include "engine/NewGame.h"
#include "shell/Players.h"
#include "shell/SoundCache.h"
#include "shell/WindowOperations.h"
#include "shell/dialogs/DialogKit.h"

// ShowPendingAlert reads this number but never resets it, so the same alert shows again on every
// call until some caller sets it back to 0.
int16_t gPendingAlertID = 0;

namespace {

enum : int32_t {
  kAlertTitleString = 9724,
  // Alert n reads its message from string kFirstAlertString + n: alert 5 shows string 1005.
  kFirstAlertString = 1000,
  kQuestionSound = 10000,
  kQuestionSoundCount = 2,
  kAlertSound = 14500,
};

// Steps shared by the question and the message: a fixed-size dialog that
// Escape closes, with the icon (when given) left of a column that holds the
// message.  Answers the column.
GtkWidget* BuildMessageDialog(GtkWidget* dialog, int32_t icon, const char* message, gboolean columnExpands) {
  // Key releases go to the kit's handler, so Escape ends the run as the close box does.
  gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
  gtk_widget_add_events(dialog, GDK_KEY_RELEASE_MASK);
  g_signal_connect(dialog, "key_release_event", G_CALLBACK(DialogKeyRelease), nullptr);

  GtkWidget* column;
  // With an icon, the column sits in a row beside the picture, and the row carries the 10-pixel
  // spacing. Without one, the column goes straight into the dialog and spaces its own children by
  // 10. The question passes columnExpands FALSE and the message TRUE, so only the message's column
  // takes the row's spare width.
  if (icon != 0) {
    GtkWidget* row = gtk_hbox_new(FALSE, 10);
    gtk_container_add(GTK_CONTAINER(dialog), row);
    gtk_widget_show(row);
    gtk_box_pack_start(GTK_BOX(row), CreatePixmapWidget(nullptr, icon), FALSE, FALSE, 0);
    column = gtk_vbox_new(FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), column, columnExpands, TRUE, 10);
  } else {
    column = gtk_vbox_new(FALSE, 10);
    gtk_container_add(GTK_CONTAINER(dialog), column);
  }
  gtk_widget_show(column);

  // A null message becomes an empty label instead of reaching gtk_label_new.
  GtkWidget* label = gtk_label_new(message ? message : "");
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  gtk_box_pack_start(GTK_BOX(column), label, TRUE, FALSE, 0);
  gtk_widget_show(label);
  return column;
}

// Confirmations whose question only informs: the answer is always "stop".
bool OnlyInforms(int32_t number) { return number == 11100 || number == 11114; }

}  // namespace

// result starts at 0 and only OK's handler writes 1, so Cancel, Escape and the close box all
// answer 0. The buttons are packed after the label, below the message.
int ShowQuestionDialog(int32_t icon, const char* title, const char* message) {
  GtkWidget* dialog = CreateDialogWindow(title);
  GtkWidget* column = BuildMessageDialog(dialog, icon, message, FALSE);
  int result = 0;
  gtk_box_pack_start(GTK_BOX(column), CreateOkCancelButtons(dialog, &result), FALSE, FALSE, 10);
  // RunModalDialog returns only when the dialog has ended, so result is final here; EndModalDialog
  // then destroys the dialog before the answer is returned.
  EndModalDialog(dialog, RunModalDialog(dialog));
  return result;
}

void ShowMessageDialog(int32_t icon, const char* title, const char* message) {
  SetNormalCursor();
  GtkWidget* dialog = CreateDialogWindow(title);
  GtkWidget* column = BuildMessageDialog(dialog, icon, message, TRUE);

  GtkWidget* box = gtk_hbutton_box_new();
  gtk_box_pack_start(GTK_BOX(column), box, FALSE, FALSE, 10);
  gtk_widget_show(box);
  GtkWidget* ok = gtk_button_new_with_label(StringText(kOkString));
  gtk_widget_set_size_request(ok, 50, 25);
  gtk_box_pack_start(GTK_BOX(box), ok, FALSE, FALSE, 5);
  GTK_WIDGET_SET_FLAGS(ok, GTK_CAN_DEFAULT | GTK_CAN_FOCUS);
  // The Cancel handler is enough here: it ends the run, and with null data there is no result to
  // write.
  g_signal_connect(ok, "clicked", G_CALLBACK(DialogCancelClicked), nullptr);
  gtk_widget_show(ok);
  gtk_window_set_focus(GTK_WINDOW(dialog), ok);

  EndModalDialog(dialog, RunModalDialog(dialog));
}

void ShowAlert(int16_t n) { ShowAlertMessage(StringText(kFirstAlertString + n)); }

void ShowAlertMessage(const char* message) {
  // The alert sound is asked for before the display check, so it plays even when the text only
  // goes to the log.
  if (gEventSoundsOn) PlaySound(kAlertSound);
  // Without a display (the tools, headless runs) there is nothing to show
  // the alert on: its text goes to the log instead.
  if (!gdk_display_get_default()) {
    g_message("%s", message);
    return;
  }
  ShowMessageDialog(kAlertIcon, StringText(kAlertTitleString), message);
}

void ShowPendingAlert() {
  if (gPendingAlertID != 0) ShowAlert(gPendingAlertID);
}

// The icon and the default title 11103 are written before the switch, even for numbers it rejects;
// *message is written only by the cases. For example, 11106 answers title 11103, message 11105 and
// the info icon (it lies in 11100-11122). 11000 answers title 9710, message 9711 and the
// confirmation icon.
bool ConfirmationStrings(int32_t number, int32_t* title, int32_t* message, int32_t* icon) {
  *icon = number >= 11100 && number <= 11122 ? kInfoIcon : kConfirmIcon;
  *title = 11103;
  switch (number) {
    case 11000: *title = 9710; *message = 9711; return true;
    case 11002: *title = 9722; *message = 9723; return true;
    case 11004: *title = 9712; *message = 9713; return true;
    case 11005: *title = 9714; *message = 9715; return true;
    case 11100: *title = 11100; *message = 11101; return true;
    case 11114: *title = 11100; *message = 11102; return true;
    case 11105: *message = 11108; return true;
    case 11106:
    case 11115: *message = 11105; return true;
    case 11107:
    case 11111:
    case 11112: *message = 11106; return true;
    case 11113: *message = 11109; return true;
    case 11118: *message = 11110; return true;
    case 11101: case 11102: case 11103: case 11104:
    case 11108: case 11109: case 11110:
    case 11116: case 11117:
    case 11119: case 11120: case 11121: case 11122: *message = 11104; return true;
    default: return false;
  }
}

int ConfirmAction(int32_t number, int16_t playSound) {
  // Number 0 goes ahead at once, with no cursor change, sound or dialog.
  if (number == 0) return 1;
  SetNormalCursor();
  if (playSound == 1 && gEventSoundsOn) PlaySound(RandomSoundID(kQuestionSound, kQuestionSoundCount));
  // For a rejected number only message keeps its starting 0, since the title and icon are always
  // written.
  int32_t title = 0, message = 0, icon = kConfirmIcon;
  // A number without a confirmation asks with empty texts, as an unknown
  // question would; nothing in the program asks one.
  ConfirmationStrings(number, &title, &message, &icon);
  const int answer = ShowQuestionDialog(icon, StringText(title), StringText(message));
  // For 11100 and 11114 the dialog still shows, but its answer is dropped and the caller is told
  // to stop.
  return OnlyInforms(number) ? 0 : answer;
}
