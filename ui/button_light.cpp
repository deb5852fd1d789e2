// button_light.cpp: the light the host puts on a button while it names it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/button_light.h"

#include <QAbstractButton>
#include <QPainter>

namespace {

const QColor Border(255, 140, 0);       // dark orange: apart from every text colour of the screens
const QColor Wash(255, 215, 0, 90);     // gold, mostly clear: the caption stays readable
constexpr int BorderWidth = 3;

}  // namespace

TButtonLight::TButtonLight(QAbstractButton* button)
    : QWidget(button->parentWidget()), FButton(button) {
  setObjectName(QStringLiteral("ButtonLight"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(button->geometry());
  raise();
  show();
}

void TButtonLight::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Wash);
  QPen pen(Border, BorderWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const qreal half = BorderWidth / 2.0;
  painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}
