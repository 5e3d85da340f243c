// The faces as a fanned column shows them: each card covered by the next but
// for one fan step.  At every window size, on the normal sheet and on both
// highlighted ones, the 52 visible strips must tell every card apart, above
// all a card from the same rank of the other suit of its colour, and every
// strip must carry the ink of its suit's colour.  The cards are drawn by the
// table's own code from the committed pictures.  Pips and court pictures
// keep clear of the corner index and of every strip.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PictureList.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/table/CardDrawing.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/OffViews.h"
#include "engine/table/QELOffscreen.h"
#include "engine/table/TableOffViews.h"
#include "framework/ErrorCode.h"
#include "framework/StringResources.h"
#include "platform/tarn.h"
#include "shell/QELWindow.h"
#include "support/GdkTestEnv.h"
#include "support/TableSize.h"

namespace {

struct Rgb {
  int r, g, b;
};

// The visible strip of one card: fan step rows of the card's width.
struct Strip {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
};

// Pixels whose colours differ strongly (by more than a third of the range in
// some channel): antialiasing shades alone do not count.
int StronglyDifferentPixels(const Strip& a, const Strip& b) {
  int count = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    const Rgb& p = a.pixels[i];
    const Rgb& q = b.pixels[i];
    int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    if (most > 80) ++count;
  }
  return count;
}

bool IsRedInk(const Rgb& p) { return p.r > 150 && p.g < 90 && p.b < 100; }
bool IsBlackInk(const Rgb& p) { return p.r < 70 && p.g < 70 && p.b < 70; }

const char* const kSuitNames[] = {"", "spades", "clubs", "diamonds", "hearts"};

std::string CardName(int rank, int suit) {
  const char* const courts[] = {"ace", "jack", "queen", "king"};
  std::string name = rank == 1 ? courts[0] : rank > 10 ? courts[rank - 10] : std::to_string(rank);
  return name + " of " + kSuitNames[suit];
}

enum class Look { kNormal, kFirstHighlight, kSecondHighlight };

// The three sheets, as the table draws them.
const struct {
  Look look;
  const char* name;
} kLooks[] = {{Look::kNormal, "normal faces"},
              {Look::kFirstHighlight, "first highlight"},
              {Look::kSecondHighlight, "second highlight"}};

