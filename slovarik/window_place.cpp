// window_place.cpp: the Словарик window's remembered size and place.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "slovarik/window_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include "desktop/settings.h"

namespace {

// Restores a window's last size, position and maximised state from the settings and saves them
// when it closes. The TWindowPlace constructor reads the stored values, has OpeningPlace check
// them against the screens now attached, and applies the result; its event filter later writes the
// window's state under the same three keys. OpeningPlace touches neither widgets nor settings, so
// its answer depends on its arguments alone. A damaged value is dropped by itself and the others
// still count.
const QString SizeKey = QStringLiteral("slovarik/size");
const QString PositionKey = QStringLiteral("slovarik/position");
const QString MaximizedKey = QStringLiteral("slovarik/maximized");

// Larger than any screen, so that a damaged number cannot ask for a window of a million pixels.
constexpr int MaxSide = 20000;
// The part of the title bar that must lie on a screen for the window to be moved from there.
constexpr QSize GrabbableBar{64, 16};
constexpr int TitleBarHeight = 32;

std::optional<std::pair<int, int>> TwoNumbers(const QSettings& settings, const QString& key,
                                              const QString& between) {
  // An unquoted "120,80" reads as a list of two.
  const QVariant value = settings.value(key);
  const QString text = (value.typeId() == QMetaType::QStringList ? value.toStringList().join(between)
                                                                 : value.toString())
                           .trimmed();
  // The anchors make stray text fail the whole value: "900x700" gives 900 and 700, "900x700px"
  // gives nothing. Six digits at most keep toInt() from overflowing; the minus sign is for screens
  // left of or above the primary one.
  const QRegularExpression form(QStringLiteral("^(-?\\d{1,6})\\s*%1\\s*(-?\\d{1,6})$")
                                    .arg(QRegularExpression::escape(between)));
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch()) return std::nullopt;
  return std::pair{match.captured(1).toInt(), match.captured(2).toInt()};
}

}  // namespace

TRememberedPlace ReadRememberedPlace() {
  const std::unique_ptr<QSettings> settings = OpenSettings();
  TRememberedPlace place;
  if (const auto size = TwoNumbers(*settings, SizeKey, QStringLiteral("x"))) {
    const auto [width, height] = *size;
    if (width > 0 && height > 0 && width <= MaxSide && height <= MaxSide)
      place.Size = QSize(width, height);
  }
  if (const auto position = TwoNumbers(*settings, PositionKey, QStringLiteral(","))) {
    const auto [x, y] = *position;
    if (std::abs(x) <= MaxSide && std::abs(y) <= MaxSide) place.Position = QPoint(x, y);
  }
  place.Maximized = settings->value(MaximizedKey).toString().trimmed() == QStringLiteral("true");
  return place;
}

void WriteRememberedPlace(const TRememberedPlace& place) {
  const std::unique_ptr<QSettings> settings = OpenSettings();
  // Without a size the stored one stays, whereas a missing position erases its key.
  if (place.Size) {
    settings->setValue(SizeKey,
                       QStringLiteral("%1x%2").arg(place.Size->width()).arg(place.Size->height()));
  }
  if (place.Position) {
    // A list goes into an INI file unquoted, where one string with a comma would be quoted;
    // TwoNumbers joins it again.
    settings->setValue(PositionKey, QStringList{QString::number(place.Position->x()),
                                                QString::number(place.Position->y())});
  } else {
    settings->remove(PositionKey);
  }
  settings->setValue(MaximizedKey, place.Maximized ? QStringLiteral("true") : QStringLiteral("false"));
}

TOpeningPlace OpeningPlace(const TRememberedPlace& remembered, const QList<QRect>& screens,
                           const QRect& home) {
  TOpeningPlace place;
  QRect screen = home;
  if (remembered.Position) {
    const QSize size = remembered.Size.value_or(DefaultSlovarikSize);
    const QRect bar(*remembered.Position, QSize(size.width(), TitleBarHeight));
    for (const QRect& s : screens) {
      const QRect shared = bar & s;
      // With a bar 900 wide at x = 1900 on a screen 1920 wide, 20 pixels are shared and the place
      // is refused; at x = 1800 it is 120 and the place is used. The first screen that passes
      // wins, even if a later one shows more of the bar.
      if (shared.width() >= GrabbableBar.width() && shared.height() >= GrabbableBar.height()) {
        place.Position = remembered.Position;
        screen = s;
        break;
      }
    }
  }
  if (remembered.Size) {
    place.Size = remembered.Size->boundedTo(screen.size());
  } else {
    // On an 800x600 area the limit is 720x540, so the default loses height only; a remembered size
    // may fill the whole area.
    place.Size = DefaultSlovarikSize.boundedTo(screen.size() * 0.9);
  }
  return place;
}

TWindowPlace::TWindowPlace(QWidget* window) : QObject(window), FWindow(window) {
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QRect home = primary ? primary->availableGeometry() : QRect(QPoint(), DefaultSlovarikSize);
  const TRememberedPlace remembered = ReadRememberedPlace();
  const TOpeningPlace place = OpeningPlace(remembered, screens, home);
  window->resize(place.Size);
  if (place.Position) window->move(*place.Position);
  // Comes after resize() and move(), so that leaving the maximised state returns to the remembered
  // geometry.
  if (remembered.Maximized) window->setWindowState(window->windowState() | Qt::WindowMaximized);
  window->installEventFilter(this);
}

bool TWindowPlace::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees the event before the window does, so the place is written even if the window
  // then refuses to close.
  if (watched == FWindow && event->type() == QEvent::Close) {
    // A maximised window is remembered by its place before it was maximised.
    const bool maximized = FWindow->isMaximized();
    const QRect normal = maximized ? FWindow->normalGeometry() : FWindow->geometry();
    TRememberedPlace place;
    place.Maximized = maximized;
    place.Size = normal.size();
    place.Position = maximized ? normal.topLeft() : FWindow->pos();
    WriteRememberedPlace(place);
  }
  return false;
}
