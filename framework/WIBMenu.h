// The menu bar base.  The game's menu bar derives from it, builds the whole
// bar and fills the item map; the menu items' signal handler dispatches the
// chosen commands through gMenu.
#pragma once

#include <glib.h>

#include <cstdint>

class WIBMenu {
 public:
  // Makes this the current menu bar (gMenu); touches no toolkit.
  WIBMenu();
  virtual ~WIBMenu();
  WIBMenu(const WIBMenu&) = delete;
  WIBMenu& operator=(const WIBMenu&) = delete;

  virtual void Build();
  virtual void DoCommand(int32_t commandID);

  // Copies the label of item commandID into text, which must be large
  // enough.  The id must be in the item map.
  void GetItemText(int32_t commandID, char* text);

  // Command id (the integer itself as key) -> address of the slot that holds
  // the item's widget.  Made and filled by the derived menu bar.
  GTree* items;
};

extern WIBMenu* gMenu;
