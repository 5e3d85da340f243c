// Renders a table holding all 52 faces, both highlighted renderings, card
// backs, thick stacks, the empty-pile indentation, a dimmed foundation ace and
// the redeal button, at window sizes 1, 4 and 7, to PNG files for a reviewer
// to look at.
//
//   render_table [output folder [data folder]]
//
// The output folder defaults to the current folder, the data folder to the
// repository's data folder.  Writes table_size1.png, table_size4.png and
// table_size7.png.
#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/CDeckWithRedeal.h"
#include "engine/CFoundation.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CStack.h"
#include "engine/NewGame.h"
#include "engine/table/CardDrawing.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/OffViews.h"
#include "engine/table/QELOffscreen.h"
#include "engine/table/TableOffViews.h"
#include "framework/ErrorCode.h"
#include "framework/StringResources.h"
#include "platform/tarn.h"
#include "shell/QELWindow.h"

#ifndef QEL_RENDER_DATA_DIR
#define QEL_RENDER_DATA_DIR "data"
#endif

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Loads the string resources of the data folder; picture entries kept
// beside the pictures (pixmaps/pixmaps.qel.txt) are added to them.
bool LoadResources(const std::string& data) {
  std::string text = ReadFile(data + "/QEL.txt");
  if (text.empty()) return false;
  text += "\n" + ReadFile(data + "/pixmaps/pixmaps.qel.txt");
  gchar* path = g_build_filename(g_get_tmp_dir(), "render_table_QEL.txt", nullptr);
  std::ofstream(path) << text;
  LoadStringResources(path);
  g_unlink(path);
  g_free(path);
  return true;
}

WIBRect CardRect(int left, int top) {
  return WIBRect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(top + gCardHeight),
                 static_cast<int16_t>(left + gCardWidth)};
}

// Draws the sample table into gOffscreen1.
void ComposeTable() {
  const int cw = gCardWidth, ch = gCardHeight;
  const int margin = cw / 4;
  const int rowStep = ch + ch / 12;
  const int dh = (cw * 3) / 4;
  gDrawCommand.view = gOffscreen1;

  // One row per suit, ace to king, fanned to the right.
  for (int16_t suit = 1; suit <= 4; ++suit) {
    CPile row;
    WIBRect first = CardRect(margin, margin + (suit - 1) * rowStep);
    row.SetPosition(&first, static_cast<int16_t>(dh), 0, 13, 1);
    for (int16_t rank = 1; rank <= 13; ++rank) row.AddCard(rank, suit, 1, 1);
    // Both highlighted renderings on a few cards.
    gDrawCommand.view = gOffscreen1;
    row.DrawCardHilited(static_cast<int16_t>(suit + 3), 1);
    row.DrawCardHilited(13, 5);
  }

  // Beside the rows: thick stacks, the empty pile, a dimmed foundation ace
  // and the empty stock's redeal button.
  const int columnA = margin + 12 * dh + cw + margin;
  const int columnB = columnA + cw + margin;
  CStack backs;
  WIBRect place = CardRect(columnA, margin);
  backs.SetPosition(&place, 0, 0, 24, 1);
  for (int i = 0; i < 20; ++i) backs.AddCard(1, 1, 0, 1);

  CPile empty;
  place = CardRect(columnA, margin + rowStep);
  empty.SetPosition(&place, 0, 0, 13, 1);

  CFoundation foundation;
  place = CardRect(columnA, margin + 2 * rowStep);
  foundation.SetPosition(&place, 0, 0, 13, 1);
  foundation.SetBaseCard(1, 4);
  foundation.Draw();

  CStack waste;
  place = CardRect(columnA, margin + 3 * rowStep);
  waste.SetPosition(&place, 0, 0, 24, 1);
  for (int16_t rank = 1; rank <= 12; ++rank) waste.AddCard(rank, 3, 1, 1);
  waste.DrawCardHilited(12, 1);

  gGameInProgress = 1;
  CDeckWithRedeal stock;
  place = CardRect(columnB, margin);
  stock.SetPosition(&place, 0, 0, 24, 1);
  gDrawCommand.view = gOffscreen1;

  CStack squared;
  place = CardRect(columnB, margin + rowStep);
  squared.SetPosition(&place, 0, 0, 24, 1);
  for (int16_t rank = 1; rank <= 13; ++rank) squared.AddCard(rank, 2, 1, 1);
}

bool SavePng(const std::string& path) {
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_drawable(nullptr, gOffscreen1->drawable, nullptr, 0, 0, 0, 0,
                                                   gWindowWidth, gWindowHeight);
  if (!pixbuf) return false;
  GError* error = nullptr;
  bool saved = gdk_pixbuf_save(pixbuf, path.c_str(), "png", &error, nullptr);
  if (error) {
    std::fprintf(stderr, "render_table: %s\n", error->message);
    g_error_free(error);
  }
  g_object_unref(pixbuf);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "render_table: cannot open the display\n");
    return 1;
  }
  std::string output = argc > 1 ? argv[1] : ".";
  std::string data = argc > 2 ? argv[2] : QEL_RENDER_DATA_DIR;
  if (!LoadResources(data)) {
    std::fprintf(stderr, "render_table: no QEL.txt in %s\n", data.c_str());
    return 1;
  }
  // Pictures are read from the game CD's folder when one is known: name the
  // data folder so.
  tarn_setcdrompath(data.c_str());

  gCardCornerRadius = 8;
  gGameType = 12;
  InitDrawColors();
  gDrawCommand.variant = kNormalVariant;
  int failures = 0;
  for (int16_t code : {1, 4, 7}) {
    gWindowSize = code;
    SetWindowSizeMetrics();
    MakeCardMaskRegion();
    AllocateOffViews();
    RedrawOffViews();
    ComposeTable();
    std::string path = output + "/table_size" + std::to_string(code) + ".png";
    if (SavePng(path)) {
      std::printf("%s (%d x %d, cards %d x %d)\n", path.c_str(), gWindowWidth, gWindowHeight, gCardWidth,
                  gCardHeight);
    } else {
      std::fprintf(stderr, "render_table: could not write %s\n", path.c_str());
      ++failures;
    }
    FreeOffViews();
  }
  FreeStringResources();
  return failures == 0 ? 0 : 1;
}
