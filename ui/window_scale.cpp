// window_scale.cpp: the window's scale: the automatic one from the X screen, the setting and the
// command line, handed to Qt before it starts.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_scale.h"

#include <QSettings>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#ifndef _WIN32
#include <xcb/randr.h>
#include <xcb/xcb.h>
#endif

#include "ui/settings.h"

namespace {

constexpr const char* ScaleVariables[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                           "QT_SCALE_FACTOR_ROUNDING_POLICY"};

#ifndef _WIN32  // Windows has no X server to ask; Qt follows its display scale by itself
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

#endif

QString Variable(const char* name) { return qEnvironmentVariable(name); }

bool DesktopChoseScale() {
  for (const char* name : ScaleVariables)
    if (qEnvironmentVariableIsSet(name)) return true;
  return false;
}

// Whether the X server can tell the screen the window opens on: Qt draws there (xcb, by choice
// or by default), or on a Wayland desktop whose XWayland sees the same monitors. Offscreen and
// the other platforms have no such screen.
bool XServerKnowsTheScreen() {
#ifdef _WIN32
  return false;  // DISPLAY may be set for wine, whose windows are not Qt's X11 ones
#endif
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
  const QString platform = Variable("QT_QPA_PLATFORM");
  return platform.isEmpty() || platform.startsWith(QStringLiteral("xcb")) ||
         platform.startsWith(QStringLiteral("wayland"));
}

QString ScaleText(double scale) { return QString::number(scale, 'g', 6); }

// What ApplyWindowScale found in QT_SCALE_FACTOR before it set it, to put back afterwards.
struct TSavedFactor {
  bool Replaced = false;
  bool WasSet = false;
  QByteArray Value;
};
TSavedFactor& Saved() {
  static TSavedFactor saved;
  return saved;
}

void SetFactor(double scale) {
  TSavedFactor& saved = Saved();
  saved.Replaced = true;
  saved.WasSet = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
  saved.Value = qgetenv("QT_SCALE_FACTOR");
  qputenv("QT_SCALE_FACTOR", ScaleText(scale).toLatin1());
}

}  // namespace

std::optional<TScaleChoice> ParseScale(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.compare(QStringLiteral("auto"), Qt::CaseInsensitive) == 0) return TScaleChoice{};
  bool ok = false;
  const double scale = trimmed.toDouble(&ok);  // the C locale: "1.5", never "1,5"
  if (!ok || !std::isfinite(scale) || scale < MinScale || scale > MaxScale) return std::nullopt;
  return TScaleChoice{false, scale};
}

double AutoScale(const TScreenInfo& screen, QSize client, QSize frame) {
  const double desktop = screen.DesktopScale > 0 ? screen.DesktopScale : 1.0;
  const double roomWidth = ScreenShare * screen.Available.width();
  const double roomHeight = ScreenShare * screen.Available.height();
  double best = MinScale;
  for (double scale = MinScale; scale <= MaxScale + 1e-9; scale += ScaleStep) {
    const double width = (client.width() * scale + frame.width()) * desktop;
    const double height = (client.height() * scale + frame.height()) * desktop;
    if (width <= roomWidth && height <= roomHeight) best = scale;
  }
  return best;
}

std::optional<TScreenInfo> ProbeX11Screen(const QByteArray& display) {
#ifdef _WIN32
  (void)display;
  return std::nullopt;
#else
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
    if (dpi > 0 && Variable("QT_ENABLE_HIGHDPI_SCALING") != QStringLiteral("0"))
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
#endif
}

TScaleDecision ApplyWindowScale(const std::optional<TScaleChoice>& commandLine) {
  if (commandLine && !commandLine->Auto) {
    SetFactor(commandLine->Scale);
    return {TScaleSource::CommandLine, commandLine->Scale};
  }
  if (!commandLine) {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    const std::optional<TScaleChoice> setting =
        ParseScale(settings->value(QStringLiteral("window/scale")).toString());
    if (setting && !setting->Auto) {
      SetFactor(setting->Scale);
      return {TScaleSource::Setting, setting->Scale};
    }
  }
  if (DesktopChoseScale()) return {TScaleSource::Environment, 1.0};
  const std::optional<TScreenInfo> screen =
      XServerKnowsTheScreen() ? ProbeX11Screen(qgetenv("DISPLAY")) : std::nullopt;
  if (!screen) return {TScaleSource::NoScreen, 1.0};
  const double scale = AutoScale(*screen);
  if (scale != 1.0) SetFactor(scale);
  return {TScaleSource::Automatic, scale};
}

void ForgetWindowScale() {
#ifndef _WIN32
  ProbeConnection().reset();
#endif
  TSavedFactor& saved = Saved();
  if (!saved.Replaced) return;
  if (saved.WasSet) {
    qputenv("QT_SCALE_FACTOR", saved.Value);
  } else {
    qunsetenv("QT_SCALE_FACTOR");
  }
  saved = {};
}
