// window_scale.cpp: the window's scale: the automatic one for the screen, the setting and the
// command line, handed to Qt before it starts.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/window_scale.h"

#include <QSettings>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "desktop/screen_probe.h"
#include "desktop/settings.h"

namespace {

// Any one of these counts as a choice already made, even when its value is empty, because only its
// presence is tested.
constexpr const char* ScaleVariables[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                           "QT_SCALE_FACTOR_ROUNDING_POLICY"};

bool DesktopChoseScale() {
  for (const char* name : ScaleVariables)
    if (qEnvironmentVariableIsSet(name)) return true;
  return false;
}

// Six significant digits without trailing zeros: 1.25 gives "1.25" and 2.0 gives "2".
QString ScaleText(double scale) { return QString::number(scale, 'g', 6); }

// What ApplyWindowScale found in QT_SCALE_FACTOR before it set it, to put back afterwards.
struct TSavedFactor {
  bool Replaced = false;
  // Tells a variable that was set but empty from one that was not set, which the saved bytes alone
  // cannot show.
  bool WasSet = false;
  QByteArray Value;
};
TSavedFactor& Saved() {
  static TSavedFactor saved;
  return saved;
}

// Must run at most once before ForgetWindowScale: a second call would save the first one's factor
// as the original.
void SetFactor(double scale) {
  TSavedFactor& saved = Saved();
  saved.Replaced = true;
  saved.WasSet = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
  saved.Value = qgetenv("QT_SCALE_FACTOR");
  qputenv("QT_SCALE_FACTOR", ScaleText(scale).toLatin1());
}

}  // namespace

// Empty or unreadable text gives nullopt, which is not the same as "auto"; the caller decides what
// stands in for it.
std::optional<TScaleChoice> ParseScale(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.compare(QStringLiteral("auto"), Qt::CaseInsensitive) == 0) return TScaleChoice{};
  bool ok = false;
  const double scale = trimmed.toDouble(&ok);  // the C locale: "1.5", never "1,5"
  // NaN would pass both range comparisons, so it is the finiteness test that rejects it. Both
  // limits are themselves accepted.
  if (!ok || !std::isfinite(scale) || scale < MinScale || scale > MaxScale) return std::nullopt;
  return TScaleChoice{false, scale};
}

// A measured frame is used as it is; the fallback allowance is first multiplied by the desktop's
// scale.
QSize FrameSize(const TScreenInfo& screen) {
  if (screen.Frame) {
    return {screen.Frame->left() + screen.Frame->right(),
            screen.Frame->top() + screen.Frame->bottom()};
  }
  const double desktop = screen.DesktopScale > 0 ? screen.DesktopScale : 1.0;
  return {int(std::lround(FrameAllowance.width() * desktop)),
          int(std::lround(FrameAllowance.height() * desktop))};
}

bool WindowFits(const TScreenInfo& screen, QSize client, double scale, double share) {
  const double desktop = screen.DesktopScale > 0 ? screen.DesktopScale : 1.0;
  const QSize frame = FrameSize(screen);
  const double width = client.width() * scale * desktop + frame.width();
  const double height = client.height() * scale * desktop + frame.height();
  return width <= share * screen.Available.width() + 1e-9 &&
         height <= share * screen.Available.height() + 1e-9;
}

double AutoScale(const TScreenInfo& screen, QSize client) {
  double best = MinScale;
  for (double scale = MinScale; scale <= MaxScale + 1e-9; scale += ScaleStep)
    if (WindowFits(screen, client, scale, ScreenShare)) best = scale;
  return best;
}

double FullScreenScale(const TScreenInfo& screen, QSize client) {
  // Full screen has no frame and no panels: the window fits the whole monitor.
  const QRect monitor = screen.Monitor.isEmpty() ? screen.Available : screen.Monitor;
  const TScreenInfo whole{monitor, screen.DesktopScale, QMargins(), monitor};
  double best = MinScale;
  for (double scale = MinScale; scale <= MaxScale + 1e-9; scale += ScaleStep)
    if (WindowFits(whole, client, scale, 1.0)) best = scale;
  return best;
}

