// A moment in local time, as the C library's localtime gives it, together
// with the same moment in seconds since 1970-01-01 00:00 UTC.
#pragma once

#include <cstdint>

class WIBDate {
 public:
  virtual ~WIBDate();

  // Reads the current time and fills every field.
  void SetNow();

  int16_t year = 0;       // e.g. 1999
  int16_t month = 0;      // 1-12
  int16_t day = 0;        // 1-31
  int16_t hour = 0;       // 0-23
  int16_t minute = 0;
  int16_t second = 0;
  int16_t dayOfWeek = 0;  // 1 = Sunday to 7 = Saturday
  uint32_t seconds = 0;   // play time is measured in these whole seconds
};
