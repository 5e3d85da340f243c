// The pictures of the backgrounds and display dialogs are made by
// tools/art/make_bgdialog_art.py: running it again reproduces the committed
// files byte for byte.
#include <gtest/gtest.h>

#include "support/ArtScripts.h"

namespace {

TEST(BackgroundsDialogPictures, TheScriptReproducesTheCommittedFiles) {
  if (!qeltest::HaveArtPython()) GTEST_SKIP() << "python3-pil or python3-numpy missing";
  EXPECT_EQ(qeltest::ExpectScriptRemakesCommittedPictures("make_bgdialog_art.py"), 8);
}

}  // namespace
