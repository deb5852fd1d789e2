// host_voice.cpp: the host speaks what the window shows, the buttons' words, again on F2 or a
// click on its picture, and not at all after F4.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/host_voice.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QSettings>

#include <algorithm>
#include <cmath>

#include "desktop/settings.h"
#include "ui/controls.h"
#include "ui/main_window.h"
#include "voice/spoken_text.h"

namespace {

const QString EnabledKey = QStringLiteral("voice/enabled");

bool ReadBool(const QVariant& value, bool fallback) {
  const QString text = value.toString().trimmed().toLower();
  if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
  if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
  return fallback;
}

// A number from -1 to 1; one outside is brought to the nearer end.
double ReadLevel(const QVariant& value, double fallback) {
  bool ok = false;
  const double level = value.toString().trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(level)) return fallback;
  return std::clamp(level, -1.0, 1.0);
}

}  // namespace

TVoiceSettings ReadVoiceSettings(QSettings& settings) {
  TVoiceSettings read;
  if (settings.status() != QSettings::NoError) return read;
  read.Enabled = ReadBool(settings.value(EnabledKey), read.Enabled);
  read.Tuning.Rate = ReadLevel(settings.value(QStringLiteral("voice/rate")), read.Tuning.Rate);
  read.Tuning.Pitch = ReadLevel(settings.value(QStringLiteral("voice/pitch")), read.Tuning.Pitch);
  read.Tuning.Name = settings.value(QStringLiteral("voice/name")).toString().trimmed();
  return read;
}

THostVoice::THostVoice(TForm1& form, TVoice& voice, QSettings& settings)
    : FForm(form), FVoice(voice), FSettings(settings),
      FEnabled(ReadVoiceSettings(settings).Enabled) {
  WatchElements();
  connect(&form, &TForm1::ElementsBuilt, this, &THostVoice::WatchElements);
  form.installEventFilter(this);
  FHover.setSingleShot(true);
  FHover.setInterval(HoverMs);
  connect(&FHover, &QTimer::timeout, this, &THostVoice::HoverTimeout);
  // The greeting is reported again by the start-up sequence, when the window is first shown.
  connect(&form, &TForm1::ScreenShown, this, &THostVoice::Shown);
  connect(&form, &TForm1::InterludeShown, this, &THostVoice::Shown);
  connect(&form, &TForm1::HelpShown, this, &THostVoice::HelpShown);
  connect(&form, &TForm1::KeyDown, this, &THostVoice::KeyDown);
  connect(&form, &TForm1::FirstFramePainted, this, &THostVoice::FirstFramePainted);
}

void THostVoice::WatchElements() {
  // The window's buttons are all on its screens. Tracking reports a pointer that moves onto a
  // button, which a screen that comes up under a resting pointer does not: only a pointer
  // brought there says the word. Installing a filter again only moves it to the front.
  for (QAbstractButton* button : FForm.findChildren<QAbstractButton*>()) {
    button->setMouseTracking(true);
    button->installEventFilter(this);
  }
  // The host's picture on each screen lies on the screen itself; a panel's lies on the panel,
  // inside the guess screen.
  for (TImage* picture : FForm.findChildren<TImage*>()) {
    if (picture->parentWidget()->parentWidget() == &FForm) picture->installEventFilter(this);
  }
}

THostVoice::~THostVoice() {
  if (FEnabled && FConnected) FVoice.Stop();
}

QString THostVoice::ShownUtterance() const { return FShown ? Utterance(FShown) : QString(); }

void THostVoice::Shown(QWidget* shown) {
  FShown = shown;
  FHover.stop();
  FHoverButton = nullptr;
  if (FHelpShown) {
    FChangedUnderHelp = true;
    return;
  }
  SayShown();
}

void THostVoice::SayShown() {
  if (!FEnabled || !FConnected || !FShown) return;
  const int limit = SpokenTimeLimitMs(FShown);
  if (limit > 0) {
    FVoice.SayWithin(Utterance(FShown), limit);
  } else {
    FVoice.Say(Utterance(FShown));
  }
}

void THostVoice::HelpShown(bool shown) {
  FHelpShown = shown;
  if (shown) {
    FHover.stop();
    if (FEnabled && FConnected) FVoice.Stop();
  } else if (FChangedUnderHelp) {
    FChangedUnderHelp = false;
    SayShown();
  }
}

void THostVoice::KeyDown(int key) {
  if (key == Qt::Key_F2) Repeat();
  if (key == Qt::Key_F4) Toggle();
}

void THostVoice::Repeat() {
  if (!FHelpShown) SayShown();
}

void THostVoice::Toggle() {
  FEnabled = !FEnabled;
  FSettings.setValue(EnabledKey, FEnabled);
  FSettings.sync();
  if (!FEnabled) {
    FHover.stop();
    if (FConnected) FVoice.Stop();
    return;
  }
  // Turned on before the first frame: the frame connects.
  if (!FPainted) return;
  if (!FConnected) {
    FConnected = true;
    FVoice.Connect();
  }
  FVoice.Say(QString::fromUtf8(VoiceOnWords));
}

void THostVoice::FirstFramePainted() {
  FPainted = true;
  if (!FEnabled) return;
  FConnected = true;
  FVoice.Connect();
  if (!FHelpShown) SayShown();
}

void THostVoice::SayWord(QAbstractButton* button) {
  if (!FEnabled || !FConnected || FHelpShown) return;
  const QString word = ButtonWord(button->text());
  if (!word.isEmpty()) FVoice.Say(word);
}

void THostVoice::HoverTimeout() {
  QAbstractButton* button = FHoverButton;
  if (!button || !button->isVisible() || !button->underMouse()) return;
  FHoverSaid = true;
  SayWord(button);
}

bool THostVoice::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &FForm) {
    if (event->type() == QEvent::Close && FEnabled && FConnected) {
      FVoice.Stop();
    }
    return false;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
    switch (event->type()) {
      case QEvent::MouseMove:
        if (FHoverButton != button) {
          FHoverButton = button;
          FHoverSaid = false;
        }
        if (!FHoverSaid) FHover.start();  // resting: the time counts from the last move
        break;
      case QEvent::Leave:
        if (FHoverButton == button) {
          FHover.stop();
          FHoverButton = nullptr;
        }
        break;
      case QEvent::MouseButtonPress:
        FHover.stop();
        FHoverSaid = true;  // a click is not a question about the button
        break;
      case QEvent::FocusIn: {
        // Only the keyboard's own moves: a new screen gives its first button the focus itself.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) SayWord(button);
        break;
      }
      default:
        break;
    }
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Repeat();
  }
  return false;
}

TProgramVoice::TProgramVoice(TForm1& form) : FSettings(OpenSettings()) {
  FSpeech = std::make_unique<TSpeechVoice>(ReadVoiceSettings(*FSettings).Tuning);
  FHost = std::make_unique<THostVoice>(form, *FSpeech, *FSettings);
}

TProgramVoice::~TProgramVoice() {
  FHost.reset();
  FSpeech.reset();
}
