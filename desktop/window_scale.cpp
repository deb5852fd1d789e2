// window_scale.cpp: the window's scale: the automatic one for the screen, the setting and the
// command line, handed to Qt before it starts.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/window_scale.h"

#include <QSettings>

#include <cmath>
#include <memory>

#include "desktop/screen_probe.h"
#include "desktop/settings.h"

namespace {

constexpr const char* ScaleVariables[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                           "QT_SCALE_FACTOR_ROUNDING_POLICY"};

bool DesktopChoseScale() {
  for (const char* name : ScaleVariables)
    if (qEnvironmentVariableIsSet(name)) return true;
  return false;
}

QString ScaleText(double scale) { return QString::number(scale, 'g', 6); }

// What ApplyWindowScale found in QT_SCALE_FACTOR before it set it, to put back afterwards.
struct TSavedFactor {
  bool Replaced = false;
  bool WasSet = false;
  QByteArray Value;
};
TSavedFactor& Saved() {
  static TSavedFactor saved;
  return saved;
}

void SetFactor(double scale) {
  TSavedFactor& saved = Saved();
  saved.Replaced = true;
  saved.WasSet = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
  saved.Value = qgetenv("QT_SCALE_FACTOR");
  qputenv("QT_SCALE_FACTOR", ScaleText(scale).toLatin1());
}

}  // namespace

std::optional<TScaleChoice> ParseScale(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.compare(QStringLiteral("auto"), Qt::CaseInsensitive) == 0) return TScaleChoice{};
  bool ok = false;
  const double scale = trimmed.toDouble(&ok);  // the C locale: "1.5", never "1,5"
  if (!ok || !std::isfinite(scale) || scale < MinScale || scale > MaxScale) return std::nullopt;
  return TScaleChoice{false, scale};
}

double AutoScale(const TScreenInfo& screen, QSize client, QSize frame) {
  const double desktop = screen.DesktopScale > 0 ? screen.DesktopScale : 1.0;
  const double roomWidth = ScreenShare * screen.Available.width();
  const double roomHeight = ScreenShare * screen.Available.height();
  double best = MinScale;
  for (double scale = MinScale; scale <= MaxScale + 1e-9; scale += ScaleStep) {
    const double width = (client.width() * scale + frame.width()) * desktop;
    const double height = (client.height() * scale + frame.height()) * desktop;
    if (width <= roomWidth && height <= roomHeight) best = scale;
  }
  return best;
}

TScaleDecision ApplyWindowScale(const std::optional<TScaleChoice>& commandLine) {
  if (commandLine && !commandLine->Auto) {
    SetFactor(commandLine->Scale);
    return {TScaleSource::CommandLine, commandLine->Scale};
  }
  if (!commandLine) {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    const std::optional<TScaleChoice> setting =
        ParseScale(settings->value(QStringLiteral("window/scale")).toString());
    if (setting && !setting->Auto) {
      SetFactor(setting->Scale);
      return {TScaleSource::Setting, setting->Scale};
    }
  }
  if (DesktopChoseScale()) return {TScaleSource::Environment, 1.0};
  const std::optional<TScreenInfo> screen = ProbeScreen();
  if (!screen) return {TScaleSource::NoScreen, 1.0};
  const double scale = AutoScale(*screen);
  if (scale != 1.0) SetFactor(scale);
  return {TScaleSource::Automatic, scale};
}

void ForgetWindowScale() {
  CloseScreenProbe();
  TSavedFactor& saved = Saved();
  if (!saved.Replaced) return;
  if (saved.WasSet) {
    qputenv("QT_SCALE_FACTOR", saved.Value);
  } else {
    qunsetenv("QT_SCALE_FACTOR");
  }
  saved = {};
}
