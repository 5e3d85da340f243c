/*
 * Runs the backgrounds dialog in two phases on one window. First a progress box fills the window
 * while FillLists makes one sample item for each catalogue background plus four random entries,
 * pumping events after each item so that a close of the window is noticed. Then the box is swapped
 * for the notebook table built earlier, and the dialog runs modally. The selection handlers keep
 * the chosen label, its list's kind and a borrowed pixmap for the preview as object data on the
 * dialog, while gBackgroundDlgKind follows the page shown and decides whether every sample is
 * tiled or stretched. After OK, Apply reads that data and hands it to the catalogue and the
 * player's setting.
 */
#include "shell/dialogs/BackgroundsDialog.h"

#include <glib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/table/TableOffViews.h"
#include "framework/ErrorCode.h"
#include "framework/StringResources.h"
#include "framework/WIBImage.h"
#include "platform/tarn.h"
#include "shell/BackgroundCatalogue.h"
#include "shell/QELWindow.h"
#include "shell/dialogs/CursorChoice.h"
#include "shell/dialogs/DialogKit.h"
#include "shell/dialogs/DisplayDialog.h"

// Starts as the pattern kind; MakeContents overwrites it with the player's kind before any sample
// is drawn.
uint32_t gBackgroundDlgKind = kBGPattern;

namespace {

// The lists in page order: kind k's list is kListKeys[k - 1].
const char* const kListKeys[4] = {"patt_list", "grad_list", "pic_list", "rand_list"};
// The entries of the random page, made in this order; entry i is labelled with
// catalogue.randomNames[i].
const char* const kDiceFiles[4] = {"gradientdice.xpm", "patterndice.xpm", "picturedice.xpm",
                                   "allbackgroundsdice.xpm"};

// kind must be 1 to 4; MakePage stored each list on the dialog under the matching key.
GtkList* ListOfKind(GtkWidget* dialog, int kind) {
  return GTK_LIST(g_object_get_data(G_OBJECT(dialog), kListKeys[kind - 1]));
}

// The label of the item last selected, in a kSelectionSize buffer the dialog owns; it is empty
// when nothing is selected.
char* SelectionOf(GtkWidget* dialog) {
  return static_cast<char*>(g_object_get_data(G_OBJECT(dialog), "selection"));
}

// The kind of the list the selection came from (0 when nothing is selected).
int SelectionKind(GtkWidget* dialog) {
  return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(dialog), "selection_kind"));
}

// The window was closed while its samples were being made.
bool ClosedWhileBuilding(GtkWidget* dialog) {
  return g_object_get_data(G_OBJECT(dialog), "closed_while_building") != nullptr;
}

GtkWidget* Preview(GtkWidget* dialog) {
  return GTK_WIDGET(g_object_get_data(G_OBJECT(dialog), "preview_area"));
}

// The folder of the dice pictures, with its trailing slash.
std::string DiceFolder() {
  const char* base = tarn_hascdrom() ? tarn_getcdrompath() : tarn_getdatapath();
  return std::string(base ? base : ".") + "/pixmaps/";
}

// Moves the progress bar one item on and lets the windows repaint.
void AdvanceProgress(GtkWidget* progress) {
  const int current = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(progress), "currentcount")) + 1;
  const int total = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(progress), "totalcount"));
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(progress),
                                total > 0 ? static_cast<double>(current) / total : 1.0);
  // Stored back so the next item counts on. The event loop that follows is also where a close of
  // the window arrives, which FillLists checks after each item. Example: with 10 patterns, 5
  // pictures and 3 gradients the total is 22, so the first item shows 1/22 and the 22nd shows 1.0.
  g_object_set_data(G_OBJECT(progress), "currentcount", GINT_TO_POINTER(current));
  while (gtk_events_pending()) gtk_main_iteration();
}

