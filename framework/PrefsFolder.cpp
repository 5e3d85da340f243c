// The global path record that the application object points at the
// working folder.  It sits in a file of its own so that only programs which
// use it construct it (and so create the ".tarn" folder) before main runs.
#include "framework/WIBFileSpec.h"

WIBFileSpec gPrefsFolderSpec;
