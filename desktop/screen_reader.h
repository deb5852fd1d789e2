// screen_reader.h: whether a screen reader is running on the desktop, and when that changes.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// A screen reader speaks every screen itself (through the window's accessible tree): while one
// runs, the host's own voice must not race it. On Linux the desktop's accessibility bus tells
// (AT-SPI: the ScreenReaderEnabled property of org.a11y.Status on the session bus, which Orca
// sets while it runs), asked without waiting and followed as it changes; without a session bus,
// and on the other platforms, no screen reader is reported.
class TScreenReaderWatch : public QObject {
  Q_OBJECT

public:
  explicit TScreenReaderWatch(QObject* parent = nullptr);
  ~TScreenReaderWatch() override;

  // False until the desktop has answered.
  bool Active() const noexcept { return FActive; }

signals:
  void ActiveChanged(bool active);

private slots:
  // The bus's answer to the first question, and each change it reports after.
  void Answered(const QVariant& value);
  void PropertiesChanged(const QString& interface, const QVariantMap& changed,
                         const QStringList& invalidated);

private:
  void Ask();
  void Set(bool active);

  bool FActive = false;
};
