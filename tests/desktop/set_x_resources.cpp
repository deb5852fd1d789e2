// set_x_resources.cpp: a test helper that puts a text into the X server's RESOURCE_MANAGER
// property (as xrdb does, e.g. "Xft.dpi:\t144\n") and stays connected until it is killed: a
// server whose last client leaves resets itself and forgets the property.
// Usage: set_x_resources TEXT (DISPLAY names the server); prints "ready" once it is set.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s TEXT\n", argv[0]);
    return 2;
  }
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "set_x_resources: no X server\n");
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const auto cookie = xcb_change_property_checked(
      connection, XCB_PROP_MODE_REPLACE, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING,
      8, static_cast<uint32_t>(std::strlen(argv[1])), argv[1]);
  if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
    std::free(error);
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  pause();
  return 0;
}
