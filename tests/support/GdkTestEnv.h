// GDK set-up and pixel read-back for the tests that draw on an X display.
#pragma once

#include <gdk/gdk.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qeltest {

// Opens GTK on $DISPLAY, once per process: the one way every test opens
// the toolkit.  An X server started without -noreset resets when its last
// client leaves and refuses connections meanwhile, so a refused connection
// is tried again for a second.  False when no display can be opened; tests
// then skip themselves.
bool OpenToolkitDisplay();

// OpenToolkitDisplay, and a realised, unshown top-level window made the
// main window (gToplevelWidget).  False when no display can be opened.
bool InitGdkWithToplevel();

// Runs the toolkit's events until done() holds; false once timeoutSeconds
// pass (generous, so that a loaded machine is slower, never wrong).
bool PumpUntil(const std::function<bool()>& done, int timeoutSeconds);
// Flushes to the server and handles every event already waiting.
void Pump();

// The pixel value at (x, y) of a drawable, read back from the server.
uint32_t PixelAt(GdkDrawable* drawable, int x, int y);

// Rows of a 1-bit drawable's area as text, '#' for 1 and '.' for 0.
std::vector<std::string> BitmapRows(GdkDrawable* bitmap, int x, int y, int width, int height);

// The pixel value the main window's colormap gives to a 16-bit colour.
uint32_t PixelOf(uint16_t red, uint16_t green, uint16_t blue);

// Writes a small XPM picture: rows of characters, each mapped to a colour
// by the key list ("c #RRGGBB" or "c None").  Answers the file's path.
std::string WriteXpm(const std::string& folder, const std::string& name,
                     const std::vector<std::pair<char, std::string>>& colours,
                     const std::vector<std::string>& rows);

}  // namespace qeltest
