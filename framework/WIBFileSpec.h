// A file's path (at most 255 characters) and its four-character type
// code.  Made with no arguments, it names the game's folder in the home.
// It owns nothing: copy it and keep it inside other objects freely.
#pragma once

#include <cstddef>
#include <cstdint>

class WIBFileSpec {
 public:
  static constexpr size_t kPathSize = 256;

  // Names the game's folder, "<home>/./.tarn/qel_demo/", the home as
  // tarn_gethome finds it (HOME, else the password database, else ".").
  // Makes ".tarn" (mode 0700) when it is missing.  A HOME too long for the
  // whole path leaves the path empty, with a warning, and makes nothing: a
  // path cut short could name some other folder.
  WIBFileSpec();
  // The same path, with nothing made.  The global paths below are built
  // before main in every program linked with the core library, the record
  // tool and the test programs too, so they are made this way: a program
  // that never uses the game's folder leaves the home as it was.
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

// The folder the game was started in, taken when the application starts.
extern WIBFileSpec gPrefsFolderSpec;

// 1 when path cannot be examined or is not a directory, 0 when it is one.
int IsNotDirectory(const char* path);

// Removes an empty directory (rmdir) or a regular file (unlink).  Returns 0
// on success, 1 when the path cannot be examined, is anything else, or
// cannot be removed.
int DeleteFileOrDir(const char* path);
