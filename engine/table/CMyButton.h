// Picture buttons on the table: a rectangle with a picture (pictureID) and a
// pressed look (pictureID + 1), drawn into the composed table and copied to
// the main window.  A press starts tracking (the window's mode 2); the look
// follows the pointer across the button's edge; a release over the button
// runs its action.
#pragma once

#include <cstdint>

#include "framework/WIBRect.h"

class CMyButton {
 public:
  virtual void DoAction();
  // Places the button for the current window width.
  virtual void Move();
  virtual void Track(WIBPoint* point);
  virtual void MouseUp();

  // Gives the button its picture and place; it starts hidden.
  void SetPicture(int16_t id);
  // Draws the normal look (erases the button when hidden) and shows it.
  void Draw();
  void DrawPressed();
  // 1 when visible and the point lies in rect (bottom and right excluded).
  int16_t Contains(WIBPoint* point);
  // Starts tracking; answers 1.
  int16_t MouseDown();
  void Show();
  void Hide();

  WIBRect rect = {0, 0, 0, 0};  // after a visible drawing: the picture's own rectangle
  int16_t pictureID = 0;
  uint8_t visible = 0;

 protected:
  // The steps of Move: hide in place when the left edge stays, else forget
  // the old place; then show at the new one when the button was shown.
  void MoveTo(const WIBRect& place);

 private:
  void DrawLook(int16_t picture, bool keepRect);
};

// Starts a new deal of the current game type (after the player confirms).
class CGiveUpButton : public CMyButton {
 public:
  void DoAction() override;
  void Move() override;  // rows 30..55, columns W - 60 .. W - 20
};

// Opens the help dialog.
class CHelpButton : public CMyButton {
 public:
  void DoAction() override;
  void Move() override;  // rows 5..25, columns W - 60 .. W - 20
};

extern CMyButton* gTrackedButton;
extern uint8_t gButtonPressedLook;  // 1 while the tracked button shows its pressed look
