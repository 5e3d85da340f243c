// A place on disk: a fixed-size path (at most 255 characters and a NUL)
// with a four-character file type code.  A default-constructed one names
// the per-user folder; it is a plain value, copied and embedded freely.
#pragma once

#include <cstddef>
#include <cstdint>

class WIBFileSpec {
 public:
  static constexpr size_t kPathSize = 256;

  // path := the home folder (tarn_gethome: HOME, else the password
  // database's, else ".") + "/" + "./.tarn/" +
  // "qel_demo/", creating the ".tarn" folder (mode 0700) when it is missing.
  // A HOME too long for the result to fit leaves the path empty (with a
  // warning) and creates nothing, so that no other folder is ever named by
  // accident.
  WIBFileSpec();
  virtual ~WIBFileSpec();

  // Copies path in.  Answers 0; answers 1 and leaves the path as it was
  // when path is null or has 256 characters or more.
  int SetPath(const char* newPath);

  // path := the working folder, with a "/" appended when it has at most 254
  // characters (a longer name is cut to 255).  Answers 0, or 1 with the path
  // unchanged when the working folder cannot be had.
  int SetToWorkingDirectory();

  char path[kPathSize];
  uint32_t type = 0;
};

// The working folder, set by the application object at start-up.
extern WIBFileSpec gPrefsFolderSpec;

// 1 when path cannot be examined or is not a directory, 0 when it is one.
int IsNotDirectory(const char* path);

// Removes an empty directory (rmdir) or a regular file (unlink).  Answers 0
// on success; 1 when path cannot be examined, is of another kind, or the
// removal fails.
int DeleteFileOrDir(const char* path);