// A list item: the 64 x 64 tile carrying pixmap (may be null), then the label.
GtkWidget* MakeItem(GtkWidget* progress, GdkPixmap* pixmap, const char* label, gpointer exposeData) {
  // An hbox holding the tile, then the label; SelectChild relies on this order to find both.
  GtkWidget* box = gtk_hbox_new(FALSE, 5);
  GtkWidget* tile = gtk_drawing_area_new();
  gtk_widget_set_size_request(tile, CBackgroundDlg::kSampleSize, CBackgroundDlg::kSampleSize);
  // The tile owns the pixmap, which is unreferenced when the tile is destroyed; the preview only
  // borrows it.
  if (pixmap) g_object_set_data_full(G_OBJECT(tile), "pixmap", pixmap, CBackgroundDlg::FreePixmapData);
  g_signal_connect(tile, "expose_event", G_CALLBACK(CBackgroundDlg::TileExpose), exposeData);
  GtkWidget* text = gtk_label_new(label);
  gtk_misc_set_alignment(GTK_MISC(text), 0.0, 0.5);
  gtk_box_pack_start(GTK_BOX(box), tile, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), text, FALSE, TRUE, 0);
  GtkWidget* item = gtk_list_item_new();
  gtk_container_add(GTK_CONTAINER(item), box);
  gtk_widget_show_all(item);
  AdvanceProgress(progress);
  return item;
}

void AppendItem(GtkWidget* dialog, int kind, GtkWidget* item) {
  GList* items = g_list_append(nullptr, item);
  gtk_list_append_items(ListOfKind(dialog, kind), items);  // takes the list
}

// The pending main-window input is dropped while the dialog is being built:
// the grab sends it to the dialog, which takes none yet.
struct BuildGrab {
  // The grab lasts exactly for the scope of FillLists and is removed on every return path,
  // including the early returns after a close.
  explicit BuildGrab(GtkWidget* w) : widget(w) { gtk_grab_add(widget); }
  ~BuildGrab() { gtk_grab_remove(widget); }
  GtkWidget* widget;
};

}  // namespace

void ShowBackgroundDialog() {
  SetNormalCursor();
  // Memory errors are checked before the dialog opens and again after it has closed and applied
  // its choice.
  CheckMemError();
  CBackgroundDlg::Run();
  CheckMemError();
}

void CBackgroundDlg::Run() {
  GtkWidget* dialog = CreateDialogWindow(StringText(kTitleString));
  int result = 0;
  // The table is built now but not yet placed, because the window holds the progress box while the
  // samples are made. The OK handler writes 1 into result, a local that stays valid because
  // EndModalDialog destroys the dialog before Run returns.
  GtkWidget* table = MakeContents(dialog, &result);
  // Takes ownership of the unplaced table, so it survives until it is added to the window or
  // destroyed after a close.
  g_object_ref_sink(table);
  GtkWidget* vbox = nullptr;
  GtkWidget* progress = nullptr;
  MakeProgressBox(dialog, &vbox, &progress);
  gtk_widget_add_events(dialog, GDK_KEY_RELEASE_MASK);
  // Connected only for the fill; afterwards the modal run's own close handler takes over.
  const gulong closeWhileBuilding =
      g_signal_connect(dialog, "delete_event", G_CALLBACK(CloseWhileBuilding), nullptr);
  gtk_widget_show(dialog);
  // A zeroed buffer, so the selection starts empty; it is freed with the dialog.
  g_object_set_data_full(G_OBJECT(dialog), "selection", g_malloc0(kSelectionSize), g_free);
  FillLists(dialog, progress);
  // Disconnected before the modal run, so a later close goes through DialogDeleteEvent instead of
  // only setting the flag.
  g_signal_handler_disconnect(dialog, closeWhileBuilding);
  if (ClosedWhileBuilding(dialog)) {
    // As after Cancel: nothing is applied.
    gtk_widget_destroy(table);
    // Drops the reference taken by g_object_ref_sink, which the destroy above leaves in place.
    g_object_unref(table);
    gtk_widget_hide(dialog);
    gtk_widget_destroy(dialog);
    return;
  }
  gtk_widget_hide(dialog);
  // Removing the progress box drops the window's reference to it, which leaves room for the table
  // as the window's only child.
  gtk_container_remove(GTK_CONTAINER(dialog), vbox);
  gtk_container_add(GTK_CONTAINER(dialog), table);
  // The window now holds the table, so the sink reference is no longer needed.
  g_object_unref(table);
  // Centred again as it is shown with its new contents.
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  // Escape acts as Cancel; the key-release mask was added before the window was first shown.
  g_signal_connect(dialog, "key_release_event", G_CALLBACK(DialogKeyRelease), nullptr);
  gtk_widget_show(dialog);

  // Only the OK button sets it, through the pointer given to CreateOkCancelButtons.
  result = 0;
  const guint tag = RunModalDialog(dialog);
  // Apply runs while the dialog still exists, because it reads the selection from the dialog's
  // object data.
  if (result) Apply(dialog);
  EndModalDialog(dialog, tag);
}

