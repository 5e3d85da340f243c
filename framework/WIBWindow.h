// Top-level windows: a view that is a toplevel GTK window holding a box, an
// event box and a drawing area (filled in by the main window).
//
// Constructing a window touches no GDK; CreateWidget makes the widget.  The
// window whose widget was made last is gWIBWindow, the framework's reference
// window.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "framework/View.h"
#include "framework/WIBRect.h"

class WIBWindow : public WIBView {
 public:
  WIBWindow();
  // Hides and destroys the widget when there is one.
  ~WIBWindow() override;

  // Show and Hide set the visible flag and show or hide the widget; without
  // a widget they do nothing.
  void Show() override;
  void Hide() override;
  void Update() override;
  // Places the toplevel window at (h, v) on the screen; the frame stays.
  void MoveTo(int16_t h, int16_t v) override;
  // Asks for a drawing area of width x height and sets the frame's size.
  void SetSize(int16_t width, int16_t height) override;

  // Further operations, in their slot order.
  virtual int16_t SpareQuery();
  // Hides the window.
  virtual void Close();
  virtual void FocusIn();
  virtual void FocusOut();
  virtual void MouseDrag(WIBPoint point);
  // modifiers: 1 Shift, 2 Control, 4 the Menu key.
  virtual void MouseUp(WIBPoint point, int16_t modifiers);

  // Makes the toplevel widget (every kind is a toplevel window); the user
  // cannot resize it, it takes the size its contents ask for.  Records this
  // window in gWIBWindow.
  void CreateWidget(int16_t kind);
  void SetTitle(const char* text);
  // Redraws rect of the drawing area through its expose handler before
  // returning (when the drawing area is showing).
  void InvalRect(const WIBRect& rect);
  // The pointer in drawing-area coordinates (0, 0 without a drawing area).
  void GetMouse(WIBPoint* point);
  // The toplevel window's origin on the screen, frame included.
  void GetGlobalOrigin(WIBPoint* point);

  GtkWidget* window;       // the toplevel GtkWindow, or null
  GtkWidget* vbox;         // filled in by the main window
  GtkWidget* eventBox;
  GtkWidget* drawingArea;  // shows the table; redraws and pointer queries go here
};

extern WIBWindow* gWIBWindow;

// A new, hidden window for a dialog: a toplevel window transient for
// gWIBWindow's (when it exists), with the dialog type hint.
GtkWidget* NewDialogWindow();

