// The main window's toolbar: the two give-up buttons and the help button in
// the table's top-right corner, and the routing of presses to them.
#include "engine/CGame.h"
#include "engine/GameServices.h"
#include "shell/QELWindow.h"
#include "shell/WindowOperations.h"

namespace {

enum : int16_t { kGiveUpPicture = 8102, kNewDealPicture = 8100, kHelpPicture = 8104 };

// The buttons in the order a press tries them.
CMyButton* const* Buttons(QELWindow* window) {
  static CMyButton* buttons[3];
  buttons[0] = &window->giveUpButton;
  buttons[1] = &window->newDealButton;
  buttons[2] = &window->helpButton;
  return buttons;
}

}  // namespace

void InitToolbarButtons(QELWindow* window) {
  if (!window) return;
  window->giveUpButton.SetPicture(kGiveUpPicture);
  window->newDealButton.SetPicture(kNewDealPicture);
  window->helpButton.SetPicture(kHelpPicture);
}

void HideToolbarButtons(QELWindow* window) {
  if (!window) return;
  for (int i = 0; i < 3; ++i) Buttons(window)[i]->Hide();
}

void UpdateToolbarButtons(QELWindow* window) {
  if (!window || !gGame) return;
  // The two give-up buttons share one place: the one shown second stays.
  // A card pulled to the top marks the deal as played, as a move does.
  if (gMoveMade != 1 && gGame->helpUsed != 1) {
    window->newDealButton.Show();
    window->giveUpButton.Hide();
  } else {
    window->newDealButton.Hide();
    window->giveUpButton.Show();
  }
  window->helpButton.Show();
}

// After a change of window size: every button to its place for the new width.
void PlaceToolbarButtons() {
  if (!gMainWindow) return;
  for (int i = 0; i < 3; ++i) Buttons(gMainWindow)[i]->Move();
}

bool PressToolbarButton(WIBPoint point) {
  if (!gMainWindow) return false;
  for (int i = 0; i < 3; ++i) {
    CMyButton* button = Buttons(gMainWindow)[i];
    if (button->visible && button->Contains(&point)) {
      button->MouseDown();
      return true;
    }
  }
  return false;
}

bool TrackToolbarButton(WIBPoint point) {
  if (!gTrackedButton) return false;
  gTrackedButton->Track(&point);
  return true;
}

bool ReleaseToolbarButton() {
  if (!gTrackedButton) return false;
  gTrackedButton->MouseUp();
  return true;
}

int PointInToolbarButton(const WIBPoint* where) {
  if (!gMainWindow) return 0;
  WIBPoint point = *where;
  for (int i = 0; i < 3; ++i)
    if (Buttons(gMainWindow)[i]->Contains(&point)) return 1;
  return 0;
}
