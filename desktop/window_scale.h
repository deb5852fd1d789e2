// window_scale.h: how large the window is drawn: an automatic scale for the screen it opens on,
// the [window] scale setting, the --scale option; decided before the application object exists.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

#include "desktop/screen_probe.h"

// The scales the window is drawn at: 1 to 3 in steps of a quarter.
inline constexpr double MinScale = 1.0;
inline constexpr double MaxScale = 3.0;
inline constexpr double ScaleStep = 0.25;
// The share of the screen's available height and width the window may take, frame included,
// as on the 800 x 600 screens it was drawn for.
inline constexpr double ScreenShare = 0.7;

// A scale as the setting or the command line gives it: "auto", or a number from 1 to 3
// ("1.5", "2"). Nothing (nullopt) for a text that is neither; Auto for "auto".
struct TScaleChoice {
  bool Auto = true;
  double Scale = 1.0;  // when not Auto
};
std::optional<TScaleChoice> ParseScale(const QString& text);

// The window's size in logical pixels and a generous allowance for the window manager's frame
// (title bar and borders) in the desktop's own pixels, which the window's scale does not enlarge.
inline constexpr QSize ClientSize{479, 391};
inline constexpr QSize FrameAllowance{8, 40};

// The largest scale in steps of 0.25 from 1 to 3 at which `client` times the desktop's scale and
// that scale, with `frame` times the desktop's scale around it, fits in ScreenShare of the
// screen's available width and height; 1 when not even that fits.
double AutoScale(const TScreenInfo& screen, QSize client = ClientSize,
                 QSize frame = FrameAllowance);

// Where the scale comes from, for the program's own check and for tests.
enum class TScaleSource { Environment, CommandLine, Setting, Automatic, NoScreen };
struct TScaleDecision {
  TScaleSource Source = TScaleSource::NoScreen;
  double Scale = 1.0;  // the factor set as QT_SCALE_FACTOR; 1 leaves Qt's scale alone
};

// Decides the window's scale and hands it to Qt through QT_SCALE_FACTOR; call before the
// application object is made. `commandLine` is the value of --scale (checked already), if given.
// In order: --scale; the setting [window] scale unless it is auto, missing or not a scale; then,
// unless QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS or QT_SCALE_FACTOR_ROUNDING_POLICY is set (the
// user or the desktop has chosen), the automatic scale of the X screen. An explicit scale
// multiplies into the desktop's own, as the automatic one does.
TScaleDecision ApplyWindowScale(const std::optional<TScaleChoice>& commandLine);

// Once the application object exists: takes QT_SCALE_FACTOR out of the environment again when
// ApplyWindowScale put it there (or puts back the value it replaced), so that programs started
// from the game do not inherit it, and closes the screen probe's connection.
void ForgetWindowScale();
