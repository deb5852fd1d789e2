// screen_reader_atspi.cpp: whether a screen reader runs, as AT-SPI's status on the session bus says.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/screen_reader.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

const QString Service = QStringLiteral("org.a11y.Bus");
const QString Path = QStringLiteral("/org/a11y/bus");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString Status = QStringLiteral("org.a11y.Status");
const QString Property = QStringLiteral("ScreenReaderEnabled");

}  // namespace

TScreenReaderWatch::TScreenReaderWatch(QObject* parent) : QObject(parent) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  // Orca sets the property as it starts and clears it as it ends.
  bus.connect(Service, Path, Properties, QStringLiteral("PropertiesChanged"), this,
              SLOT(PropertiesChanged(QString, QVariantMap, QStringList)));
  Ask();
}

TScreenReaderWatch::~TScreenReaderWatch() = default;

void TScreenReaderWatch::Ask() {
  QDBusMessage get = QDBusMessage::createMethodCall(Service, Path, Properties, QStringLiteral("Get"));
  get << Status << Property;
  // Answered by the bus launcher at once; a bus that cannot start it answers with an error,
  // which leaves the host speaking.
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get, 5000), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    const QDBusPendingReply<QDBusVariant> reply = *call;
    if (!reply.isError()) Answered(reply.value().variant());
    call->deleteLater();
  });
}

void TScreenReaderWatch::Answered(const QVariant& value) { Set(value.toBool()); }

void TScreenReaderWatch::PropertiesChanged(const QString& interface, const QVariantMap& changed,
                                           const QStringList& invalidated) {
  if (interface != Status) return;
  if (changed.contains(Property)) {
    Set(changed.value(Property).toBool());
  } else if (invalidated.contains(Property)) {
    Ask();
  }
}

void TScreenReaderWatch::Set(bool active) {
  if (active == FActive) return;
  FActive = active;
  emit ActiveChanged(active);
}
