/*
 * Wraps a toplevel GTK window as a WIBView. CreateWidget makes the GtkWindow and records this
 * object in gWIBWindow, which NewDialogWindow uses as the parent of each dialog. The destructor
 * clears that global only while it still points here. Every method that touches GTK first checks
 * its widget, so it does nothing before CreateWidget. Redraws and pointer queries go through
 * drawingArea, which CreateWidget leaves null.
 */
#include "framework/WIBWindow.h"

WIBWindow* gWIBWindow = nullptr;

WIBWindow::WIBWindow() : window(nullptr), vbox(nullptr), eventBox(nullptr), drawingArea(nullptr) {}

WIBWindow::~WIBWindow() {
  if (window) {
    // Hide first so the view's visible flag reads 0 once the widget is gone.
    Hide();
    gtk_widget_destroy(window);
    window = nullptr;
  }
  // A window whose widget was made later owns the global, so it is left to that window.
  if (gWIBWindow == this) gWIBWindow = nullptr;
}

void WIBWindow::Show() {
  if (!window) return;
  visible = 1;
  gtk_widget_show(window);
}

void WIBWindow::Hide() {
  if (!window) return;
  visible = 0;
  gtk_widget_hide(window);
}

void WIBWindow::Update() { WIBView::Update(); }

void WIBWindow::MoveTo(int16_t h, int16_t v) {
  if (window) gtk_window_move(GTK_WINDOW(window), h, v);
}

void WIBWindow::SetSize(int16_t width, int16_t height) {
  if (drawingArea) {
    gtk_widget_set_size_request(drawingArea, width, height);
    gtk_widget_queue_resize(drawingArea);
  }
  WIBView::SetSize(width, height);
}

int16_t WIBWindow::SpareQuery() { return 1; }

void WIBWindow::Close() { Hide(); }

void WIBWindow::FocusIn() {}

void WIBWindow::FocusOut() {}

void WIBWindow::MouseDrag(WIBPoint) {}

void WIBWindow::MouseUp(WIBPoint, int16_t) {}

void WIBWindow::CreateWidget(int16_t) {
  window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gWIBWindow = this;
  // A second CreateWidget drops the old box and drawing area, so stale widgets are never used.
  vbox = nullptr;
  drawingArea = nullptr;
  // Not resizable by the user; the window follows its contents' size.
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
}

void WIBWindow::SetTitle(const char* text) {
  if (window && text) gtk_window_set_title(GTK_WINDOW(window), text);
}

void WIBWindow::InvalRect(const WIBRect& rect) {
  if (!window || !drawingArea || !GTK_WIDGET_DRAWABLE(drawingArea)) return;
  // Converts edges to origin and size, e.g. left 10, top 20, right 50, bottom 60 gives x 10, y 20,
  // width 40, height 40.
  GdkRectangle area = {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  if (area.width <= 0 || area.height <= 0) return;
  // Invalidating and processing at once delivers the expose before we
  // return, except inside another expose of the same window, where GDK
  // delivers it right after that one.
  gdk_window_invalidate_rect(drawingArea->window, &area, FALSE);
  gdk_window_process_updates(drawingArea->window, FALSE);
}

void WIBWindow::GetMouse(WIBPoint* point) {
  gint x = 0, y = 0;
  if (drawingArea && drawingArea->window) gdk_window_get_pointer(drawingArea->window, &x, &y, nullptr);
  // The cast keeps the low 16 bits, so a coordinate past 32767 wraps negative.
  point->h = static_cast<int16_t>(x);
  point->v = static_cast<int16_t>(y);
}

void WIBWindow::GetGlobalOrigin(WIBPoint* point) {
  gint x = 0, y = 0;
  if (window && window->window) gdk_window_get_root_origin(window->window, &x, &y);
  point->h = static_cast<int16_t>(x);
  point->v = static_cast<int16_t>(y);
}

GtkWidget* NewDialogWindow() {
  GtkWidget* dialog = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_type_hint(GTK_WINDOW(dialog), GDK_WINDOW_TYPE_HINT_DIALOG);
  // With no main window yet, the dialog has no parent.
  if (gWIBWindow && gWIBWindow->window)
    gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(gWIBWindow->window));
  return dialog;
}