gboolean CBackgroundDlg::CloseWhileBuilding(GtkWidget* dialog, GdkEvent*, gpointer) {
  g_object_set_data(G_OBJECT(dialog), "closed_while_building", GINT_TO_POINTER(1));
  // Returning TRUE stops the toolkit from destroying the window, which Run still needs for its
  // cleanup.
  return TRUE;
}

void CBackgroundDlg::FillLists(GtkWidget* dialog, GtkWidget* progress) {
  BuildGrab grab(dialog);
  BackgroundCatalogue& catalogue = gBackgroundCatalogue;
  // Each item lets the windows repaint, and the player may close the
  // dialog meanwhile: then nothing more is built.
  const auto closed = [dialog] { return ClosedWhileBuilding(dialog); };
  for (int16_t i = 0; i < catalogue.patternCount && !closed(); ++i) {
    const BGInfo* info = catalogue.patterns[i];
    // A negative file index gives no path, and the item then shows a blank tile.
    const char* path = info->fileIndex >= 0 ? catalogue.files[info->fileIndex] : nullptr;
    AppendItem(dialog, kBGPattern, MakePixmapItem(dialog, progress, path, info->name));
  }
  for (int16_t i = 0; i < catalogue.pictureCount && !closed(); ++i) {
    const BGInfo* info = catalogue.pictures[i];
    const char* path = info->fileIndex >= 0 ? catalogue.files[info->fileIndex] : nullptr;
    AppendItem(dialog, kBGPicture, MakePixmapItem(dialog, progress, path, info->name));
  }
  // Gradients have no file; each sample is drawn from its index in the catalogue's gradient list.
  for (int16_t i = 0; i < catalogue.gradientCount && !closed(); ++i)
    AppendItem(dialog, kBGGradient, MakeGradientItem(dialog, progress, catalogue.gradients[i]->name, i));

  // After a close nothing is preselected or made, and Run discards the window.
  if (closed()) return;
  int16_t* kind;
  char* name;
  PlayerBackgroundSetting(&kind, &name);
  // Selects by position: each list's items were appended in the catalogue's order, so currentIndex
  // counts from the list's first item. Selecting runs SelectChild, which fills the selection, its
  // kind and the preview just as a click would.
  if (*kind >= kBGPattern && *kind <= kBGPicture && catalogue.currentKind == *kind && catalogue.currentIndex >= 0)
    gtk_list_select_item(ListOfKind(dialog, *kind), catalogue.currentIndex);

  const std::string folder = DiceFolder();
  // A null name in catalogue.randomNames still gives an entry, labelled with an empty string.
  for (int i = 0; i < 4 && !closed(); ++i) {
    const std::string path = folder + kDiceFiles[i];
    const char* label = catalogue.randomNames[i] ? catalogue.randomNames[i] : "";
    GtkWidget* item = MakePixmapItem(dialog, progress, path.c_str(), label);
    AppendItem(dialog, kBGRandom, item);
    // gBackgroundDlgKind still holds the player's kind from MakeContents, so a random entry is
    // preselected only when that kind is random and the player's name equals the label.
    if (gBackgroundDlgKind == kBGRandom && std::strcmp(name, label) == 0)
      gtk_list_select_child(ListOfKind(dialog, kBGRandom), item);
  }
}

