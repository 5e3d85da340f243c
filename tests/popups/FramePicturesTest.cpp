// The frame pictures (the window icon) are made by tools/art/make_shell_art.py:
// running it again reproduces the committed files byte for byte.
#include <gtest/gtest.h>

#include "support/ArtScripts.h"

namespace {

TEST(FramePictures, TheScriptReproducesTheCommittedFiles) {
  if (!qeltest::HaveArtPython()) GTEST_SKIP() << "python3-pil or python3-numpy missing";
  EXPECT_GT(qeltest::ExpectScriptRemakesCommittedPictures("make_shell_art.py"), 0);
}

}  // namespace
