// A path on disk of at most 255 characters, with a four-character file
// type code.  A new one holds the per-user folder.  It is a plain value:
// copy it and embed it freely.
#pragma once

#include <cstddef>
#include <cstdint>

class WIBFileSpec {
 public:
  static constexpr size_t kPathSize = 256;

  // Holds the per-user folder, "<home>/./.tarn/qel_demo/", where the home
  // comes from tarn_gethome (HOME, else the password database, else ".").
  // Makes the ".tarn" folder (mode 0700) if it is missing.  When HOME is
  // too long for the whole path to fit, the path stays empty, a warning is
  // logged and nothing is made: a cut path could name some other folder.
  WIBFileSpec();
  // The same path, with nothing made.  The program-wide path records are
  // built before main in every program on the core library, the tools and
  // the tests too: made this way, a program that never opens the per-user
  // folder leaves the home alone.
  struct PathOnly {};
  explicit WIBFileSpec(PathOnly);
  virtual ~WIBFileSpec();

  // Takes newPath and returns 0.  A null path, or one of 256 characters or
  // more, is refused: returns 1 and keeps the old path.
  int SetPath(const char* newPath);

  // Takes the working folder with a trailing "/" (a name of 255 characters
  // or more is cut to 255, with no "/").  Returns 0, or 1 with the path
  // unchanged when the working folder cannot be found.
  int SetToWorkingDirectory();

  char path[kPathSize];
  uint32_t type = 0;

 private:
  void SetPerUserFolder(bool makeTarn);
};

// The working folder, set by the application object at start-up.
extern WIBFileSpec gPrefsFolderSpec;

// 1 when path cannot be examined or is not a directory, 0 when it is one.
int IsNotDirectory(const char* path);

// Removes an empty directory (rmdir) or a regular file (unlink).  Returns 0
// on success, 1 when the path cannot be examined, is anything else, or
// cannot be removed.
int DeleteFileOrDir(const char* path);
