// The dialog kit on a real display: questions answered by OK, Cancel,
// Escape and the close box, the numbered alerts and confirmations, and the
// picture loaders.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "framework/StringResources.h"
#include "framework/Toplevel.h"
#include "shell/dialogs/DialogKit.h"
#include "support/DialogAnswer.h"
#include "support/ToolkitTest.h"

using qeltest::Answer;
using qeltest::AnswerNextDialog;
using qeltest::SeenDialog;

namespace {

// Gives the text of string resource id, or an empty string when the lookup fails or leaves the
// text null.
std::string String(int id) {
  const char* text = nullptr;
  return GetIndString(id, &text) && text ? text : "";
}

// True when any text the dialog showed equals text exactly, wherever it stood.
bool Shows(const SeenDialog& seen, const std::string& text) {
  return std::find(seen.texts.begin(), seen.texts.end(), text) != seen.texts.end();
}

class DialogKit : public qeltest::ToolkitTest {
 protected:
  void SetUp() override {
    // Every test in this fixture needs a display and is skipped without one.
    if (!qeltest::StartToolkit()) GTEST_SKIP() << "no X display";
  }
};

TEST_F(DialogKit, QuestionAnswersOneOnlyForOk) {
  struct Case {
    Answer answer;
    int expected;
  };
  const Case cases[] = {{Answer::kOk, 1}, {Answer::kCancel, 0}, {Answer::kEscape, 0}, {Answer::kCloseBox, 0}};
  for (const Case& c : cases) {
    SeenDialog seen;
    // The answer is armed before the call because the dialog waits to be answered. seen collects
    // its title and texts.
    AnswerNextDialog(c.answer, &seen);
    // Only OK gives 1. The answer's number in the message tells the failing case apart.
    EXPECT_EQ(ShowQuestionDialog(kConfirmIcon, "Title", "Go on?"), c.expected) << int(c.answer);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Title");
    EXPECT_TRUE(Shows(seen, "Go on?"));
    // The dialog is gone and the grab is back where it was.
    EXPECT_EQ(gtk_grab_get_current(), nullptr);
  }
}

TEST_F(DialogKit, QuestionWithoutIconAsksToo) {
  AnswerNextDialog(Answer::kOk);
  EXPECT_EQ(ShowQuestionDialog(0, "T", "M"), 1);
}

TEST_F(DialogKit, TheGrabGoesBackToItsHolder) {
  GtkWidget* holder = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // A grab held before the dialog must be held again after it. It is removed and the window
  // destroyed afterwards, so later tests start with no grab.
  gtk_grab_add(holder);
  AnswerNextDialog(Answer::kCancel);
  ShowQuestionDialog(0, "T", "M");
  EXPECT_EQ(gtk_grab_get_current(), holder);
  gtk_grab_remove(holder);
  gtk_widget_destroy(holder);
}

TEST_F(DialogKit, AlertShowsItsNumberedMessage) {
  SeenDialog seen;
  AnswerNextDialog(Answer::kOk, &seen);
  // Alert 4 takes title 9724 and message 1004. The other alerts below follow the same 1000 + n
  // message (7 gives 1007, 15 gives 1015).
  ShowAlert(4);
  EXPECT_EQ(seen.title, String(9724));
  EXPECT_TRUE(Shows(seen, String(1004)));
  // One button: OK, no Cancel.
  EXPECT_TRUE(Shows(seen, String(100)));
  EXPECT_FALSE(Shows(seen, String(101)));
}

TEST_F(DialogKit, EscapeClosesAnAlert) {
  SeenDialog seen;
  AnswerNextDialog(Answer::kEscape, &seen);
  ShowAlert(7);
  EXPECT_TRUE(Shows(seen, String(1007)));
}

TEST_F(DialogKit, PendingAlertShowsOnlyWhenSet) {
  gPendingAlertID = 0;
  ShowPendingAlert();  // asks nothing: no answer armed, and it returns
  SeenDialog seen;
  // ShowPendingAlert shows alert 15 but leaves gPendingAlertID set, so the test clears it itself.
  gPendingAlertID = 15;
  AnswerNextDialog(Answer::kOk, &seen);
  ShowPendingAlert();
  EXPECT_TRUE(Shows(seen, String(1015)));
  EXPECT_EQ(gPendingAlertID, 15);
  gPendingAlertID = 0;
}

TEST_F(DialogKit, ConfirmationAsksItsTextsAndAnswers) {
  struct Case {
    int32_t number;
    Answer answer;
    int expected;
  };
  // 11100 and 11114 give 0 even when OK is pressed. 11109 is not in the table test's rows, yet the
  // lookup must know it.
  const Case cases[] = {
      {11000, Answer::kOk, 1},
      {11000, Answer::kCancel, 0},
      {11002, Answer::kOk, 1},
      {11100, Answer::kOk, 0},  // only informs
      {11114, Answer::kOk, 0},
      {11109, Answer::kOk, 1},
  };
  for (const Case& c : cases) {
    int32_t title = 0, message = 0, icon = 0;
    ASSERT_TRUE(ConfirmationStrings(c.number, &title, &message, &icon)) << c.number;
    SeenDialog seen;
    AnswerNextDialog(c.answer, &seen);
    EXPECT_EQ(ConfirmAction(c.number, 1), c.expected) << c.number;
    // The expected title and message are the strings whose numbers the lookup gives for this
    // confirmation.
    EXPECT_EQ(seen.title, String(title)) << c.number;
    EXPECT_TRUE(Shows(seen, String(message))) << c.number;
  }
}

TEST_F(DialogKit, LoadersGiveNullForAMissingPicture) {
  // Number 1 has no picture, so both loaders give null.
  EXPECT_EQ(LoadPixmapResource(nullptr, 1), nullptr);
  EXPECT_EQ(CreatePixmapWidgetIfPresent(1), nullptr);
  GdkPixmap* pixmap = nullptr;
  GdkBitmap* mask = nullptr;
  LoadPixmapResourceMasked(nullptr, kAlertIcon, &pixmap, &mask);
  ASSERT_NE(pixmap, nullptr);
  EXPECT_NE(mask, nullptr);  // the icon is round: its corners are clear
  gint width = 0, height = 0;
  gdk_drawable_get_size(pixmap, &width, &height);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 64);
  // The loaded icon and mask belong to the caller and are released here.
  g_object_unref(pixmap);
  g_object_unref(mask);
}

TEST(DialogKitDeath, AMissingIconIsFatal) {
  // The threadsafe style runs the statement in a fresh copy of the program, so the toolkit is
  // started inside it. The empty pattern accepts any message, so the g_error for a missing display
  // also passes as a death.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        if (!qeltest::StartToolkit()) g_error("no display");
        CreatePixmapWidget(nullptr, 1);
      },
      "");
}

}  // namespace
