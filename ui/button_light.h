// button_light.h: the light the host puts on a button while it names it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractButton;

// A clear mark drawn over a button, in its place and size: a broad warm border and a light wash
// under which the caption and the button's own look (focus ring, hover, press) still show. It
// lies beside the button in its container, above everything there, takes no input and no focus,
// is no element for screen readers, and moves or resizes nothing; deleting it puts the button
// back as it was.
class TButtonLight : public QWidget {
  Q_OBJECT
public:
  explicit TButtonLight(QAbstractButton* button);
  QAbstractButton* Button() const { return FButton; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPointer<QAbstractButton> FButton;
};
