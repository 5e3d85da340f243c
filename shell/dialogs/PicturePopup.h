// Picture pop-ups: pictures shown in a window of their own for a while or
// until the player closes them.
#pragma once

// The about box: the title picture with the program's name, until closed.
void ShowAboutBox();
// The greeting shown once the player has played more than ten deals.
void ShowPictureAfterTenGames();
