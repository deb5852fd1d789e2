// screen_probe_x11.cpp: the screen asked of the X server (XWayland on a Wayland desktop) over xcb.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/screen_probe.h"

#include <QString>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// The atoms the probe asks about, interned all at once; each is XCB_ATOM_NONE when nobody has
// made it, which for the window manager's own atoms means no window manager set them.
struct TAtoms {
  xcb_atom_t Workarea, CurrentDesktop, Supported, SupportingWmCheck, RequestFrameExtents,
      FrameExtents, WindowType, WindowTypeNormal, MotifHints;
};

TAtoms InternAtoms(xcb_connection_t* connection) {
  constexpr std::string_view names[] = {
      "_NET_WORKAREA",         "_NET_CURRENT_DESKTOP", "_NET_SUPPORTED",
      "_NET_SUPPORTING_WM_CHECK", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS",
      "_NET_WM_WINDOW_TYPE",   "_NET_WM_WINDOW_TYPE_NORMAL", "_MOTIF_WM_HINTS"};
  xcb_intern_atom_cookie_t cookies[std::size(names)];
  for (std::size_t i = 0; i < std::size(names); ++i)
    cookies[i] = xcb_intern_atom(connection, 1, uint16_t(names[i].size()), names[i].data());
  xcb_atom_t atoms[std::size(names)];
  for (std::size_t i = 0; i < std::size(names); ++i) atoms[i] = Atom(connection, cookies[i]);
  return {atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6], atoms[7], atoms[8]};
}

xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window,
                                      xcb_atom_t atom, xcb_atom_t type, uint32_t length) {
  return atom == XCB_ATOM_NONE ? xcb_get_property_cookie_t{}
                               : xcb_get_property(connection, 0, window, atom, type, 0, length);
}

// The 32-bit values of a property asked with AskProperty; empty when it is not set.
std::vector<uint32_t> Values(xcb_connection_t* connection, xcb_atom_t atom,
                             xcb_get_property_cookie_t cookie) {
  if (atom == XCB_ATOM_NONE) return {};
  const auto reply = Own(xcb_get_property_reply(connection, cookie, nullptr));
  if (!reply || reply->format != 32) return {};
  const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// Whether an EWMH window manager runs and says it tells the frame of a window before it is
// mapped: its check window names itself (a stale one left by a window manager that has gone
// does not), and _NET_SUPPORTED lists _NET_REQUEST_FRAME_EXTENTS.
bool TellsFrameExtents(xcb_connection_t* connection, const TAtoms& atoms,
                       const std::vector<uint32_t>& check, const std::vector<uint32_t>& supported) {
  if (check.empty() || atoms.RequestFrameExtents == XCB_ATOM_NONE ||
      std::find(supported.begin(), supported.end(), atoms.RequestFrameExtents) == supported.end())
    return false;
  const std::vector<uint32_t> own =
      Values(connection, atoms.SupportingWmCheck,
             AskProperty(connection, check.front(), atoms.SupportingWmCheck, XCB_ATOM_WINDOW, 1));
  return !own.empty() && own.front() == check.front();
}

// The frame the window manager gives a window like the game's: an unmapped window of `size`
// with the game window's hints (a fixed size, a normal window with a title, the system menu and
// a close button, as Qt describes it) asks with _NET_REQUEST_FRAME_EXTENTS, and the answer comes
// as its _NET_FRAME_EXTENTS. Nothing when no answer comes within FrameWaitMs.
std::optional<QMargins> RequestFrameExtents(xcb_connection_t* connection,
                                            const xcb_screen_t& screen, const TAtoms& atoms,
                                            QSize size) {
  const xcb_window_t window = xcb_generate_id(connection);
  const uint32_t events[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen.root, 0, 0,
                    uint16_t(size.width()), uint16_t(size.height()), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual, XCB_CW_EVENT_MASK, events);
  // WM_NORMAL_HINTS with the minimum and the maximum size: a window that cannot be resized, which
  // some window managers frame without a resize grip.
  uint32_t sizeHints[18] = {};
  sizeHints[0] = (1u << 4) | (1u << 5);
  sizeHints[5] = sizeHints[7] = uint32_t(size.width());
  sizeHints[6] = sizeHints[8] = uint32_t(size.height());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                      XCB_ATOM_WM_SIZE_HINTS, 32, 18, sizeHints);
  if (atoms.WindowType != XCB_ATOM_NONE && atoms.WindowTypeNormal != XCB_ATOM_NONE)
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms.WindowType,
                        XCB_ATOM_ATOM, 32, 1, &atoms.WindowTypeNormal);
  if (atoms.MotifHints != XCB_ATOM_NONE) {
    // Functions move and close (and the minimise Qt leaves); decorations border, title, menu
    // and minimise: what Qt sets for the game's window flags.
    const uint32_t motif[5] = {0x3, 0x26, 0x1e, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms.MotifHints,
                        atoms.MotifHints, 32, 5, motif);
  }
  xcb_client_message_event_t request = {};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = window;
  request.type = atoms.RequestFrameExtents;
  xcb_send_event(connection, 0, screen.root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(connection);

  std::optional<QMargins> frame;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(FrameWaitMs);
  bool answered = false;
  while (!answered && !xcb_connection_has_error(connection)) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      answered = answered || ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                              change->window == window && change->atom == atoms.FrameExtents);
      std::free(event);
    }
    if (answered) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    poll(&readable, 1, int(left.count()) + 1);
  }
  if (answered) {
    // Left, right, top, bottom.
    const std::vector<uint32_t> extents = Values(
        connection, atoms.FrameExtents,
        AskProperty(connection, window, atoms.FrameExtents, XCB_ATOM_CARDINAL, 4));
    if (extents.size() == 4 && std::all_of(extents.begin(), extents.end(),
                                           [](uint32_t side) { return side < 10000; }))
      frame = QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
  }
  xcb_destroy_window(connection, window);
  xcb_flush(connection);
  return frame;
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

