/*
 * Sets the program's identity and data folder for tests, makes the per-user paths, then loads the
 * strings; ReleaseProjectData frees them and unsets the variable.
 */
#include "support/ProjectData.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/StringResources.h"
#include "platform/tarn.h"

namespace qeltest {

void UseProjectData() {
  tarn_initialize("qel_demo", "1.0a Demo", "Quillmoor Solitaire");
  // Set before tarn_setuppaths runs; the 1 overwrites any value already in the environment.
  setenv("QEL_DEMO_DATA", QEL_DATA_DIR, 1);
  ::testing::internal::CaptureStdout();  // the notes on making the per-user folder
  tarn_setuppaths("qel_demo");
  ::testing::internal::GetCapturedStdout();
  LoadStringResources(QEL_DATA_DIR "/QEL.txt");
}

void ReleaseProjectData() {
  FreeStringResources();
  unsetenv("QEL_DEMO_DATA");
}

}  // namespace qeltest
