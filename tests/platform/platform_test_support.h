// platform_test_support.h: printing Qt values in test failures, and reading test pictures.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QRect>
#include <QSize>
#include <QString>

#include <ostream>

inline void PrintTo(const QSize& size, std::ostream* out) {
  *out << size.width() << " x " << size.height();
}

inline void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height();
}

// A file of tests/platform/data.
inline QByteArray TestData(const char* name) {
  QFile file(QStringLiteral(KUBYRKA_PLATFORM_TEST_DATA "/%1").arg(QString::fromLatin1(name)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
