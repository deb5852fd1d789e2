// command_line.h: the game's command-line options, read in one place.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <optional>

#include "desktop/window_scale.h"

// Options: --scale S (auto, or 1 to 3), --scale-force, --no-voice, --help. The window's scale
// must be known before the application object exists, so the arguments are read twice: Read,
// before it, takes what it can and leaves Qt's own arguments (-platform and the like) alone;
// Check, after it, when Qt has taken those out, reports anything unknown or invalid and answers
// --help, ending the program there.
class TCommandLine {
public:
  TCommandLine();
  void Read(int argc, char** argv);
  void Check(const QStringList& arguments);  // QCoreApplication::arguments()

  // The value of --scale when it was given and is valid.
  std::optional<TScaleChoice> Scale() const { return FScale; }
  // True with --scale-force: the scale given stays even where the window does not fit the screen.
  bool ScaleForced() const { return FParser.isSet(FScaleForceOption); }
  // False with --no-voice: the host stays silent for this run, whatever the settings say.
  bool Voice() const { return !FParser.isSet(FNoVoiceOption); }

private:
  QCommandLineParser FParser;
  QCommandLineOption FScaleOption;
  QCommandLineOption FScaleForceOption;
  QCommandLineOption FNoVoiceOption;
  QCommandLineOption FHelpOption;
  std::optional<TScaleChoice> FScale;
};
