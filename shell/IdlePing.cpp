/*
 * Answers _QEL_IDLE_PING client messages through a GDK filter. The filter copies each event to the
 * heap and queues SendBack at low idle priority; SendBack readdresses the copy to the root window,
 * sends it, flushes the display and frees the copy.
 */
#include "shell/IdlePing.h"

#include <X11/Xlib.h>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

namespace {

gboolean SendBack(gpointer data) {
  auto* message = static_cast<XClientMessageEvent*>(data);
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  const Window root = DefaultRootWindow(display);
  message->window = root;
  XSendEvent(display, root, False, SubstructureNotifyMask, reinterpret_cast<XEvent*>(message));
  XFlush(display);
  delete message;
  // FALSE removes the idle source, so each ping is answered once.
  return FALSE;
}

GdkFilterReturn OnIdlePing(GdkXEvent* xevent, GdkEvent*, gpointer) {
  // Answered below the toolkit's own redrawing, so after everything pending.
  auto* copy = new XClientMessageEvent(static_cast<XEvent*>(xevent)->xclient);
  g_idle_add_full(G_PRIORITY_LOW, SendBack, copy, nullptr);
  return GDK_FILTER_REMOVE;
}

}  // namespace

void InstallIdlePing() {
  gdk_display_add_client_message_filter(gdk_display_get_default(), gdk_atom_intern("_QEL_IDLE_PING", FALSE),
                                        OnIdlePing, nullptr);
}