GtkWidget* CBackgroundDlg::MakeContents(GtkWidget* dialog, int* result) {
  // Four by four: row 0 holds the corner picture and the banner, the notebook spans columns 0-1 of
  // rows 1-3, the preview sits in columns 2-3 of row 1, and the OK/Cancel row sits in columns 2-3
  // of row 3.
  GtkWidget* table = gtk_table_new(4, 4, FALSE);
  gtk_container_set_border_width(GTK_CONTAINER(table), 5);
  gtk_table_set_row_spacings(GTK_TABLE(table), 5);
  gtk_table_set_col_spacings(GTK_TABLE(table), 5);
  const auto none = static_cast<GtkAttachOptions>(0);
  const auto grow = static_cast<GtkAttachOptions>(GTK_EXPAND | GTK_FILL);

  gtk_table_attach(GTK_TABLE(table), CreateOkCancelButtons(dialog, result), 2, 4, 3, 4, none, none, 0, 0);

  GtkWidget* notebook = gtk_notebook_new();
  gtk_table_attach(GTK_TABLE(table), notebook, 0, 2, 1, 4, grow, grow, 0, 0);
  g_signal_connect(notebook, "switch-page", G_CALLBACK(SwitchPage), nullptr);
  const int32_t tabs[4] = {kPatternsTab, kGradientsTab, kPicturesTab, kRandomTab};
  // The pages are added in kind order, so page n shows the list of kind n + 1, which SwitchPage
  // and ListOfKind rely on.
  for (int i = 0; i < 4; ++i) MakePage(dialog, notebook, tabs[i], kListKeys[i]);
  gtk_widget_show(notebook);
  int16_t* kind;
  char* name;
  PlayerBackgroundSetting(&kind, &name);
  // A kind that names no page leaves the first page showing (the toolkit
  // would take a negative page for the last one); the samples still start
  // with the player's kind.
  if (*kind >= kBGPattern && *kind <= kBGRandom) gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook), *kind - 1);
  gBackgroundDlgKind = static_cast<uint32_t>(*kind);

  gtk_table_attach(GTK_TABLE(table), CreatePixmapWidget(dialog, kCornerPicture), 0, 1, 0, 1, none, none, 0, 0);
  gtk_table_attach(GTK_TABLE(table), CreatePixmapWidget(dialog, kBannerPicture), 1, 4, 0, 1, none, none, 0, 0);

  GtkWidget* preview = gtk_drawing_area_new();
  gtk_widget_set_size_request(preview, kPreviewWidth, kPreviewHeight);
  // The dialog keeps its own reference to the preview, released together with the dialog's data,
  // so Preview() stays valid for as long as that data exists.
  g_object_ref(preview);
  g_object_set_data_full(G_OBJECT(dialog), "preview_area", preview, g_object_unref);
  gtk_table_attach(GTK_TABLE(table), preview, 2, 4, 1, 2, none, none, 0, 0);
  g_signal_connect(preview, "expose_event", G_CALLBACK(PreviewExpose), nullptr);
  gtk_widget_show(preview);
  gtk_widget_show(table);
  return table;
}

