// button_light.h: the light the host puts on a button while it names it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QAbstractButton;

// A clear mark drawn over a button, in its own place and size: a broad warm border and a light
// wash under which the caption and the button's own focus ring still show. It takes no input
// and no focus, and moves or resizes nothing; deleting it puts the button back as it was.
class TButtonLight : public QWidget {
  Q_OBJECT
public:
  explicit TButtonLight(QAbstractButton* button);

protected:
  void paintEvent(QPaintEvent* event) override;
};
