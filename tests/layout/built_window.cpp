// built_window.cpp: builds the window's widgets for the layout tests and measures what they paint.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/layout/built_window.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>

#include "ui/element_factory.h"
#include "desktop/session.h"
#include "ui/fonts.h"
#include "ui/interludes.h"
#include "ui/screens.h"

// The window's own rows come first, because they create GrBx_egik, the parent of the interlude
// panels. The panels are hidden before the window is shown.
TBuiltWindow::TBuiltWindow() : FRoot(std::make_unique<QWidget>()) {
  FRoot->setFont(KubyrkaFont(11, false));
  FRoot->setFixedSize(479, 391);
  BuildElements(FRoot.get(), WindowRows());
  QWidget* egik = FRoot->findChild<QWidget*>(QStringLiteral("GrBx_egik"));
  if (egik) BuildElements(egik, InterludePanelRows());
  for (const char* name : InterludeNames) {
    if (QWidget* panel = FRoot->findChild<QWidget*>(QString::fromLatin1(name))) panel->hide();
  }
  FRoot->show();
}

TBuiltWindow::~TBuiltWindow() = default;

// qFail records the failure but does not end the test, so the caller still gets a null pointer for
// a name that is not there.
QWidget* TBuiltWindow::Find(const QString& name) const {
  QWidget* widget = FRoot->findChild<QWidget*>(name);
  if (!widget)
    QTest::qFail(qPrintable(QStringLiteral("no widget named ") + name), __FILE__, __LINE__);
  return widget;
}

// qFatal ends the whole run, as sizes measured with a substitute font would mean nothing.
void RequireTahoma() {
  // Drawn as the program draws it on this platform.
  SetSmoothedText(NeedsSmoothedText());
  if (!InitFonts()) qFatal("Tahoma is missing: install fonts-wine");
}

// One fixed pixel format without alpha, whatever the platform paints in.
QImage Grab(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

namespace {

// One channel beyond the threshold is enough; a difference equal to it still counts as the same
// colour.
bool Differs(QRgb pixel, const QColor& background, int threshold) {
  return std::abs(qRed(pixel) - background.red()) > threshold ||
         std::abs(qGreen(pixel) - background.green()) > threshold ||
         std::abs(qBlue(pixel) - background.blue()) > threshold;
}

}  // namespace

// With tolerance 10, a red of 100 accepts 90 to 110.
int CountNear(const QImage& image, const QColor& colour, int tolerance) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!Differs(image.pixel(x, y), colour, tolerance)) ++count;
    }
  }
  return count;
}

// Grows from a null rectangle, which is also the result when nothing stands out from the
// background.
QRect InkBounds(const QImage& image, const QColor& background, int threshold) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Differs(image.pixel(x, y), background, threshold)) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// One entry per x, true if any pixel in that column differs, so gaps between letters show as runs
// of false.
QVector<bool> InkColumns(const QImage& image, const QColor& background, int threshold) {
  QVector<bool> columns(image.width(), false);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Differs(image.pixel(x, y), background, threshold)) columns[x] = true;
    }
  }
  return columns;
}
