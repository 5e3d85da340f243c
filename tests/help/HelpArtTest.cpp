// The help and music pictures are made by tools/art/make_help_art.py: running
// it again gives the committed files byte for byte and leaves the
// string-resource file as it is.
#include <gtest/gtest.h>

#include "support/ArtScripts.h"

namespace {

TEST(HelpArt, ScriptRemakesThePicturesExactly) {
  if (!qeltest::HaveArtPython()) GTEST_SKIP() << "no python3 with PIL and numpy";
  // A help screen per game type, four topic screens, five topic pictures
  // and the heading.
  EXPECT_EQ(qeltest::ExpectScriptRemakesCommittedPicturesAndBlock("make_help_art.py"), 23 + 4 + 5 + 1);
}

}  // namespace
