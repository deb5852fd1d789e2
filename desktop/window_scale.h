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
// The share of the screen's available height and width the window may take, frame included:
// most of it, as a program for children's small hands should, with a margin around it so that
// the desktop stays in sight.
inline constexpr double ScreenShare = 0.9;

// A scale as the setting or the command line gives it: "auto", or a number from 1 to 3
// ("1.5", "2"). Nothing (nullopt) for a text that is neither; Auto for "auto".
struct TScaleChoice {
  bool Auto = true;
  double Scale = 1.0;  // when not Auto
};
std::optional<TScaleChoice> ParseScale(const QString& text);

// Where the window manager's frame cannot be learnt (a window manager that does not tell it, none
// that follows the desktop conventions, a Wayland desktop): an allowance in the desktop's own
// pixels at its scale 1, a title bar and thin borders. The window's scale does not enlarge it.
inline constexpr QSize FrameAllowance{8, 24};

// The frame around the window in device pixels: the one the window manager told, else
// FrameAllowance times the desktop's scale.
QSize FrameSize(const TScreenInfo& screen);

// In what follows `client` is the game window's client size in logical pixels, which the window
// knows (TForm1::ClientWidth and ClientHeight) and its callers pass on.

// Whether the window at `scale`, times the desktop's own scale, with its frame around it fits in
// `share` of the screen's available width and height.
bool WindowFits(const TScreenInfo& screen, QSize client, double scale, double share);

// The largest scale in steps of 0.25 from 1 to 3 at which the window with its frame fits in
// ScreenShare of the screen's available width and height; 1 when not even that fits.
double AutoScale(const TScreenInfo& screen, QSize client);

// The largest scale in steps of 0.25 from 1 to 3 at which the window, times the desktop's own
// scale and without a frame, fits the whole monitor (Available where the monitor is not known):
// the scale of full screen, where the game stands in the middle of the monitor.
double FullScreenScale(const TScreenInfo& screen, QSize client);

// Whether the setting [window] fullscreen asks the game to start in full screen ("true" or "1";
// anything else, or nothing, is the window).
bool FullScreenChosen();

// `asked` when the window with its frame fits the whole available area at it; else the largest
// step of 0.25 below it that fits, and 1 when none does.
double FittingScale(const TScreenInfo& screen, QSize client, double asked);

// Where the scale comes from, for the program's own check and for tests.
enum class TScaleSource { Environment, CommandLine, Setting, Automatic, NoScreen };
struct TScaleDecision {
  TScaleSource Source = TScaleSource::NoScreen;
  double Scale = 1.0;    // the window's own factor, as QT_SCALE_FACTOR gives it to Qt
  bool Lowered = false;  // the asked scale did not fit and Scale is the one that does
};

// Decides the window's scale and hands it to Qt through QT_SCALE_FACTOR; call before the
// application object is made. `commandLine` is the value of --scale (checked already), if given.
// Who decides, first to last: --scale for this run (auto: the automatic scale, whatever the rest
// say); QT_SCALE_FACTOR for this run, or Qt's other scale variables (QT_SCREEN_SCALE_FACTORS,
// QT_SCALE_FACTOR_ROUNDING_POLICY), which are left to Qt; the setting [window] scale unless it is
// auto, missing or not a scale; the automatic scale of the screen. A scale given by the
// command line, QT_SCALE_FACTOR or the setting at which the window with its frame would not fit
// the screen's available area is lowered to the largest that fits, with one line on standard
// error, unless `force` (--scale-force). Every scale multiplies into the desktop's own.
TScaleDecision ApplyWindowScale(QSize client, const std::optional<TScaleChoice>& commandLine,
                                bool force = false);

// Once the application object exists: takes QT_SCALE_FACTOR out of the environment again when
// ApplyWindowScale put it there (or puts back the value it replaced), so that programs started
// from the game do not inherit it, and closes the screen probe's connection.
void ForgetWindowScale();
