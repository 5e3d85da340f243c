// A current player for tests of the game: a record that has stored nothing
// yet (no ids), with every field zero, so that the deal's time, undo count
// and frozen score have a home.  The option globals are left alone.
#pragma once

namespace qeltest {

void UseBlankPlayer();
// No current player.
void DropPlayer();

}  // namespace qeltest
