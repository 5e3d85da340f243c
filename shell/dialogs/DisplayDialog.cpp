/*
 * Builds and runs the display dialog. The left column's size menu resizes the main window at once
 * through WindowSizeActivated. The right column's cursor and check buttons only flip ints in a
 * DisplaySettings copy that ShowDisplayDialog takes from CurrentDisplaySettings. After the modal
 * run, OK hands that copy to ApplyDisplaySettings, which calls RepaintWholeTable when the score
 * box or card faces change. Cancel calls WindowSizeActivated again to go back to the size at
 * opening. Each resize stops the application tick, if it was running, while the buffers are
 * rebuilt, and starts it again afterwards.
 */
#include "shell/dialogs/DisplayDialog.h"

#include "engine/CGame.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/OffViews.h"
#include "engine/table/QELOffscreen.h"
#include "engine/table/TableOffViews.h"
#include "shell/AppTimer.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/QELWindow.h"
#include "shell/dialogs/DialogKit.h"

namespace {

enum : int32_t {
  kTitleString = 9725,
  kHandCursorString = 9726,
  kArrowCursorString = 9727,
  kAnimationString = 9728,
  kResultsString = 9729,
  kAutoPlayString = 9730,
  kScoreBoxString = 9731,
  kEventSoundsString = 9732,
  kDisplayOptionString = 9733,
  kWindowSizeString = 9735,
  // The hand button uses 3000, the arrow 3001, and the six check buttons 3002 to 3007 in the order
  // of the checks table.
  kFirstTooltip = 3000,  // 3000 + n for the n-th button of the dialog
  kCornerPicture = 23000,
  kHandCursorPicture = 32200,
  kArrowCursorPicture = 32201,
};

// The period at which WindowSizeActivated restarts the application tick.
enum : guint { kAppTickMs = 50 };

GtkWidget* MakeLeftColumn(GtkWidget* dialog) {
  GtkWidget* column = gtk_vbox_new(FALSE, 20);
  GtkWidget* picture = CreatePixmapWidget(dialog, kCornerPicture);
  gtk_misc_set_alignment(GTK_MISC(picture), 0.0, 0.0);
  gtk_misc_set_padding(GTK_MISC(picture), 30, 0);
  gtk_box_pack_start(GTK_BOX(column), picture, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column), gtk_label_new(StringText(kWindowSizeString)), FALSE, FALSE, 10);

  // Only the first sizes fit the screen: a width of 1024 offers five items, indexes 0 to 4, and
  // each item hands its index to WindowSizeActivated.
  const int offered = OfferedWindowSizes(gdk_screen_width());
  GtkWidget* menu = gtk_menu_new();
  for (int i = 0; i < offered; ++i) {
    GtkWidget* item = gtk_menu_item_new_with_label(kWindowSizes[i].label);
    g_signal_connect(item, "activate", G_CALLBACK(WindowSizeActivated), GINT_TO_POINTER(i));
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    gtk_widget_show(item);
  }
  GtkWidget* sizes = gtk_option_menu_new();
  gtk_option_menu_set_menu(GTK_OPTION_MENU(sizes), menu);
  // A size code beyond what the screen offers shows as the last offered item: code 6 with five
  // offered selects item 4.
  gtk_option_menu_set_history(GTK_OPTION_MENU(sizes), ShownWindowSizeItem(gWindowSize, offered));
  gtk_widget_set_name(sizes, kWindowSizeMenuName);
  gtk_box_pack_start(GTK_BOX(column), sizes, FALSE, FALSE, 0);
  gtk_widget_show_all(column);
  return column;
}

