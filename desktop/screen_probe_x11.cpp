// screen_probe_x11.cpp: the screen asked of the X server (XWayland on a Wayland desktop) over xcb.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/screen_probe.h"

#include <QString>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

template <class T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
TReply<T> Own(T* reply) {
  return TReply<T>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
  const auto reply = Own(xcb_intern_atom_reply(connection, cookie, nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The monitor that holds the point (0, 0), else the primary one, else the first; the whole root
// window when the server has no RandR 1.5 monitors.
QRect MonitorAtOrigin(xcb_connection_t* connection, const xcb_screen_t& screen) {
  const QRect root(0, 0, screen.width_in_pixels, screen.height_in_pixels);
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection, &xcb_randr_id);
  if (!randr || !randr->present) return root;
  const auto version = Own(xcb_randr_query_version_reply(
      connection, xcb_randr_query_version(connection, 1, 5), nullptr));
  if (!version || (version->major_version == 1 && version->minor_version < 5)) return root;
  const auto monitors = Own(xcb_randr_get_monitors_reply(
      connection, xcb_randr_get_monitors(connection, screen.root, 1), nullptr));
  if (!monitors) return root;
  QRect first, primary;
  for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem;
       xcb_randr_monitor_info_next(&it)) {
    const QRect rect(it.data->x, it.data->y, it.data->width, it.data->height);
    if (rect.isEmpty()) continue;
    if (rect.contains(0, 0)) return rect;
    if (first.isEmpty()) first = rect;
    if (it.data->primary && primary.isEmpty()) primary = rect;
  }
  return !primary.isEmpty() ? primary : !first.isEmpty() ? first : root;
}

// Xft.dpi from the RESOURCE_MANAGER text ("Xft.dpi:\t192\n"), 0 when it is not there.
double XftDpi(std::string_view resources) {
  constexpr std::string_view key = "Xft.dpi:";
  for (std::size_t at = resources.find(key); at != std::string_view::npos;
       at = resources.find(key, at + 1)) {
    if (at != 0 && resources[at - 1] != '\n') continue;
    const std::string value(resources.substr(at + key.size(), 32));
    const double dpi = std::strtod(value.c_str(), nullptr);
    return dpi > 0 ? dpi : 0;
  }
  return 0;
}

using TConnection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;
TConnection& ProbeConnection() {
  static TConnection connection(nullptr, &xcb_disconnect);
  return connection;
}

// Whether the X server can tell the screen the window opens on: Qt draws there (xcb, by choice
// or by default), or on a Wayland desktop whose XWayland sees the same monitors. Offscreen and
// the other platforms have no such screen.
bool XServerKnowsTheScreen() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  return platform.isEmpty() || platform.startsWith(QStringLiteral("xcb")) ||
         platform.startsWith(QStringLiteral("wayland"));
}

}  // namespace

std::optional<TScreenInfo> ProbeX11Screen(const QByteArray& display) {
  if (display.isEmpty()) return std::nullopt;
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(display.constData(), &screenNumber);
  // Kept open until Qt has connected (ForgetWindowScale closes it): an X server whose last
  // client leaves resets itself, and a client connecting meanwhile waits for that (some 60 ms
  // on Xvfb) or is refused.
  ProbeConnection().reset(connection);
  if (!connection || xcb_connection_has_error(connection)) {
    ProbeConnection().reset();
    return std::nullopt;
  }
  const xcb_screen_t* screen = nullptr;
  for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
       xcb_screen_next(&it), --screenNumber) {
    if (screenNumber == 0) {
      screen = it.data;
      break;
    }
  }
  if (!screen) return std::nullopt;

  // Every request is sent before the first reply is awaited: a few round trips in all.
  constexpr std::string_view workareaName = "_NET_WORKAREA";
  constexpr std::string_view desktopName = "_NET_CURRENT_DESKTOP";
  const auto workareaCookie = xcb_intern_atom(connection, 1, uint16_t(workareaName.size()),
                                              workareaName.data());
  const auto desktopCookie = xcb_intern_atom(connection, 1, uint16_t(desktopName.size()),
                                             desktopName.data());
  const auto resourcesCookie =
      xcb_get_property(connection, 0, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0,
                       16384);
  const xcb_atom_t workareaAtom = Atom(connection, workareaCookie);
  const xcb_atom_t desktopAtom = Atom(connection, desktopCookie);
  const auto workareaProperty =
      workareaAtom == XCB_ATOM_NONE
          ? xcb_get_property_cookie_t{}
          : xcb_get_property(connection, 0, screen->root, workareaAtom, XCB_ATOM_CARDINAL, 0, 1024);
  const auto desktopProperty =
      desktopAtom == XCB_ATOM_NONE
          ? xcb_get_property_cookie_t{}
          : xcb_get_property(connection, 0, screen->root, desktopAtom, XCB_ATOM_CARDINAL, 0, 1);

  TScreenInfo info;
  info.Available = MonitorAtOrigin(connection, *screen);

  if (const auto resources = Own(xcb_get_property_reply(connection, resourcesCookie, nullptr))) {
    const auto* text = static_cast<const char*>(xcb_get_property_value(resources.get()));
    const double dpi = XftDpi(std::string_view(text, std::size_t(xcb_get_property_value_length(
                                                         resources.get()))));
    // Qt scales by the desktop's Xft.dpi unless told not to.
    if (dpi > 0 && qEnvironmentVariable("QT_ENABLE_HIGHDPI_SCALING") != QStringLiteral("0"))
      info.DesktopScale = dpi / 96.0;
  }
  std::uint32_t desktop = 0;
  if (desktopAtom != XCB_ATOM_NONE) {
    if (const auto reply = Own(xcb_get_property_reply(connection, desktopProperty, nullptr));
        reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4)
      desktop = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  }
  if (workareaAtom != XCB_ATOM_NONE) {
    if (const auto reply = Own(xcb_get_property_reply(connection, workareaProperty, nullptr));
        reply && reply->format == 32) {
      // Four numbers per virtual desktop: x, y, width, height.
      const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
      const int count = xcb_get_property_value_length(reply.get()) / 4;
      const std::uint32_t index = std::uint32_t(count / 4) > desktop ? desktop : 0;
      if (count >= 4) {
        const QRect workarea(int(values[4 * index]), int(values[4 * index + 1]),
                             int(values[4 * index + 2]), int(values[4 * index + 3]));
        const QRect available = info.Available & workarea;
        if (!available.isEmpty()) info.Available = available;
      }
    }
  }
  return info;
}

std::optional<TScreenInfo> ProbeScreen() {
  if (!XServerKnowsTheScreen()) return std::nullopt;
  return ProbeX11Screen(qgetenv("DISPLAY"));
}

void CloseScreenProbe() { ProbeConnection().reset(); }
