// window_place.h: where the Словарик's window opens and how large: the place and size it had
// when it was last closed, kept in the settings file's [slovarik] section, or a default that
// suits the screen.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

// The window's size when nothing sound is remembered, in the window's own (scaled) pixels; it
// shrinks to nine tenths of a smaller screen.
inline constexpr QSize DefaultSlovarikSize{720, 640};

// What the settings remember: "size=900x700", "position=120,80", "maximized=true". A value
// that does not parse is not there.
struct TRememberedPlace {
  std::optional<QSize> Size;
  std::optional<QPoint> Position;
  bool Maximized = false;
};
TRememberedPlace ReadRememberedPlace();
void WriteRememberedPlace(const TRememberedPlace& place);

// Where the window with `size` at `position` may open: the position when its title bar lies on
// one of `screens` (available areas), else nothing; and the size bounded by the screen it opens
// on (`home` when the position is not used).
struct TOpeningPlace {
  QSize Size;
  std::optional<QPoint> Position;
};
TOpeningPlace OpeningPlace(const TRememberedPlace& remembered, const QList<QRect>& screens,
                           const QRect& home);

// Sizes and places `window` as remembered (or by default) before it is shown, and writes its
// size and place back when it is closed. Owned by the window.
class TWindowPlace final : public QObject {
public:
  explicit TWindowPlace(QWidget* window);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* FWindow;
};