GtkWidget* MakeRightColumn(GtkWidget* dialog, GtkTooltips* tooltips, DisplaySettings* local) {
  GtkWidget* column = gtk_vbox_new(FALSE, 0);
  GtkWidget* row = gtk_hbox_new(FALSE, 10);
  GtkWidget* pictures = gtk_vbox_new(FALSE, 0);
  gtk_box_pack_start(GTK_BOX(pictures), CreatePixmapWidget(dialog, kHandCursorPicture), TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(pictures), CreatePixmapWidget(dialog, kArrowCursorPicture), TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(row), pictures, FALSE, FALSE, 0);

  GtkWidget* buttons = gtk_vbox_new(FALSE, 0);
  GtkWidget* hand = gtk_radio_button_new_with_label(nullptr, StringText(kHandCursorString));
  GtkWidget* arrow = gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(hand),
                                                                 StringText(kArrowCursorString));
  gtk_tooltips_set_tip(tooltips, hand, StringText(kFirstTooltip), nullptr);
  gtk_tooltips_set_tip(tooltips, arrow, StringText(kFirstTooltip + 1), nullptr);
  // The state is set before the handler is connected, so setting it does not flip the flag. Only
  // the hand button is connected: switching between the two radio buttons toggles hand once, and
  // each toggle flips handCursor.
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(local->handCursor ? hand : arrow), TRUE);
  g_signal_connect(hand, "toggled", G_CALLBACK(ToggleIntFlag), &local->handCursor);
  gtk_box_pack_start(GTK_BOX(buttons), hand, TRUE, TRUE, 0);
  gtk_widget_set_name(hand, kHandCursorButtonName);
  gtk_widget_set_name(arrow, kArrowCursorButtonName);
  gtk_box_pack_start(GTK_BOX(buttons), arrow, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(row), buttons, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(column), row, FALSE, FALSE, 0);
  gtk_widget_show_all(row);

  struct Check {
    int32_t label;
    int* setting;
    gboolean sensitive;
  };
  // The last three checks are built insensitive: they show their setting but cannot be changed
  // here, so their values pass through unchanged.
  const Check checks[] = {
      {kAnimationString, &local->animation, TRUE},      {kResultsString, &local->resultsDialog, TRUE},
      {kAutoPlayString, &local->autoPlay, TRUE},        {kScoreBoxString, &local->scoreBox, FALSE},
      {kEventSoundsString, &local->eventSounds, FALSE}, {kDisplayOptionString, &local->displayOption, FALSE},
  };
  int32_t tooltip = kFirstTooltip + 2;
  for (const Check& check : checks)
    MakeOptionCheck(check.label, tooltip++, column, tooltips, check.setting, check.sensitive);
  gtk_widget_show(column);
  return column;
}

}  // namespace

int OfferedWindowSizes(int screenWidth) {
  // For example, a width of 800 offers 3 sizes, 1280 offers 6, and 1600 or more offers all 7.
  if (screenWidth <= 800) return 3;
  if (screenWidth <= 1023) return 4;
  if (screenWidth <= 1279) return 5;
  if (screenWidth <= 1599) return 6;
  return 7;
}

int ShownWindowSizeItem(int16_t code, int offered) {
  // Codes are 1-based and items 0-based: code 3 with five offered is item 2, while code 0 becomes
  // item 4.
  return code >= kFirstWindowSize && code <= offered ? code - 1 : offered - 1;
}

// Any nonzero value becomes 0, not just 1.
void ToggleIntFlag(GtkWidget*, int* flag) { *flag = *flag == 0 ? 1 : 0; }

GtkWidget* MakeOptionCheck(int32_t label, int32_t tooltip, GtkWidget* box, GtkTooltips* tooltips, int* setting,
                           gboolean sensitive) {
  GtkWidget* button = gtk_check_button_new_with_label(StringText(label));
  gtk_box_pack_start(GTK_BOX(box), button, TRUE, TRUE, 0);
  gtk_tooltips_set_tip(tooltips, button, StringText(tooltip), nullptr);
  // The state is set before "toggled" is connected, so the initial value is not flipped.
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(button), *setting ? TRUE : FALSE);
  gtk_widget_set_sensitive(button, sensitive);
  g_signal_connect(button, "toggled", G_CALLBACK(ToggleIntFlag), setting);
  gtk_widget_show(button);
  return button;
}

gboolean WindowSizeActivated(GtkWidget*, gpointer data) {
  const int index = GPOINTER_TO_INT(data);
  // index + 1 is the size code. Choosing the current size, an index past the last size, or having
  // no main window returns without touching anything.
  if (index < 0 || index >= kLastWindowSize || index + 1 == gWindowSize || !gMainWindow) return TRUE;
  // The tick must not run over half-made buffers.
  const bool ticking = gAppTimer != 0;
  // The tick is restarted below only when it was running here; gAppTimer stays 0 in between.
  if (ticking) g_source_remove(gAppTimer);
  gAppTimer = 0;
  // The order matters. The window takes its new size first, then the off-screen views and the card
  // mask are rebuilt for it. Next the three buttons are moved, and a full redraw is flagged before
  // the whole frame is invalidated.
  gMainWindow->SetSize(kWindowSizes[index].width, kWindowSizes[index].height);
  HideToolbarButtons(gMainWindow);
  AllocateOffViews();
  MakeCardMaskRegion();
  gMainWindow->giveUpButton.Move();
  gMainWindow->newDealButton.Move();
  gMainWindow->helpButton.Move();
  gFullRedrawPending = 1;
  gMainWindow->InvalRect(gMainWindow->frame);
  if (ticking) gAppTimer = g_timeout_add(kAppTickMs, AppIdleTimer, nullptr);
  return TRUE;
}

DisplaySettings CurrentDisplaySettings() {
  DisplaySettings s;
  s.handCursor = gHandCursorOption;
  s.animation = gAnimationOption;
  s.resultsDialog = gResultsDialogOption;
  s.autoPlay = gAutoPlayOption;
  s.scoreBox = gScoreBoxOption;
  s.eventSounds = gEventSoundsOn;
  // Without a current player, the card face option reads as 0.
  s.displayOption = gCurrentPlayer ? gCurrentPlayer->displayOption : 0;
  return s;
}

