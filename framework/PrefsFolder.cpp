// The global path record that the application object points at the
// working folder.  Every program built on the core library constructs it
// before main, so it makes nothing: only the game makes the per-user
// ".tarn" folder (shell/main.cpp).
#include "framework/WIBFileSpec.h"

WIBFileSpec gPrefsFolderSpec{WIBFileSpec::PathOnly{}};
