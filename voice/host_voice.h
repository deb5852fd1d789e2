// host_voice.h: the host speaks: each screen and interlude read aloud as it appears, the
// buttons' words, F2 and a click on the host's picture to hear it again, F4 to turn it off and on.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

#include "voice/voice_backend.h"

class QAbstractButton;
class QSettings;
class TForm1;
class TScreenReaderWatch;

// The [voice] section of the settings file: enabled (true or false, true when missing), rate and
// pitch (-1 to 1), name (a voice of the speech service; empty: the one it has for Russian). A
// value that cannot be read, or a damaged file, gives the default.
struct TVoiceSettings {
  bool Enabled = true;
  TVoiceTuning Tuning;
};
TVoiceSettings ReadVoiceSettings(QSettings& settings);

// How long the host waits on a child who does nothing, in milliseconds.
struct TIdleTimes {
  int NameButtonsMs = 3000;  // after a screen's line: the host names its "Д А" and "Н Е Т"
  int AskAgainMs = 20000;    // without a key or click: the screen is said once more
};

// Watches the window and tells the voice what to say. The window knows nothing of it: it only
// reports what it shows, the help and the keys. Nothing here waits on the voice, and while the
// voice is off not one call reaches it. The speech service is first contacted once the window
// has painted its first frame.
//
// The host finishes its line: a button's word asked for by a resting pointer waits until the
// voice reports the screen's line said (Speaking, then Ready), and comes at once when nothing is
// being said. Tab, a new screen, F2 and a click on the host's picture speak at once.
class THostVoice : public QObject {
  Q_OBJECT

public:
  static constexpr int HoverMs = 500;  // a pointer resting this long on a button says its word

  THostVoice(TForm1& form, TVoice& voice, QSettings& settings, TIdleTimes idle = {});
  ~THostVoice() override;

  bool Enabled() const noexcept { return FEnabled; }
  // The window has painted its first frame, and the voice, if on, has been told to connect.
  bool Started() const noexcept { return FPainted; }
  // What is said for the screen or panel shown now.
  QString ShownUtterance() const;
  // A screen reader runs (or no longer does). While one runs it reads every screen, whole, from
  // the window's accessible tree, and reads what the keys do: the host says nothing of its own,
  // so that neither cuts the other, and an interlude lasts until its words can have been read
  // at the normal rate. When it ends, the host says the screen shown.
  void SetScreenReader(bool active);
  bool ScreenReader() const noexcept { return FScreenReader; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // What the voice was last given to say, so that its end can be told apart.
  enum class TSaying { Nothing, Line, Word, Notice, VoiceOn, NameYes, NameNo };

  // Watches the window's buttons and host pictures; again once the window has built the
  // elements its first frame did not need.
  void WatchElements();
  void Shown(QWidget* shown, bool interlude);
  void HelpShown(bool shown);
  void KeyDown(int key);
  void FirstFramePainted();
  void VoiceStateChanged(TVoice::TState state);
  // Says `text` as `saying`; with `withinMs`, so that it ends within that time (SayWithin).
  void Say(const QString& text, TSaying saying, int withinMs = 0);
  void Said(TSaying said);
  void SayShown();
  // While a screen reader reads an interlude, the interlude lasts until it can have read it.
  void GiveScreenReaderTime();
  void SayWord(QAbstractButton* button);
  void Repeat();
  void Toggle();
  void HoverTimeout();
  // A key or a click: the child is doing something, the idle times count anew.
  void Acted();
  // Watches the window's QWindow for clicks, anew when full screen has made the window anew.
  void WatchInputWindow();
  void ArmNaming();
  void NameButtons();
  void AskAgain();
  // The shown screen's "Д А" (`yes`) or "Н Е Т", when it has one.
  QAbstractButton* ShownButton(bool yes) const;
  void Light(QAbstractButton* button);
  // Stops what the host is saying and waiting to say: the hover word, the buttons' names, a lit
  // button.
  void Hush();
  void ShowTitle();

  TForm1& FForm;
  TVoice& FVoice;
  QSettings& FSettings;
  const QString FTitle;  // the window's own title, while the voice speaks
  bool FEnabled;
  bool FPainted = false;
  bool FConnected = false;
  bool FHelpShown = false;
  bool FScreenReader = false;
  bool FChangedUnderHelp = false;  // a screen came up while the help covered it
  QPointer<QWidget> FShown;
  bool FInterlude = false;  // FShown is an interlude's panel
  QTimer FHover;
  QPointer<QAbstractButton> FHoverButton;
  bool FHoverSaid = false;
  QPointer<QAbstractButton> FWaitingWord;  // its word comes when the line has been said
  TVoice::TState FVoiceState = TVoice::TState::Silent;
  TSaying FSaying = TSaying::Nothing;
  bool FHeardSpeaking = false;  // the voice has reported Speaking since FSaying was given
  QTimer FNameTimer;
  bool FNamed = false;  // the buttons of FShown have been named
  QTimer FAskAgainTimer;
  bool FAskedAgain = false;
  QPointer<QWidget> FLight;
  QPointer<QObject> FInputWindow;  // where the window's keys and clicks enter, watched for Acted
};

// The voice as the program has it: the settings file, the backend tuned from it (in a thread of
// its own), and the host speaking in `form`, silent while a screen reader runs
// (TScreenReaderWatch).
class TProgramVoice {
public:
  explicit TProgramVoice(TForm1& form);
  // With another backend than the program's own, which the settings then do not tune.
  TProgramVoice(TForm1& form, std::unique_ptr<TVoice> backend);
  ~TProgramVoice();
  // The voice the host speaks to, whose StateChanged is the backend's.
  TVoice& Speech() { return *FSpeech; }

private:
  void WatchScreenReader();

  std::unique_ptr<QSettings> FSettings;
  std::unique_ptr<TVoice> FSpeech;
  std::unique_ptr<THostVoice> FHost;
  std::unique_ptr<TScreenReaderWatch> FScreenReader;
};
