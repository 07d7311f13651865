// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/x11_window_manager.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The values of a property of `window` of type `type` (32-bit items).
template <typename Item>
bool ReadItems(Display* display, Window window, Atom property, Atom type, Item** items,
               unsigned long* count) {
  Atom actualType = None;
  int format = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Reads at most 4096 items from the start of the property; a longer list is cut there. Xlib
  // hands back 32-bit items as an array of longs, which is why Item has to be a long-sized type
  // such as Window or Atom.
  if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format, count, &after,
                         &data) != Success)
    return false;
  // A missing property or another type still counts as Success for Xlib, so both are sorted out
  // here, and a buffer may need freeing even then.
  if (actualType != type || format != 32 || *count == 0) {
    if (data) XFree(data);
    return false;
  }
  *items = reinterpret_cast<Item*>(data);
  // From here the caller owns the array and must release it with XFree.
  return true;
}

}  // namespace

bool WindowManagerDoesFullscreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Window root = DefaultRootWindow(display);
  // Atoms only a window manager (or a client that met one) has made.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  // With True as last argument XInternAtom creates nothing, so None means that no client has ever
  // used the name on this server.
  if (check == None || supported == None || fullscreen == None) return false;
  Window* manager = nullptr;
  unsigned long count = 0;
  // Only the property's presence counts; the window it names is not used.
  if (!ReadItems(display, root, check, XA_WINDOW, &manager, &count)) return false;
  XFree(manager);
  Atom* atoms = nullptr;
  if (!ReadItems(display, root, supported, XA_ATOM, &atoms, &count)) return false;
  bool found = false;
  for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == fullscreen;
  XFree(atoms);
  return found;
}

#else

bool WindowManagerDoesFullscreen(SDL_Window*) { return true; }

#endif