bool FullScreenChosen() {
  const std::unique_ptr<QSettings> settings = OpenSettings();
  const QString value = settings->value(QStringLiteral("window/fullscreen")).toString().trimmed();
  return value.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 ||
         value == QStringLiteral("1");
}

double FittingScale(const TScreenInfo& screen, QSize client, double asked) {
  if (WindowFits(screen, client, asked, 1.0)) return asked;
  double best = MinScale;
  for (double scale = MinScale; scale < asked - 1e-9; scale += ScaleStep)
    if (WindowFits(screen, client, scale, 1.0)) best = scale;
  return std::min(best, asked);
}

TScaleDecision ApplyWindowScale(QSize client, const std::optional<TScaleChoice>& commandLine,
                                bool force) {
  const bool automaticAsked = commandLine && commandLine->Auto;
  // The explicit scale and who gave it, if any.
  std::optional<double> asked;
  TScaleSource source = TScaleSource::Automatic;
  if (commandLine && !commandLine->Auto) {
    asked = commandLine->Scale;
    source = TScaleSource::CommandLine;
  } else if (!automaticAsked && DesktopChoseScale()) {
    // A plain factor can be checked against the screen; the per-screen factors and the rounding
    // policy are Qt's to apply as they are.
    bool number = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&number);
    if (!number || !(factor > 0) || qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"))
      return {TScaleSource::Environment, number && factor > 0 ? factor : 1.0};
    asked = factor;
    source = TScaleSource::Environment;
  } else if (!automaticAsked) {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    const std::optional<TScaleChoice> setting =
        ParseScale(settings->value(QStringLiteral("window/scale")).toString());
    if (setting && !setting->Auto) {
      asked = setting->Scale;
      source = TScaleSource::Setting;
    }
  }

  const std::optional<TScreenInfo> screen = ProbeScreen(client);
  if (asked) {
    double scale = *asked;
    bool lowered = false;
    if (screen && !force) {
      scale = FittingScale(*screen, client, *asked);
      lowered = scale < *asked;
      if (lowered) {
        const QSize frame = FrameSize(*screen);
        std::fprintf(stderr,
                     "kubyrka: в масштабе %s окно с рамкой (%d x %d) не помещается на экране "
                     "(%d x %d), оно открыто в масштабе %s; настоять: --scale %s --scale-force\n",
                     qPrintable(ScaleText(*asked)),
                     int(std::lround(client.width() * *asked * screen->DesktopScale)) +
                         frame.width(),
                     int(std::lround(client.height() * *asked * screen->DesktopScale)) +
                         frame.height(),
                     screen->Available.width(), screen->Available.height(),
                     qPrintable(ScaleText(scale)), qPrintable(ScaleText(*asked)));
      }
    }
    // The environment's own factor stays as it is unless it had to be lowered.
    if (source != TScaleSource::Environment || lowered) SetFactor(scale);
    return {source, scale, lowered};
  }
  if (!screen) {
    // --scale auto over a factor of the environment, with no screen to fit: the window's own size.
    if (automaticAsked && DesktopChoseScale()) SetFactor(1.0);
    return {TScaleSource::NoScreen, 1.0};
  }
  const double scale = AutoScale(*screen, client);
  if (scale != 1.0 || DesktopChoseScale()) SetFactor(scale);
  return {TScaleSource::Automatic, scale};
}

// Processes started after this inherit the original factor again, not the one set here.
void ForgetWindowScale() {
  CloseScreenProbe();
  TSavedFactor& saved = Saved();
  if (!saved.Replaced) return;
  if (saved.WasSet) {
    qputenv("QT_SCALE_FACTOR", saved.Value);
  } else {
    qunsetenv("QT_SCALE_FACTOR");
  }
  // Clears Replaced, so a repeated call does not touch the variable again.
  saved = {};
}
