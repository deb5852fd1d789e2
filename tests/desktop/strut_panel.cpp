// strut_panel.cpp: a test helper that stands in for a desktop's panel: a dock window across the
// top or the bottom of the screen that reserves its height with _NET_WM_STRUT and
// _NET_WM_STRUT_PARTIAL, as taskbars do, so that the window manager takes it out of the work
// area. Stays until it is killed.
// Usage: strut_panel top|bottom HEIGHT (DISPLAY names the server); prints "ready" once the window
// manager's _NET_WORKAREA leaves the panel out, and fails after five seconds without that.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// The height of the first desktop's work area, 0 when the window manager sets none.
uint32_t WorkareaHeight(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t workarea) {
  const auto cookie = xcb_get_property(connection, 0, root, workarea, XCB_ATOM_CARDINAL, 0, 4);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  uint32_t height = 0;
  if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 16)
    height = static_cast<const uint32_t*>(xcb_get_property_value(reply))[3];
  std::free(reply);
  return height;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "top") != 0 && std::strcmp(argv[1], "bottom") != 0) ||
      std::atoi(argv[2]) <= 0) {
    std::fprintf(stderr, "usage: %s top|bottom HEIGHT\n", argv[0]);
    return 2;
  }
  const bool top = std::strcmp(argv[1], "top") == 0;
  const auto height = uint32_t(std::atoi(argv[2]));
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "strut_panel: no X server\n");
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const uint32_t width = screen->width_in_pixels;
  const int16_t y = top ? 0 : int16_t(screen->height_in_pixels - height);

  const xcb_window_t panel = xcb_generate_id(connection);
  const uint32_t values[] = {screen->black_pixel};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, panel, screen->root, 0, y, uint16_t(width),
                    uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL, values);
  const xcb_atom_t type = Atom(connection, "_NET_WM_WINDOW_TYPE");
  const xcb_atom_t dock = Atom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel, type, XCB_ATOM_ATOM, 32, 1, &dock);
  // left, right, top, bottom; then the partial form's start and end of each side.
  uint32_t strut[12] = {};
  strut[top ? 2 : 3] = height;
  strut[top ? 9 : 11] = width - 1;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel, Atom(connection, "_NET_WM_STRUT"),
                      XCB_ATOM_CARDINAL, 32, 4, strut);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel,
                      Atom(connection, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12, strut);
  xcb_map_window(connection, panel);
  xcb_flush(connection);

  const xcb_atom_t workarea = Atom(connection, "_NET_WORKAREA");
  const uint32_t wanted = screen->height_in_pixels - height;
  for (int i = 0; i < 100 && WorkareaHeight(connection, screen->root, workarea) != wanted; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (WorkareaHeight(connection, screen->root, workarea) != wanted) {
    std::fprintf(stderr, "strut_panel: the work area did not leave the panel out\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  pause();
  return 0;
}