std::optional<TScreenInfo> ProbeX11Screen(const QByteArray& display, QSize client) {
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

  // Every request is sent before the first reply is awaited: a few round trips in all, and one
  // to the window manager for the frame.
  const auto resourcesCookie =
      xcb_get_property(connection, 0, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0,
                       16384);
  const TAtoms atoms = InternAtoms(connection);
  const auto workareaProperty =
      AskProperty(connection, screen->root, atoms.Workarea, XCB_ATOM_CARDINAL, 1024);
  const auto desktopProperty =
      AskProperty(connection, screen->root, atoms.CurrentDesktop, XCB_ATOM_CARDINAL, 1);
  const auto checkProperty =
      AskProperty(connection, screen->root, atoms.SupportingWmCheck, XCB_ATOM_WINDOW, 1);
  const auto supportedProperty =
      AskProperty(connection, screen->root, atoms.Supported, XCB_ATOM_ATOM, 4096);

  TScreenInfo info;
  info.Available = MonitorAtOrigin(connection, *screen);
  info.Monitor = info.Available;

  if (const auto resources = Own(xcb_get_property_reply(connection, resourcesCookie, nullptr))) {
    const auto* text = static_cast<const char*>(xcb_get_property_value(resources.get()));
    const double dpi = XftDpi(std::string_view(text, std::size_t(xcb_get_property_value_length(
                                                         resources.get()))));
    // Qt scales by the desktop's Xft.dpi unless told not to.
    if (dpi > 0 && qEnvironmentVariable("QT_ENABLE_HIGHDPI_SCALING") != QStringLiteral("0"))
      info.DesktopScale = dpi / 96.0;
  }
  const std::vector<uint32_t> desktopValues =
      Values(connection, atoms.CurrentDesktop, desktopProperty);
  const uint32_t desktop = desktopValues.empty() ? 0 : desktopValues.front();
  // Four numbers per virtual desktop: x, y, width, height.
  const std::vector<uint32_t> workareas = Values(connection, atoms.Workarea, workareaProperty);
  if (workareas.size() >= 4) {
    const std::size_t index = workareas.size() / 4 > desktop ? desktop : 0;
    const QRect workarea{int(workareas[4 * index]), int(workareas[4 * index + 1]),
                         int(workareas[4 * index + 2]), int(workareas[4 * index + 3])};
    const QRect available = info.Available & workarea;
    if (!available.isEmpty()) info.Available = available;
  }
  const std::vector<uint32_t> check = Values(connection, atoms.SupportingWmCheck, checkProperty);
  const std::vector<uint32_t> supported = Values(connection, atoms.Supported, supportedProperty);
  if (TellsFrameExtents(connection, atoms, check, supported)) {
    info.Frame = RequestFrameExtents(connection, *screen, atoms, client * info.DesktopScale);
  }
  return info;
}

std::optional<TScreenInfo> ProbeScreen(QSize client) {
  if (!XServerKnowsTheScreen()) return std::nullopt;
  return ProbeX11Screen(qgetenv("DISPLAY"), client);
}

void CloseScreenProbe() { ProbeConnection().reset(); }