void CBackgroundDlg::MakePage(GtkWidget* dialog, GtkWidget* notebook, int32_t tabString, const char* listKey) {
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  // Each page's content is a scrolled viewport that holds one single-selection list.
  gtk_notebook_append_page(GTK_NOTEBOOK(notebook), scrolled, gtk_label_new(StringText(tabString)));
  GtkWidget* viewport = gtk_viewport_new(nullptr, nullptr);
  gtk_container_add(GTK_CONTAINER(scrolled), viewport);
  GtkWidget* list = gtk_list_new();
  gtk_list_set_selection_mode(GTK_LIST(list), GTK_SELECTION_SINGLE);
  gtk_container_add(GTK_CONTAINER(viewport), list);
  // Stored without a reference; the list lives as long as the notebook page that contains it.
  g_object_set_data(G_OBJECT(dialog), listKey, list);
  // The dialog is passed as the handlers' data, so they can reach the shared selection state.
  g_signal_connect(list, "select-child", G_CALLBACK(SelectChild), dialog);
  g_signal_connect(list, "unselect-child", G_CALLBACK(UnselectChild), dialog);
  gtk_widget_show_all(scrolled);
}

void CBackgroundDlg::MakeProgressBox(GtkWidget* dialog, GtkWidget** vbox, GtkWidget** progress) {
  BackgroundCatalogue& catalogue = gBackgroundCatalogue;
  // One step for each item FillLists makes: every pattern, picture and gradient, plus the four
  // random entries.
  const int total = catalogue.pictureCount + catalogue.patternCount + catalogue.gradientCount + 4;
  *vbox = gtk_vbox_new(FALSE, 0);
  gtk_box_pack_start(GTK_BOX(*vbox), gtk_label_new(StringText(kProgressString)), FALSE, FALSE, 0);
  *progress = gtk_progress_bar_new();
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(*progress), 0.0);
  g_object_set_data(G_OBJECT(*progress), "currentcount", GINT_TO_POINTER(0));
  g_object_set_data(G_OBJECT(*progress), "totalcount", GINT_TO_POINTER(total));
  gtk_box_pack_start(GTK_BOX(*vbox), *progress, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(dialog), *vbox);
  gtk_widget_show_all(*vbox);
}

GtkWidget* CBackgroundDlg::MakePixmapItem(GtkWidget* dialog, GtkWidget* progress, const char* path,
                                          const char* label) {
  // Realized so that dialog->window exists; the pixmaps are made for that window's display and
  // depth.
  gtk_widget_realize(dialog);
  // A file that is missing or fails to load gives a null pixmap, and so a blank tile.
  GdkPixmap* pixmap = path ? gdk_pixmap_create_from_xpm(dialog->window, nullptr, nullptr, path) : nullptr;
  return MakeItem(progress, pixmap, label, nullptr);
}

GtkWidget* CBackgroundDlg::MakeGradientItem(GtkWidget* dialog, GtkWidget* progress, const char* label,
                                            int index) {
  gtk_widget_realize(dialog);
  // A depth of -1 takes the window's depth.
  GdkPixmap* pixmap = gdk_pixmap_new(dialog->window, kSampleSize, kSampleSize, -1);
  DrawGradientSample(pixmap, kSampleSize, kSampleSize, index);
  return MakeItem(progress, pixmap, label, GINT_TO_POINTER(index));
}

