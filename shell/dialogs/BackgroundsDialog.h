// The backgrounds dialog: the catalogue's backgrounds on four notebook
// pages (patterns, gradients, pictures, random), each entry a 64 x 64 sample
// beside its name, a 240 x 180 preview of the entry last selected, and OK
// and Cancel.  While the samples are made a progress bar shows instead.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

// Lets the player choose the table's background.
void ShowBackgroundDialog();

// The kind (1-4) of the notebook page shown; it decides how the samples are
// drawn (tiled on the pattern page, stretched elsewhere).
extern uint32_t gBackgroundDlgKind;

// The dialog's operations; its state lives on the dialog window as object
// data ("selection", "selection_kind", the four lists, "preview_area",
// "closed_while_building").
class CBackgroundDlg {
 public:
  enum : int32_t {
    kTitleString = 9775,
    kPatternsTab = 9776,
    kGradientsTab = 9777,
    kPicturesTab = 9778,
    kRandomTab = 9779,
    kProgressString = 9784,
    kCornerPicture = 23000,
    kBannerPicture = 11000,
  };
  enum : int { kSelectionSize = 256, kSampleSize = 64, kPreviewWidth = 240, kPreviewHeight = 180 };

  static void Run();
  static GtkWidget* MakeContents(GtkWidget* dialog, int* result);
  static void MakePage(GtkWidget* dialog, GtkWidget* notebook, int32_t tabString, const char* listKey);
  static void MakeProgressBox(GtkWidget* dialog, GtkWidget** vbox, GtkWidget** progress);
  static GtkWidget* MakePixmapItem(GtkWidget* dialog, GtkWidget* progress, const char* path, const char* label);
  static GtkWidget* MakeGradientItem(GtkWidget* dialog, GtkWidget* progress, const char* label, int index);
  static void DrawSample(GtkWidget* widget, int width, int height);
  static void DrawGradientSample(GdkDrawable* drawable, int width, int rows, int index);
  // Fills the four lists (with the progress shown) and pre-selects the
  // player's background.  Meanwhile the dialog holds the grab, so the main
  // window takes no input.  Stops when the dialog is closed meanwhile.
  static void FillLists(GtkWidget* dialog, GtkWidget* progress);
  // The window's close box while the lists fill: no modal run is there to
  // end yet, so the close is noted on the dialog, and the dialog ends
  // without running, as after Cancel.
  static gboolean CloseWhileBuilding(GtkWidget* dialog, GdkEvent* event, gpointer data);
  // Applies an OK: the choice becomes the player's background and the table
  // is repainted.
  static void Apply(GtkWidget* dialog);

  static gboolean SwitchPage(GtkNotebook* notebook, gpointer page, guint pageNumber, gpointer data);
  static void SelectChild(GtkList* list, GtkWidget* item, gpointer dialog);
  static void UnselectChild(GtkList* list, GtkWidget* item, gpointer dialog);
  static gboolean TileExpose(GtkWidget* widget, GdkEventExpose* event, gpointer data);
  static gboolean PreviewExpose(GtkWidget* widget, GdkEventExpose* event, gpointer data);
  static void FreePixmapData(gpointer pixmap);
};
