#include "framework/WIBDate.h"

#include <ctime>

WIBDate::~WIBDate() = default;

void WIBDate::SetNow() {
  time_t now = time(nullptr);
  // localtime (not localtime_r) so that a changed TZ is picked up each time.
  const struct tm* local = localtime(&now);
  seconds = uint32_t(now);
  if (local == nullptr) return;  // only for times the C library cannot represent
  year = int16_t(local->tm_year + 1900);
  month = int16_t(local->tm_mon + 1);
  day = int16_t(local->tm_mday);
  hour = int16_t(local->tm_hour);
  minute = int16_t(local->tm_min);
  second = int16_t(local->tm_sec);
  dayOfWeek = int16_t(local->tm_wday + 1);
}
