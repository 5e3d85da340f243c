// Which pictures the results dialog shows: the game type's title, then the
// end-of-game message that the deal's result chose and, after a deal, the
// picture of that result (won, won with help, not won); on request the
// statistics message alone.  Each picture shown is told by its pixels from
// the pictures loaded by number.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CTimer.h"
#include "engine/NewGame.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/Statistics.h"
#include "shell/dialogs/DialogKit.h"
#include "support/DialogAnswer.h"
#include "support/HeadlessGame.h"
#include "support/ToolkitTest.h"

namespace {

constexpr int16_t kType = kKlondikeGameType;

// The pictures the dialog can show (string-resource numbers).
const int32_t kCandidates[] = {12000 + kType, 24000, 24001, 24002, 24003, 24004, 24005, 12198, 12199, 12200};

bool SamePixels(GdkPixmap* a, GdkPixmap* b) {
  gint aw = 0, ah = 0, bw = 0, bh = 0;
  gdk_drawable_get_size(a, &aw, &ah);
  gdk_drawable_get_size(b, &bw, &bh);
  if (aw != bw || ah != bh) return false;
  GdkImage* ia = gdk_drawable_get_image(a, 0, 0, aw, ah);
  GdkImage* ib = gdk_drawable_get_image(b, 0, 0, bw, bh);
  bool same = ia && ib;
  for (gint y = 0; same && y < ah; ++y)
    for (gint x = 0; same && x < aw; ++x) same = gdk_image_get_pixel(ia, x, y) == gdk_image_get_pixel(ib, x, y);
  if (ia) g_object_unref(ia);
  if (ib) g_object_unref(ib);
  return same;
}

// The number of the picture an image widget shows, or -1.
int32_t PictureNumber(GtkWidget* image) {
  GdkPixmap* shown = nullptr;
  GdkBitmap* mask = nullptr;
  gtk_image_get_pixmap(GTK_IMAGE(image), &shown, &mask);
  if (!shown) return -1;
  for (int32_t number : kCandidates) {
    GdkPixmap* pixmap = nullptr;
    GdkBitmap* candidateMask = nullptr;
    LoadPixmapResourceMasked(nullptr, number, &pixmap, &candidateMask);
    const bool same = pixmap && SamePixels(shown, pixmap);
    if (pixmap) g_object_unref(pixmap);
    if (candidateMask) g_object_unref(candidateMask);
    if (same) return number;
  }
  return -1;
}

void CollectPictures(GtkWidget* widget, gpointer data) {
  auto* numbers = static_cast<std::vector<int32_t>*>(data);
  if (GTK_IS_IMAGE(widget)) numbers->push_back(PictureNumber(widget));
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), CollectPictures, data);
}

class ResultsDialog : public qeltest::ToolkitTest {
 protected:
  void SetUp() override {
    if (!qeltest::StartToolkit()) GTEST_SKIP() << "no X display";
    table.Deal(kType, 1234, false);  // with a blank current player
    gGameTimer.Stop();
    gWinnableOnlyOption = 1;  // no won-seed list upkeep
    gResultsDialogOption = 1;
  }
  void TearDown() override {
    gGameWon = 0;
    gMoveMade = 0;
    gWinnableOnlyOption = 0;
  }

  // The pictures of the next dialog, in the order they are packed; the
  // dialog is closed with its OK button.
  std::vector<int32_t> PicturesShownBy(const std::function<void()>& show) {
    std::vector<int32_t> numbers;
    bool shown = false;
    qeltest::OnNextDialog([&](GtkWidget* dialog) {
      shown = true;
      CollectPictures(dialog, &numbers);
      qeltest::AnswerDialog(dialog, qeltest::Answer::kOk);
    });
    show();
    EXPECT_TRUE(shown) << "no dialog";
    return numbers;
  }

  qeltest::HeadlessGame table{4, qeltest::HeadlessGame::kNoBuffers};
};

TEST_F(ResultsDialog, ShowsTheMessageAndResultPicturesTheDealChose) {
  PlayerStatistics& s = gCurrentPlayer->stats;
  const int32_t title = 12000 + kType;
  struct Case {
    const char* name;
    std::function<void()> before;  // the player's statistics before the deal
    bool won, help;
    std::vector<int32_t> pictures;
  };
  const Case cases[] = {
      {"a first win: a record", [] {}, true, false, {title, 24004, 12200}},
      {"a slower win after a loss",
       [&] { s.won[kType] = 1, s.quickest[kType] = 10, s.bestStreak[kType] = 1, s.streak[kType] = -1; },
       true, false, {title, 24003, 12200}},
      {"a loss after wins", [&] { s.streak[kType] = 2; }, false, false, {title, 24001, 12199}},
      {"a second loss", [&] { s.streak[kType] = -1, s.worstStreak[kType] = 1; }, false, false,
       {title, 24000, 12199}},
      {"completed with help", [] {}, true, true, {title, 24005, 12198}},
      {"not completed, with help", [] {}, false, true, {title, 24005, 12199}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(static_cast<void*>(&s), 0, sizeof s);
    c.before();
    gGameInProgress = 1;
    gMoveMade = 1;
    gGameWon = c.won ? 1 : 0;
    gGame->helpUsed = c.help ? 1 : 0;
    gCurrentPlayer->dealSeconds = 300;
    RecordGameResult(1);
    // As the win check and the change of game type go on.
    const bool finishedWon = c.won && !c.help;
    EXPECT_EQ(PicturesShownBy(finishedWon ? FinishGame : FinishGameNotWon), c.pictures);
  }
}

TEST_F(ResultsDialog, StatisticsOnRequestShowTheirMessageAlone) {
  gGame->helpUsed = 0;
  EXPECT_EQ(PicturesShownBy([] { ShowStatistics(kType); }), (std::vector<int32_t>{12000 + kType, 24002}));
}

}  // namespace