void CBackgroundDlg::DrawGradientSample(GdkDrawable* drawable, int width, int rows, int index) {
  // An index out of range, or a definition that fails to load or parse, leaves the drawable
  // untouched.
  if (index < 0 || index >= gBackgroundCatalogue.gradientCount) return;
  const char* definition = nullptr;
  if (!GetIndString(gBackgroundCatalogue.gradients[index]->resID, &definition) || !definition) return;
  char name[256];
  unsigned short start[3], end[3];
  // The definition is one word followed by six hex numbers: the red, green and blue of the top
  // row, then the colour the rows head toward.
  if (std::sscanf(definition, "%255s %hx %hx %hx %hx %hx %hx", name, &start[0], &start[1], &start[2], &end[0],
                  &end[1], &end[2]) != 7 ||
      rows <= 0)
    return;
  int16_t step[3];
  // The steps per row are truncated toward zero. Example: red from 0x0000 to 0xFFFF over 64 rows
  // steps by 1023, so the last row gets 63 x 1023 = 64449 rather than 0xFFFF.
  for (int c = 0; c < 3; ++c)
    step[c] = static_cast<int16_t>((static_cast<int32_t>(end[c]) - static_cast<int32_t>(start[c])) / rows);

  GdkGC* gc = gdk_gc_new(drawable);
  // Colours are allocated in the main window's colormap when there is one, otherwise in the
  // drawable's, and otherwise in the system colormap.
  GdkColormap* colormap = gMainWindow && gMainWindow->window && gMainWindow->window->window
                              ? gdk_drawable_get_colormap(gMainWindow->window->window)
                              : gdk_drawable_get_colormap(drawable);
  if (!colormap) colormap = gdk_colormap_get_system();
  GdkColor color = {0, start[0], start[1], start[2]};
  // Only column 0 is drawn point by point, with one allocated colour for each row.
  for (int r = 0; r < rows; ++r) {
    GdkColor pixel = color;
    gdk_colormap_alloc_color(colormap, &pixel, TRUE, TRUE);
    gdk_gc_set_foreground(gc, &pixel);
    gdk_draw_point(drawable, gc, 0, r);
    color.red = static_cast<uint16_t>(color.red + step[0]);
    color.green = static_cast<uint16_t>(color.green + step[1]);
    color.blue = static_cast<uint16_t>(color.blue + step[2]);
  }
  // Sends the drawn column out before StretchDrawable copies from the same drawable.
  gdk_flush();
  // The one-pixel column is stretched sideways over the rest of the sample; a width of 1 needs
  // nothing more.
  if (width > 1)
    StretchDrawable(drawable, gc, drawable, 0, 0, 1, static_cast<int16_t>(rows), 0, 1,
                    static_cast<int16_t>(width - 1), static_cast<int16_t>(rows));
  g_object_unref(gc);
}

void CBackgroundDlg::DrawSample(GtkWidget* widget, int width, int height) {
  // An unrealized widget has no window to draw in.
  if (!widget->window) return;
  gdk_window_clear(widget->window);
  GdkGC* gc = gdk_gc_new(widget->window);
  // A tile owns its pixmap. The preview's pixmap is borrowed from the selected tile, or is null,
  // which leaves the area cleared.
  auto* pixmap = static_cast<GdkPixmap*>(g_object_get_data(G_OBJECT(widget), "pixmap"));
  if (pixmap) {
    gint w = 0, h = 0;
    gdk_drawable_get_size(pixmap, &w, &h);
    if (w > 0 && h > 0) {
      // Patterns repeat at their own size. Example: a 16 x 16 pattern in the 240 x 180 preview is
      // drawn 15 times across and 12 times down, with the last row clipped at 180.
      if (gBackgroundDlgKind == kBGPattern) {
        for (int y = 0; y < height; y += h)
          for (int x = 0; x < width; x += w) gdk_draw_drawable(widget->window, gc, pixmap, 0, 0, x, y, w, h);
      } else if (gBackgroundDlgKind >= kBGGradient && gBackgroundDlgKind <= kBGRandom) {
        StretchDrawable(widget->window, gc, pixmap, 0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h), 0, 0,
                        static_cast<int16_t>(width), static_cast<int16_t>(height));
      }
    }
  }
  gdk_flush();
  g_object_unref(gc);
}

gboolean CBackgroundDlg::SwitchPage(GtkNotebook*, gpointer, guint pageNumber, gpointer) {
  // Page n sets kind n + 1; any other page number leaves the kind unchanged.
  if (pageNumber <= 3)
    gBackgroundDlgKind = pageNumber + 1;
  else
    g_warning("Invalid notebook tab selection.");
  return TRUE;
}

