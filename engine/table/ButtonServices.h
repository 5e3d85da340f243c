// What the table buttons' actions call in the shell.
#pragma once

#include <cstdint>

// Abandons the deal in progress (after the confirmation of alertID) and
// deals a new one of type; 1 when a new deal was started.
int16_t ChangeGame(int16_t type, int32_t alertID);
// Opens the help dialog.
void ShowHelp();
