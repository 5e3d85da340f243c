/*
 * Exercises the process-wide key/value configuration store. Keys match in any case, and a new
 * insert replaces the old value. A missing key reads the current default, and a key stored without
 * a value reads null. Inserting fullscreen or windowed drops the other, and tarn_getconfigbool
 * turns stored text into 0 or 1.
 */
#include <gtest/gtest.h>

#include "PlatformTestUtil.h"
#include "platform/tarn.h"

namespace {

using platformtest::ConfigKeys;

TEST(ConfigStore, KeysIgnoreCaseAndAValueIsReplaced) {
  ConfigKeys keys{"nosound"};
  tarn_insertconfig("NOSOUND", " off");
  tarn_insertconfig("NoSound", "1");
  EXPECT_STREQ(tarn_getconfig("nosound"), "1");
  // One node only: once removed, the key is gone.
  tarn_removeconfig("nosound");
  // The default is set after the removal, so reading it back shows the key is absent rather than
  // holding a value.
  tarn_setconfigdefault("absent");
  EXPECT_STREQ(tarn_getconfig("nosound"), "absent");
}

TEST(ConfigStore, MissingKeyReadsTheDefaultAndAKeyWithoutValueReadsNone) {
  ConfigKeys keys{"bare", "missing"};
  tarn_setconfigdefault("fallback");
  EXPECT_STREQ(tarn_getconfigdefault(), "fallback");
  EXPECT_STREQ(tarn_getconfig("missing"), "fallback");
  tarn_insertconfig("bare", nullptr);
  EXPECT_EQ(tarn_getconfig("bare"), nullptr);
  EXPECT_EQ(tarn_getconfigbool("bare"), 0);

  tarn_setconfigdefault(nullptr);
  EXPECT_EQ(tarn_getconfig("missing"), nullptr);
  EXPECT_EQ(tarn_getconfigbool("missing"), 0);
  tarn_removeconfig("missing");  // absent: nothing happens
}

TEST(ConfigStore, FullscreenAndWindowedExcludeEachOther) {
  ConfigKeys keys{"fullscreen", "windowed"};
  // With a null default, a key dropped by its opposite reads as null.
  tarn_setconfigdefault(nullptr);
  tarn_insertconfig("fullscreen", "1");
  tarn_insertconfig("Windowed", "1");
  EXPECT_EQ(tarn_getconfig("fullscreen"), nullptr);
  EXPECT_STREQ(tarn_getconfig("windowed"), "1");
  tarn_insertconfig("FULLSCREEN", "1");
  EXPECT_EQ(tarn_getconfig("windowed"), nullptr);
  EXPECT_STREQ(tarn_getconfig("fullscreen"), "1");
}

TEST(ConfigStore, BooleanReading) {
  ConfigKeys keys{"flag"};
  struct Case {
    const char* value;
    int expected;
  };
  // Reads 0 only for empty or blank-only text, and for 0, no, off or false in any case after
  // leading blanks. Anything else, such as 00 or nope, reads as 1.
  const Case cases[] = {
      {"", 0},    {"0", 0},     {"no", 0},    {"NO", 0},    {"off", 0},   {"Off", 0},
      {"false", 0}, {"FALSE", 0}, {" 0", 0},  {"\t off", 0}, {"   ", 0},  {"1", 1},
      {"yes", 1}, {"on", 1},    {"true", 1},  {" 1", 1},    {"00", 1},
      {"nope", 1},
  };
  for (const Case& c : cases) {
    tarn_insertconfig("flag", c.value);
    EXPECT_EQ(tarn_getconfigbool("flag"), c.expected) << "value '" << c.value << "'";
    // The stored value itself is not changed by reading it.
    EXPECT_STREQ(tarn_getconfig("flag"), c.value);
  }
}

}  // namespace