void CBackgroundDlg::SelectChild(GtkList* list, GtkWidget* item, gpointer data) {
  auto* dialog = static_cast<GtkWidget*>(data);
  // The item's child is the hbox from MakeItem, whose children are the tile and then the label.
  GList* children = gtk_container_get_children(GTK_CONTAINER(gtk_bin_get_child(GTK_BIN(item))));
  GtkWidget* tile = children ? GTK_WIDGET(children->data) : nullptr;
  GtkWidget* label = children && children->next ? GTK_WIDGET(children->next->data) : nullptr;
  g_list_free(children);
  char* selection = SelectionOf(dialog);
  // The label text is copied, cut to 255 characters plus the terminator.
  if (selection && label) g_strlcpy(selection, gtk_label_get_text(GTK_LABEL(label)), kSelectionSize);
  int kind = 0;
  // The kind comes from the list that holds the item, not from the page shown.
  for (int k = kBGPattern; k <= kBGRandom; ++k)
    if (ListOfKind(dialog, k) == list) kind = k;
  g_object_set_data(G_OBJECT(dialog), "selection_kind", GINT_TO_POINTER(kind));
  GtkWidget* preview = Preview(dialog);
  // Set without a reference or a free function, so the tile keeps ownership of the pixmap.
  g_object_set_data(G_OBJECT(preview), "pixmap", tile ? g_object_get_data(G_OBJECT(tile), "pixmap") : nullptr);
  gtk_widget_queue_draw(preview);
}

void CBackgroundDlg::UnselectChild(GtkList*, GtkWidget*, gpointer data) {
  auto* dialog = static_cast<GtkWidget*>(data);
  // An empty first character is what Apply reads as no choice.
  if (char* selection = SelectionOf(dialog)) selection[0] = '\0';
  g_object_set_data(G_OBJECT(dialog), "selection_kind", GINT_TO_POINTER(0));
  GtkWidget* preview = Preview(dialog);
  g_object_set_data(G_OBJECT(preview), "pixmap", nullptr);
  gtk_widget_queue_draw(preview);
}

gboolean CBackgroundDlg::TileExpose(GtkWidget* widget, GdkEventExpose*, gpointer) {
  DrawSample(widget, kSampleSize, kSampleSize);
  // Returning TRUE ends the expose handling here.
  return TRUE;
}

gboolean CBackgroundDlg::PreviewExpose(GtkWidget* widget, GdkEventExpose*, gpointer) {
  DrawSample(widget, kPreviewWidth, kPreviewHeight);
  return TRUE;
}

void CBackgroundDlg::FreePixmapData(gpointer pixmap) {
  // The destroy notify for the tile's pixmap data; a null pointer is ignored.
  if (pixmap) g_object_unref(pixmap);
}

void CBackgroundDlg::Apply(GtkWidget* dialog) {
  const char* selection = SelectionOf(dialog);
  // The chosen item's own list decides the kind; with nothing chosen, the
  // page shown does.
  const int listKind = SelectionKind(dialog);
  // Example: choosing a picture and then showing the random page gives the picture kind, while
  // choosing nothing with the gradient page shown gives the gradient kind and an empty selection.
  const auto kind = static_cast<int16_t>(listKind ? listKind : static_cast<int>(gBackgroundDlgKind));
  if (kind == kBGRandom) gRandomBackgroundChosen = 0;
  int16_t* playerKind;
  char* playerName;
  PlayerBackgroundSetting(&playerKind, &playerName);
  *playerKind = kind;
  // The player's kind is already set when Select runs; a nonzero answer returns before the name is
  // copied or the table repainted.
  if (gBackgroundCatalogue.Select(kind, selection) != 0) {
    DebugPrintf("Error in CBackgroundDlg::DrawSample opening background. bgtype = %d", kind);
    return;
  }
  // An empty choice on a list page has been replaced by the default, whose
  // name the catalogue has stored already.
  if (selection[0] != '\0' || kind == kBGRandom) g_strlcpy(playerName, selection, kSelectionSize);
  // The background view, when one exists, is updated first, so the repaint shows the new choice.
  if (gBackgroundOffView) gBackgroundOffView->Update();
  RepaintWholeTable();
}
