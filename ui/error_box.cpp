// error_box.cpp: the application's standard error message box.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/error_box.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "ui/palette.h"

namespace {

TErrorBoxObserver& Observer() {
  static TErrorBoxObserver observer;
  return observer;
}

}  // namespace

QString ErrorBoxCaption() {
  QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  if (name.isEmpty()) name = QCoreApplication::applicationName();
  return name.left(1) + name.mid(1).toLower();
}

void ShowErrorBox(const QString& text, QWidget* owner) {
  QMessageBox box(QMessageBox::Critical, ErrorBoxCaption(), text, QMessageBox::Ok, owner);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  // A window of its own: it does not inherit the main window's palette.
  PinPalette(&box);
  if (const TErrorBoxObserver& observer = Observer()) {
    QPointer<QMessageBox> shown(&box);
    QTimer::singleShot(0, &box, [shown, observer] {
      if (shown) observer(*shown);
    });
  }
  box.exec();
}

void SetErrorBoxObserver(TErrorBoxObserver observer) { Observer() = std::move(observer); }