class FanStrips : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::OpenToolkitDisplay()) GTEST_SKIP() << "no X display";
    saved = {gWindowSize, gWindowWidth, gWindowHeight, gCardWidth, gCardHeight};
    savedGameType = gGameType;
    LoadStringResources(QEL_DATA_DIR "/QEL.txt");
    tarn_setcdrompath(QEL_DATA_DIR);  // pictures come from the project's data folder
    gErrorCode = 0;
    gCardCornerRadius = 8;
    gGameType = 12;  // any game type: the card back is rendered with the other views
    InitDrawColors();
    gDrawCommand.variant = kNormalVariant;
  }
  void TearDown() override {
    FreeOffViews();
    tarn_setcdrompath("");
    FreeStringResources();
    gWindowSize = saved[0];
    gWindowWidth = saved[1];
    gWindowHeight = saved[2];
    gCardWidth = saved[3];
    gCardHeight = saved[4];
    gGameType = savedGameType;
    gErrorCode = 0;
  }

  // Makes the off-views at window size code and renders them.
  bool MakeTable(int16_t code) {
    qeltest::UseTableSize(code);
    MakeCardMaskRegion();
    if (AllocateOffViews() != 0 || gWindowSize != code) return false;
    RedrawOffViews();
    return true;
  }

  // Deals the four suits, ace to king, as four fanned columns into the table
  // buffer in the given look, and cuts out each card's visible strip:
  // strips[suit - 1][rank - 1].
  std::array<std::array<Strip, 13>, 4> FannedStrips(int16_t step, Look look) {
    const int cw = gCardWidth, ch = gCardHeight, gap = 4;
    gDrawCommand.view = gOffscreen1;
    for (int16_t suit = 1; suit <= 4; ++suit) {
      CPile column;
      const int16_t left = static_cast<int16_t>(gap + (suit - 1) * (cw + gap));
      WIBRect first{gap, left, static_cast<int16_t>(gap + ch), static_cast<int16_t>(left + cw)};
      column.SetPosition(&first, 0, step, 13, 1);
      for (int16_t rank = 1; rank <= 13; ++rank) column.AddCard(rank, suit, 1, 1);
      if (look != Look::kNormal) {
        for (int16_t i = 1; i <= 13; ++i) {
          gDrawCommand.view = gOffscreen1;
          column.DrawCardHilited(i, look == Look::kFirstHighlight ? 1 : 5);
        }
      }
    }
    GdkPixbuf* table = gdk_pixbuf_get_from_drawable(nullptr, gOffscreen1->drawable,
                                                    gdk_drawable_get_colormap(gOffscreen1->drawable), 0,
                                                    0, 0, 0, gWindowWidth, gWindowHeight);
    std::array<std::array<Strip, 13>, 4> strips;
    if (!table) {
      ADD_FAILURE() << "the table buffer cannot be read back";
      return strips;
    }
    const guchar* bytes = gdk_pixbuf_get_pixels(table);
    const int stride = gdk_pixbuf_get_rowstride(table), channels = gdk_pixbuf_get_n_channels(table);
    for (int suit = 1; suit <= 4; ++suit) {
      for (int rank = 1; rank <= 13; ++rank) {
        Strip& strip = strips[suit - 1][rank - 1];
        strip.width = cw;
        strip.height = step;
        const int left = gap + (suit - 1) * (cw + gap), top = gap + (rank - 1) * step;
        for (int y = top; y < top + step; ++y)
          for (int x = left; x < left + cw; ++x) {
            const guchar* p = bytes + y * stride + x * channels;
            strip.pixels.push_back(Rgb{p[0], p[1], p[2]});
          }
      }
    }
    g_object_unref(table);
    return strips;
  }

  std::array<int16_t, 5> saved{};
  decltype(gGameType) savedGameType = 0;
};

TEST_F(FanStrips, EveryCardIsToldApartByItsStripAtEverySize) {
  for (int16_t code = kFirstWindowSize; code <= kLastWindowSize; ++code) {
    SCOPED_TRACE("window size " + std::to_string(code));
    ASSERT_TRUE(MakeTable(code));
    const int16_t step = kWindowSizes[code - 1].spacing;
    // A clear margin: at least one pixel in a hundred of the strip, and never
    // fewer than six, differs strongly between any two strips.
    const int margin = std::max(6, gCardWidth * step / 100);
    for (const auto& look : kLooks) {
      SCOPED_TRACE(look.name);
      auto strips = FannedStrips(step, look.look);
      for (int suit = 1; suit <= 4; ++suit) {
        const bool red = suit >= 3;
        for (int rank = 1; rank <= 13; ++rank) {
          const Strip& strip = strips[suit - 1][rank - 1];
          int ink = 0;
          for (const Rgb& p : strip.pixels) ink += red ? IsRedInk(p) : IsBlackInk(p);
          EXPECT_GE(ink, margin) << CardName(rank, suit) << ": no index in its strip";
          for (int otherSuit = suit; otherSuit <= 4; ++otherSuit) {
            for (int otherRank = otherSuit == suit ? rank + 1 : 1; otherRank <= 13; ++otherRank) {
              int differing = StronglyDifferentPixels(strip, strips[otherSuit - 1][otherRank - 1]);
              EXPECT_GE(differing, margin)
                  << CardName(rank, suit) << " and " << CardName(otherRank, otherSuit)
                  << " show nearly the same strip";
            }
          }
        }
      }
    }
    FreeOffViews();
  }
}

// Where a face's paper shows in a fan strip, in the face's own pixels (108 x
// 150): right of the corner index and below it, inside the highlight band
// and clear of the rounded corners.
bool IsStripPaper(int column, int row) {
  const int kIndexRight = 56, kIndexBottom = 29, kBandEnd = 8, kFaceWidth = 108;
  if (column < kBandEnd || column >= kFaceWidth - kBandEnd || row < kBandEnd - 2) return false;
  return column >= kIndexRight || row >= kIndexBottom;
}

