// Stand-ins for what the undo history, the highlight list and the play clock
// use from parts of the program that are not built yet.  Each does nothing
// visible and reports nothing false; each goes when its owner's code
// arrives, named in its comment.
#include "engine/UndoServices.h"

#include "framework/Random.h"
#include "shell/dialogs/DialogKit.h"

// Replaced by the menu bar; until then there are no Undo and Redo items.
void UpdateUndoRedoItems() {}

