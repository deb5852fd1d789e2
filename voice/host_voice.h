// host_voice.h: the host speaks: each screen and interlude read aloud as it appears, the
// buttons' words, F2 and a click on the host's picture to hear it again, F4 to turn it off and on.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

#include "voice/speech_voice.h"
#include "voice/voice_backend.h"

class QAbstractButton;
class QSettings;
class TForm1;

// The [voice] section of the settings file: enabled (true or false, true when missing), rate and
// pitch (-1 to 1), name (a voice of the speech service; empty: the one it has for Russian). A
// value that cannot be read, or a damaged file, gives the default.
struct TVoiceSettings {
  bool Enabled = true;
  TVoiceTuning Tuning;
};
TVoiceSettings ReadVoiceSettings(QSettings& settings);

// Watches the window and tells the voice what to say. The window knows nothing of it: it only
// reports what it shows, the help and the keys. Nothing here waits on the voice, and while the
// voice is off not one call reaches it. The speech service is first contacted once the window
// has painted its first frame.
class THostVoice : public QObject {
  Q_OBJECT

public:
  static constexpr int HoverMs = 500;  // a pointer resting this long on a button says its word

  THostVoice(TForm1& form, TVoice& voice, QSettings& settings);
  ~THostVoice() override;

  bool Enabled() const noexcept { return FEnabled; }
  // The window has painted its first frame, and the voice, if on, has been told to connect.
  bool Started() const noexcept { return FPainted; }
  // What is said for the screen or panel shown now.
  QString ShownUtterance() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Watches the window's buttons and host pictures; again once the window has built the
  // elements its first frame did not need.
  void WatchElements();
  void Shown(QWidget* shown);
  void HelpShown(bool shown);
  void KeyDown(int key);
  void FirstFramePainted();
  void SayShown();
  void SayWord(QAbstractButton* button);
  void Repeat();
  void Toggle();
  void HoverTimeout();

  TForm1& FForm;
  TVoice& FVoice;
  QSettings& FSettings;
  bool FEnabled;
  bool FPainted = false;
  bool FConnected = false;
  bool FHelpShown = false;
  bool FChangedUnderHelp = false;  // a screen came up while the help covered it
  QPointer<QWidget> FShown;
  QTimer FHover;
  QPointer<QAbstractButton> FHoverButton;
  bool FHoverSaid = false;
};

// The voice as the program has it: the settings file, speech-dispatcher tuned from it, and the host
// speaking in `form`.
class TProgramVoice {
public:
  explicit TProgramVoice(TForm1& form);
  ~TProgramVoice();
  TSpeechVoice& Speech() { return *FSpeech; }

private:
  std::unique_ptr<QSettings> FSettings;
  std::unique_ptr<TSpeechVoice> FSpeech;
  std::unique_ptr<THostVoice> FHost;
};
