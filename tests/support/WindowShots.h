// Windows of the program under test photographed from the screen, and
// compared with the same windows built in the test process by the same
// code with the same toolkit on the same display (so with the same fonts
// and theme): what the program shows is checked pixel for pixel against
// what is known it should show.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qeltest {

// A window's pixels: red, green and blue bytes, row after row.
struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // A dialog's default button, in the dialog (ShootOwnDialog notes it).
  GdkRectangle defaultButton{};
  bool Empty() const { return rgb.empty(); }
};

// How a window's title is matched: whole, or any part of it.
enum class TitleMatch { kWhole, kPart };

// The first viewable top-level window on the display with the title,
// waiting up to timeoutMs; 0 when none appeared.
unsigned long WaitForWindowTitled(const std::string& title, int timeoutMs = 60000,
                                  TitleMatch match = TitleMatch::kWhole);
// Waits until no viewable top-level window has the title.
bool WaitUntilNoWindowTitled(const std::string& title, int timeoutMs = 60000,
                             TitleMatch match = TitleMatch::kWhole);

// The first viewable pop-up window (one the window manager never sees: an
// open menu, a tooltip) other than the given one, waiting up to
// timeoutMs; 0 when none appeared.
unsigned long WaitForPopupWindow(int timeoutMs = 60000, unsigned long except = 0);
// Waits until no pop-up window is viewable.
bool WaitUntilNoPopupWindow(int timeoutMs = 60000);

// Moves the pointer onto the window, a few pixels inside its top-left
// corner (clear of its widgets, in the border), and gives it the keyboard:
// it shows itself as the active window, and typed keys go to it.
void RestPointerOn(unsigned long window);

// The window's pixels as the screen shows them (the window must be viewable
// and nothing may cover it); empty when it cannot be read.
Shot ShotOf(unsigned long window);
// A window of this process: shown, drawn to the end, then photographed.
Shot ShootOwnWindow(GtkWidget* window);
// Runs show, which runs a modal dialog of this process (one that takes the
// toolkit's grab and runs a nested main loop); once the dialog is up and
// drawn, with the pointer resting on it, it is photographed and its loop
// ended.  Empty when no dialog came within a generous time.
Shot ShootOwnDialog(const std::function<void()>& show);

// "" when both shots hold the same pixels; else what differs (the sizes, or
// the number of differing pixels and the first of them).
std::string ShotDifference(const Shot& a, const Shot& b);
// The shot with an area of it painted black.  A dialog's default button
// is left out of a comparison so: its focus ring follows the keyboard
// focus, which comes to a dialog when it comes.
Shot WithAreaBlack(Shot shot, const GdkRectangle& area);
// Writes a shot as a binary PPM (to look at after a failure).
bool SaveShot(const Shot& shot, const std::string& path);

}  // namespace qeltest
