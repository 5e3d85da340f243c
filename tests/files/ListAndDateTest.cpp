// The intrusive list, the global list of key files, and the date record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "framework/WIBDate.h"
#include "framework/WIBKeyFile.h"
#include "framework/WIBLinkedList.h"

namespace {

struct ThreeElements : ::testing::Test {
  WIBLinkedList a, b, c;
  WIBLinkedList* head = &a;
  void SetUp() override {
    a.next = &b;
    b.next = &c;
  }
  std::string Order() {
    std::string order;
    for (WIBLinkedList* e = head; e; e = e->next) order += e == &a ? 'a' : e == &b ? 'b' : 'c';
    return order;
  }
};

TEST_F(ThreeElements, RemoveUnlinksFromAnyPlaceAndClearsNext) {
  b.Remove(&head);
  EXPECT_EQ(Order(), "ac");
  EXPECT_EQ(b.next, nullptr);
  a.Remove(&head);
  EXPECT_EQ(Order(), "c");
  c.Remove(&head);
  EXPECT_EQ(head, nullptr);
  EXPECT_EQ(c.next, nullptr);
}

TEST_F(ThreeElements, RemovingAnOutsiderChangesNothingButItsNext) {
  WIBLinkedList outsider, other;
  outsider.next = &other;
  outsider.Remove(&head);
  EXPECT_EQ(Order(), "abc");
  EXPECT_EQ(outsider.next, nullptr);
}

TEST(KeyFileList, EveryKeyFileIsListedWhileItExists) {
  WIBLinkedList* before = gKeyFileList;
  {
    WIBKeyFile first;
    auto* second = new WIBKeyFile;
    EXPECT_EQ(gKeyFileList, second);  // the newest at the head
    EXPECT_EQ(second->next, &first);
    EXPECT_EQ(first.next, before);
    delete static_cast<WIBLinkedList*>(second);  // through the base's virtual destructor
    EXPECT_EQ(gKeyFileList, &first);
  }
  EXPECT_EQ(gKeyFileList, before);
}

// Fields are local time; with a fixed-offset zone they are UTC moved by it.
TEST(Date, SetNowGivesLocalTimeFieldsAndSeconds) {
  const char* savedTz = std::getenv("TZ");
  std::string saved = savedTz ? savedTz : "";
  for (int offsetHours : {0, 14, -11}) {
    SCOPED_TRACE(offsetHours);
    // POSIX zone offsets count west of Greenwich, so UTC+14 is "QEL-14".
    setenv("TZ", ("QEL" + std::to_string(-offsetHours)).c_str(), 1);
    tzset();
    time_t before = time(nullptr);
    WIBDate date;
    date.SetNow();
    time_t after = time(nullptr);
    ASSERT_GE(time_t(date.seconds), before);
    ASSERT_LE(time_t(date.seconds), after);

    time_t shifted = time_t(date.seconds) + offsetHours * 3600;
    struct tm expected;
    gmtime_r(&shifted, &expected);
    EXPECT_EQ(date.year, expected.tm_year + 1900);
    EXPECT_EQ(date.month, expected.tm_mon + 1);
    EXPECT_EQ(date.day, expected.tm_mday);
    EXPECT_EQ(date.hour, expected.tm_hour);
    EXPECT_EQ(date.minute, expected.tm_min);
    EXPECT_EQ(date.second, expected.tm_sec);
    EXPECT_EQ(date.dayOfWeek, expected.tm_wday + 1);
  }
  if (savedTz) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace
