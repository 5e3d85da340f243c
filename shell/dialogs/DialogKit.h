// Alerts and small utilities of the dialog kit.
#pragma once

#include <cstdint>

// Shows alert n: the message of string 1000 + n, with an OK button.
void ShowAlert(int16_t n);

// One of the click sounds 14001-14005, at random, while event sounds are on.
void PlayRandomClickSound();

// The tableau's vertical spacing for the current window size: 1: 14,
// 2 and 3: 16, 4: 18, 5: 23, 6: 26, any other: 33.
int WindowSizeMetric();
// Busy wait of ms milliseconds on the monotonic clock.
void DelayMilliseconds(uint32_t ms);
// A new[] copy of string 800 + n, or null when it does not exist.
void GetStringResource800(int16_t n, char** out);
// A seed from the current type's won-seed list (the clock's seconds when the
// list is empty).
uint32_t PickWinnableDeal();
// Shows the alert waiting to be shown, when there is one.
void ShowPendingAlert();
// A random id 0..32766 that no record of the type in the preferences file
// uses yet.
int16_t UniqueResourceID(int32_t type);
