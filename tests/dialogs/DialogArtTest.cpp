// The dialog and result pictures are made by tools/art/make_dialog_art.py:
// running it again gives the committed files byte for byte and leaves the
// string-resource file as it is.
#include <gtest/gtest.h>

#include "support/ArtScripts.h"

namespace {

TEST(DialogArt, ScriptRemakesThePicturesExactly) {
  if (!qeltest::HaveArtPython()) GTEST_SKIP() << "no python3 with PIL and numpy";
  // A title per game type, three result pictures and six end messages.
  EXPECT_EQ(qeltest::ExpectScriptRemakesCommittedPicturesAndBlock("make_dialog_art.py"), 23 + 3 + 6);
}

}  // namespace