void ApplyDisplaySettings(const DisplaySettings& s) {
  gAnimationOption = static_cast<uint8_t>(s.animation);
  gResultsDialogOption = static_cast<uint8_t>(s.resultsDialog);
  gAutoPlayOption = static_cast<uint8_t>(s.autoPlay);
  gEventSoundsOn = static_cast<uint8_t>(s.eventSounds);
  gHandCursorOption = static_cast<uint8_t>(s.handCursor);
  bool repaint = false;
  // The score box and the card faces are compared with the program's values, so the table is
  // repainted only when one of them changes. The other switches are written without a repaint.
  if (s.scoreBox != gScoreBoxOption) {
    gScoreBoxOption = static_cast<uint8_t>(s.scoreBox);
    repaint = true;
  }
  if (gCurrentPlayer && s.displayOption != gCurrentPlayer->displayOption) {
    // The two values differ here, so flipping the player's flag brings it to the dialog's choice;
    // the cards' off-screen view is updated before the repaint.
    gCurrentPlayer->displayOption = !gCurrentPlayer->displayOption;
    if (gCardsOffView) gCardsOffView->Update();
    repaint = true;
  }
  if (repaint) RepaintWholeTable();
}

void RepaintWholeTable() {
  if (!gMainWindow) return;
  HideToolbarButtons(gMainWindow);
  // Without a game or the first off-screen buffer, only the toolbar buttons are refreshed and the
  // frame invalidated.
  if (gGame && gOffscreen1) {
    // DrawGame erases the whole buffer to the background first.
    gDrawCommand.view = gOffscreen1;
    gGame->DrawGame();
    // Records a copy of the whole window frame from the first off-screen buffer.
    gDrawCommand.mode = kCopyOffscreen1;
    gDrawCommand.src = gMainWindow->frame;
    gDrawCommand.dst = gMainWindow->frame;
  }
  UpdateToolbarButtons(gMainWindow);
  gMainWindow->InvalRect(gMainWindow->frame);
}

GtkWidget* MakeDisplayDialog(DisplaySettings* local, int* result) {
  GtkWidget* dialog = CreateDialogWindow(StringText(kTitleString));
  // The user can neither shrink nor grow the window, and it shrinks back to its contents' request.
  gtk_window_set_policy(GTK_WINDOW(dialog), FALSE, FALSE, TRUE);
  gtk_widget_add_events(dialog, GDK_KEY_RELEASE_MASK);
  g_signal_connect(dialog, "key_release_event", G_CALLBACK(DialogKeyRelease), nullptr);
  GtkTooltips* tooltips = gtk_tooltips_new();
  gtk_tooltips_enable(tooltips);
  // The group goes with the dialog.
  g_object_ref_sink(tooltips);
  // The sunk reference is dropped when the dialog is destroyed, so the tooltip group lives as long
  // as the dialog.
  g_object_set_data_full(G_OBJECT(dialog), "tooltips", tooltips, g_object_unref);

  GtkWidget* layout = gtk_vbox_new(FALSE, 20);
  gtk_container_set_border_width(GTK_CONTAINER(layout), 10);
  gtk_box_pack_start(GTK_BOX(layout), gtk_label_new(StringText(kTitleString)), FALSE, FALSE, 0);
  GtkWidget* columns = gtk_hbox_new(FALSE, 30);
  gtk_box_pack_start(GTK_BOX(columns), MakeLeftColumn(dialog), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(columns), MakeRightColumn(dialog, tooltips, local), TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(layout), columns, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(layout), CreateOkCancelButtons(dialog, result), FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(dialog), layout);
  gtk_widget_show_all(layout);
  return dialog;
}

void ShowDisplayDialog() {
  DisplaySettings local = CurrentDisplaySettings();
  int result = 0;
  GtkWidget* dialog = MakeDisplayDialog(&local, &result);
  // The size is taken before the run so that Cancel can compare against it.
  const int16_t sizeAtOpening = gWindowSize;
  result = 0;
  const guint tag = RunModalDialog(dialog);
  // result is read only after the run has ended. OK applies the copy while the dialog still
  // exists. Cancel restores the old size only when it changed and was a valid code (1 or more),
  // passing index sizeAtOpening - 1.
  if (result) {
    ApplyDisplaySettings(local);
  } else if (gWindowSize != sizeAtOpening && sizeAtOpening >= kFirstWindowSize) {
    WindowSizeActivated(nullptr, GINT_TO_POINTER(sizeAtOpening - 1));
  }
  EndModalDialog(dialog, tag);
}
