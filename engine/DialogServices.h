// The alerts and shared utilities of the shell's dialog kit that the engine
// uses; the shell implements them.
#pragma once

#include <cstdint>

// Shows alert n: the message of string 1000 + n, with an OK button.
void ShowAlert(int16_t n);
// An alert number waiting to be shown (0 for none).
extern int16_t gPendingAlertID;
// Shows the alert waiting to be shown, when there is one.
void ShowPendingAlert();
// Waits ms milliseconds on the program's clock, asleep.
void DelayMilliseconds(uint32_t ms);
// A new[] copy of string 800 + n, or null when it does not exist.
void GetStringResource800(int16_t n, char **out);
// A seed from the current type's won-seed list.
uint32_t PickWinnableDeal();
// Seeds the random generator from the millisecond clock.
void RandomizeSeed();
// The tableau's vertical spacing for the current window size.
int WindowSizeMetric();
// A random id 0..32766 that no record of the type in the preferences file
// uses yet.
int16_t UniqueResourceID(int32_t type);
