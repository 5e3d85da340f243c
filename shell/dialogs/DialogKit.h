// Alerts and small utilities of the dialog kit.
#pragma once

#include <cstdint>

// Shows alert n: the message of string 1000 + n, with an OK button.
void ShowAlert(int16_t n);

// One of the click sounds 14001-14005, at random, while event sounds are on.
void PlayRandomClickSound();