// The face pixels [first, end) that a table pixel of a stretched copy may
// come from, whatever the rounding.
std::pair<int, int> SourceSpan(int pixel, int tableSize, int faceSize) {
  return {pixel * faceSize / tableSize, ((pixel + 1) * faceSize + tableSize - 1) / tableSize};
}

TEST_F(FanStrips, NoPipOrCourtPictureShowsInAStrip) {
  for (int16_t code = kFirstWindowSize; code <= kLastWindowSize; ++code) {
    SCOPED_TRACE("window size " + std::to_string(code));
    ASSERT_TRUE(MakeTable(code));
    const int16_t step = kWindowSizes[code - 1].spacing;
    // The strip's pixels that can only show paper.
    std::vector<size_t> paper;
    for (int y = 0; y < step; ++y) {
      const auto rows = SourceSpan(y, gCardHeight, 150);
      for (int x = 0; x < gCardWidth; ++x) {
        const auto columns = SourceSpan(x, gCardWidth, 108);
        bool only = true;
        for (int row = rows.first; row < rows.second && only; ++row)
          for (int column = columns.first; column < columns.second && only; ++column)
            only = IsStripPaper(column, row);
        if (only) paper.push_back(static_cast<size_t>(y * gCardWidth + x));
      }
    }
    ASSERT_FALSE(paper.empty());
    for (const auto& look : kLooks) {
      SCOPED_TRACE(look.name);
      auto strips = FannedStrips(step, look.look);
      for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
          const Strip& strip = strips[suit - 1][rank - 1];
          const Rgb& blank = strip.pixels[paper.front()];
          int inked = 0;
          for (size_t i : paper) {
            const Rgb& p = strip.pixels[i];
            inked += p.r != blank.r || p.g != blank.g || p.b != blank.b;
          }
          EXPECT_EQ(inked, 0) << CardName(rank, suit) << ": a pip or its picture shows in its strip";
        }
      }
    }
    FreeOffViews();
  }
}

// On the sheets at their own size (108 x 150 a face), the top of every face
// right of the rank is the ace's: the index's suit and the blank around it,
// down to the deepest fan strip (rows 0 to 36 show at the smallest size),
// are the same on every card of a suit, so no pip or court picture reaches
// into the index or the strip.
TEST(FaceSheets, PipsAndCourtsKeepClearOfTheIndex) {
  const int kFaceWidth = 108, kFaceHeight = 150, kStripRows = 37, kRankRight = 29;
  auto names = arttest::ReadPictureList();
  for (int id : {13002, 13005, 13006}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(names.count(id));
    GError* error = nullptr;
    GdkPixbuf* sheet = gdk_pixbuf_new_from_file((arttest::kPixDir + names[id]).c_str(), &error);
    ASSERT_NE(sheet, nullptr) << (error ? error->message : "");
    const guchar* bytes = gdk_pixbuf_get_pixels(sheet);
    const int stride = gdk_pixbuf_get_rowstride(sheet), channels = gdk_pixbuf_get_n_channels(sheet);
    auto at = [&](int x, int y) { return bytes + y * stride + x * channels; };
    for (int suit = 1; suit <= 4; ++suit) {
      for (int rank = 2; rank <= 13; ++rank) {
        int differing = 0;
        for (int y = 0; y < kStripRows; ++y) {
          const int row = (suit - 1) * kFaceHeight + y;
          for (int x = kRankRight; x < kFaceWidth; ++x) {
            const guchar* ace = at(x, row);
            const guchar* face = at((rank - 1) * kFaceWidth + x, row);
            differing += ace[0] != face[0] || ace[1] != face[1] || ace[2] != face[2];
          }
        }
        EXPECT_EQ(differing, 0) << CardName(rank, suit) << " draws into its top strip";
      }
    }
    g_object_unref(sheet);
  }
}

}  // namespace
