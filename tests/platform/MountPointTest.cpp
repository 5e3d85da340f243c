/*
 * Tests tarn_getmountpoint. It reads the mount table named by tarn_setmounttablepath and copies
 * out the folder of the first entry whose device matches the given one after links are resolved.
 * It returns 1 when the device is found, and 0 with an empty folder when it is not mounted. It
 * returns -1 for a null device, a device that cannot be resolved, a buffer too small for the
 * folder, or an unreadable table.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "PlatformTestUtil.h"
#include "platform/tarn.h"
#include "support/TestHome.h"

namespace {

using platformtest::WriteFile;

// A mount table of our own; /dev/zero and /dev/full stand in for CD drives.
struct MountPointTest : ::testing::Test {
  void SetUp() override {
    dir = qeltest::MakeTempDir("mtab");
    table = dir + "/mtab";
    // Each test writes its own table, and TearDown passes null to drop the override.
    tarn_setmounttablepath(table.c_str());
  }
  void TearDown() override {
    tarn_setmounttablepath(nullptr);
    qeltest::RemoveTree(dir);
  }

  int Lookup(const char* device, size_t size = sizeof found) {
    // Filling found with 'X' first shows exactly which bytes the call wrote.
    memset(found, 'X', sizeof found);
    return tarn_getmountpoint(device, found, size);
  }

  std::string dir;
  std::string table;
  char found[256];
};

TEST_F(MountPointTest, FindsTheFolderOfAMountedDevice) {
  WriteFile(table,
            "proc /proc proc rw 0 0\n"
            "this line is not a mount entry\n"
            "\n"
            "/dev/full /media/other iso9660 ro 0 0\n"
            "/dev/zero /media/cdrom iso9660 ro,nosuid 0 0\n"
            "/dev/zero /media/second iso9660 ro 0 0\n");
  // The first matching line wins, so /media/second is never chosen. Lines that are not mount
  // entries are skipped.
  EXPECT_EQ(Lookup("/dev/zero"), 1);
  EXPECT_STREQ(found, "/media/cdrom");

  // The device is compared after resolving links.
  const std::string link = dir + "/cdrom";
  ASSERT_EQ(symlink("/dev/full", link.c_str()), 0);
  EXPECT_EQ(Lookup(link.c_str()), 1);
  EXPECT_STREQ(found, "/media/other");
}

TEST_F(MountPointTest, SupermountNamesItsDeviceInTheOptions) {
  // A supermount entry has no device in its first field, so the dev= option supplies it.
  WriteFile(table, "none /mnt/cdrom supermount ro,dev=/dev/zero,fs=auto 0 0\n");
  EXPECT_EQ(Lookup("/dev/zero"), 1);
  EXPECT_STREQ(found, "/mnt/cdrom");
}

TEST_F(MountPointTest, UnmountedDeviceGivesZeroAndAnEmptyFolder) {
  // Entries whose device is not a path, or does not exist, are passed over without an error.
  WriteFile(table,
            "/dev/full /media/other iso9660 ro 0 0\n"
            "zero /media/notadev iso9660 ro 0 0\n"
            "/dev/no-such-device /media/gone iso9660 ro 0 0\n");
  EXPECT_EQ(Lookup("/dev/zero"), 0);
  EXPECT_STREQ(found, "");
  WriteFile(table, "");
  EXPECT_EQ(Lookup("/dev/zero"), 0);
  std::string junk;
  // Bytes 1..255 with no zero byte and no usable entry give 0.
  for (int i = 1; i < 2048; i++) junk += static_cast<char>(i % 255 + 1);
  WriteFile(table, junk);
  EXPECT_EQ(Lookup("/dev/zero"), 0);
}

TEST_F(MountPointTest, Errors) {
  WriteFile(table, "/dev/zero /media/cdrom iso9660 ro 0 0\n");
  EXPECT_EQ(Lookup(nullptr), -1);
  EXPECT_STREQ(found, "");

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Lookup("/dev/no-such-device"), -1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("realpath() on your CD-ROM failed"),
            std::string::npos);

  // A folder too long for the caller's buffer is refused, not cut.
  EXPECT_EQ(Lookup("/dev/zero", 8), -1);
  EXPECT_STREQ(found, "");
  EXPECT_EQ(found[8], 'X') << "nothing written past the buffer";

  tarn_setmounttablepath((dir + "/missing").c_str());
  EXPECT_EQ(Lookup("/dev/zero"), -1);
}

}  // namespace
