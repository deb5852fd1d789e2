// screen_reader_none.cpp: where the desktop has no accessibility bus to ask, no screen reader is
// reported, and the host speaks as ever.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/screen_reader.h"

#include <QVariant>

TScreenReaderWatch::TScreenReaderWatch(QObject* parent) : QObject(parent) {}

TScreenReaderWatch::~TScreenReaderWatch() = default;

void TScreenReaderWatch::Ask() {}

void TScreenReaderWatch::Answered(const QVariant& value) { Set(value.toBool()); }

void TScreenReaderWatch::PropertiesChanged(const QString&, const QVariantMap&, const QStringList&) {}

void TScreenReaderWatch::Set(bool active) {
  if (active == FActive) return;
  FActive = active;
  emit ActiveChanged(active);
}
