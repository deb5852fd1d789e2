// host_voice.cpp: the host speaks what the window shows, the buttons' words, again on F2 or a
// click on its picture, and not at all after F4.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/host_voice.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QSettings>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "desktop/screen_reader.h"
#include "desktop/settings.h"
#include "ui/button_light.h"
#include "ui/controls.h"
#include "ui/element_table.h"
#include "ui/main_window.h"
#include "voice/spoken_text.h"

namespace {

const QString EnabledKey = QStringLiteral("voice/enabled");
// A screen reader begins an interlude's words after the key's name, and ends them with the
// panel's role: this long beyond the words themselves.
constexpr int ScreenReaderRoomMs = 1500;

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

THostVoice::THostVoice(TForm1& form, TVoice& voice, QSettings& settings, TIdleTimes idle)
    : FForm(form), FVoice(voice), FSettings(settings), FTitle(form.windowTitle()),
      FEnabled(ReadVoiceSettings(settings).Enabled) {
  WatchElements();
  connect(&form, &TForm1::ElementsBuilt, this, &THostVoice::WatchElements);
  form.installEventFilter(this);
  FHover.setSingleShot(true);
  FHover.setInterval(HoverMs);
  connect(&FHover, &QTimer::timeout, this, &THostVoice::HoverTimeout);
  FNameTimer.setSingleShot(true);
  FNameTimer.setInterval(idle.NameButtonsMs);
  connect(&FNameTimer, &QTimer::timeout, this, &THostVoice::NameButtons);
  FAskAgainTimer.setSingleShot(true);
  FAskAgainTimer.setInterval(idle.AskAgainMs);
  connect(&FAskAgainTimer, &QTimer::timeout, this, &THostVoice::AskAgain);
  connect(&voice, &TVoice::StateChanged, this, &THostVoice::VoiceStateChanged);
  // The greeting is reported again by the start-up sequence, when the window is first shown.
  connect(&form, &TForm1::ScreenShown, this, [this](QWidget* screen) { Shown(screen, false); });
  connect(&form, &TForm1::InterludeShown, this, [this](QWidget* panel) { Shown(panel, true); });
  connect(&form, &TForm1::HelpShown, this, &THostVoice::HelpShown);
  connect(&form, &TForm1::KeyDown, this, &THostVoice::KeyDown);
  connect(&form, &TForm1::FirstFramePainted, this, &THostVoice::FirstFramePainted);
  ShowTitle();
}

void THostVoice::WatchElements() {
  // The window's buttons are all on its screens. Tracking reports a pointer that moves onto a
  // button, which a screen that comes up under a resting pointer does not: only a pointer
  // brought there says the word. Installing a filter again only moves it to the front.
  for (QAbstractButton* button : FForm.findChildren<QAbstractButton*>()) {
    button->setMouseTracking(true);
    button->installEventFilter(this);
  }
  // The host's picture on each screen, as the window's table marks it.
  for (TImage* picture : FForm.findChildren<TImage*>()) {
    const TElementRow* row = RowOf(picture);
    if (row && (row->Flags & HostPicture)) picture->installEventFilter(this);
  }
}

THostVoice::~THostVoice() {
  delete FLight;
  if (FEnabled && FConnected) FVoice.Stop();
}

QString THostVoice::ShownUtterance() const { return FShown ? Utterance(FShown) : QString(); }

void THostVoice::Shown(QWidget* shown, bool interlude) {
  FShown = shown;
  FInterlude = interlude;
  FHover.stop();
  FHoverButton = nullptr;
  FWaitingWord = nullptr;
  FNameTimer.stop();
  FNamed = false;
  FAskedAgain = false;
  Light(nullptr);
  if (FEnabled && !interlude && !FScreenReader) {
    FAskAgainTimer.start();
  } else {
    FAskAgainTimer.stop();
  }
  GiveScreenReaderTime();
  if (FHelpShown) {
    FChangedUnderHelp = true;
    return;
  }
  SayShown();
}

void THostVoice::GiveScreenReaderTime() {
  if (!FScreenReader || !FInterlude || !FShown) return;
  // At the normal rate: the screen reader's own pace is its user's to choose.
  FForm.LengthenInterlude(int(SpokenSeconds(Utterance(FShown)) * 1000) + ScreenReaderRoomMs);
}

void THostVoice::SetScreenReader(bool active) {
  if (active == FScreenReader) return;
  FScreenReader = active;
  if (active) {
    GiveScreenReaderTime();
    FAskAgainTimer.stop();
    Hush();
    return;
  }
  if (FEnabled && !FInterlude) FAskAgainTimer.start();
  // Under the help the screen is said once the help goes, as a screen shown under it is.
  if (FHelpShown) {
    FChangedUnderHelp = true;
  } else {
    SayShown();
  }
}

void THostVoice::Hush() {
  FHover.stop();
  FNameTimer.stop();
  FWaitingWord = nullptr;
  Light(nullptr);
  FSaying = TSaying::Nothing;
  if (FEnabled && FConnected) FVoice.Stop();
}

void THostVoice::Say(const QString& text, TSaying saying, int withinMs) {
  if (saying != TSaying::NameYes && saying != TSaying::NameNo) Light(nullptr);
  // The screen reader speaks instead; nothing waits on a line that is not said.
  if (FScreenReader) {
    FSaying = TSaying::Nothing;
    return;
  }
  FSaying = saying;
  FHeardSpeaking = false;
  if (withinMs > 0) {
    FVoice.SayWithin(text, withinMs);
  } else {
    FVoice.Say(text);
  }
}

void THostVoice::SayShown() {
  if (!FEnabled || !FConnected || !FShown) return;
  Say(Utterance(FShown), TSaying::Line, SpokenTimeLimitMs(FShown));
}

void THostVoice::VoiceStateChanged(TVoice::TState state) {
  const TVoice::TState before = FVoiceState;
  FVoiceState = state;
  switch (state) {
    case TVoice::TState::Speaking:
      FHeardSpeaking = true;
      return;
    case TVoice::TState::Ready:
      // A Ready that comes before the voice has begun the latest text ends an older one.
      if (FHeardSpeaking) {
        const TSaying said = FSaying;
        FSaying = TSaying::Nothing;
        FHeardSpeaking = false;
        Said(said);
      }
      return;
    case TVoice::TState::Silent:
      // The voice has failed: what it was saying will never end, and nothing waits on it.
      if (before != TVoice::TState::Silent) {
        FSaying = TSaying::Nothing;
        FWaitingWord = nullptr;
        Light(nullptr);
      }
      return;
  }
}

void THostVoice::Said(TSaying said) {
  if (!FEnabled) return;
  switch (said) {
    case TSaying::Line:
      if (FWaitingWord && FWaitingWord->isVisible() && FWaitingWord->underMouse()) {
        SayWord(FWaitingWord);
      } else {
        FWaitingWord = nullptr;
        ArmNaming();
      }
      return;
    case TSaying::Word:
      ArmNaming();
      return;
    case TSaying::NameYes:
      if (QAbstractButton* no = ShownButton(false)) {
        Light(no);
        Say(QStringLiteral("нет?"), TSaying::NameNo);
      } else {
        Light(nullptr);
      }
      return;
    case TSaying::NameNo:
      Light(nullptr);
      return;
    case TSaying::VoiceOn:
      // Back on, the host says where the child is.
      if (!FHelpShown) SayShown();
      return;
    case TSaying::Nothing:
    case TSaying::Notice:
      return;
  }
}

void THostVoice::ArmNaming() {
  if (FNamed || FInterlude || FHelpShown || !FEnabled || !ShownButton(true) || !ShownButton(false))
    return;
  FNameTimer.start();
}

void THostVoice::NameButtons() {
  if (FNamed || FInterlude || FHelpShown || !FEnabled || !FConnected || FScreenReader ||
      FSaying != TSaying::Nothing)
    return;
  QAbstractButton* yes = ShownButton(true);
  if (!yes || !ShownButton(false)) return;
  FNamed = true;
  Light(yes);
  Say(QStringLiteral("да?"), TSaying::NameYes);
}

void THostVoice::AskAgain() {
  if (FAskedAgain || FInterlude || FHelpShown || !FEnabled) return;
  FAskedAgain = true;
  SayShown();
}

void THostVoice::Acted() {
  if (FNameTimer.isActive()) FNameTimer.start();
  if (FAskAgainTimer.isActive()) FAskAgainTimer.start();
}

QAbstractButton* THostVoice::ShownButton(bool yes) const {
  if (!FShown) return nullptr;
  const TButtonRole wanted = yes ? TButtonRole::Yes : TButtonRole::No;
  for (QAbstractButton* button : FShown->findChildren<QAbstractButton*>()) {
    const TElementRow* row = RowOf(button);
    if (button->isVisibleTo(FShown) && row && row->Role == wanted) return button;
  }
  return nullptr;
}

void THostVoice::Light(QAbstractButton* button) {
  delete FLight;
  if (button) FLight = new TButtonLight(button);
}

void THostVoice::ShowTitle() {
  FForm.setWindowTitle(FEnabled ? FTitle : FTitle + QStringLiteral(" — без голоса"));
}

void THostVoice::HelpShown(bool shown) {
  FHelpShown = shown;
  if (shown) {
    Hush();
  } else if (FChangedUnderHelp) {
    FChangedUnderHelp = false;
    SayShown();
  }
}

void THostVoice::KeyDown(int key) {
  Acted();
  if (key == Qt::Key_F2) Repeat();
  if (key == Qt::Key_F4) Toggle();
}

void THostVoice::Repeat() {
  if (FHelpShown) return;
  // Heard again, the screen's buttons are named again.
  FNamed = false;
  SayShown();
}

void THostVoice::Toggle() {
  FEnabled = !FEnabled;
  FSettings.setValue(EnabledKey, FEnabled);
  FSettings.sync();
  ShowTitle();
  if (!FEnabled) {
    FHover.stop();
    FNameTimer.stop();
    FAskAgainTimer.stop();
    FWaitingWord = nullptr;
    Light(nullptr);
    // The last words before the silence say how to end it.
    if (FConnected) Say(ForTheVoice(QString::fromUtf8(VoiceOffWords)), TSaying::Notice);
    return;
  }
  // Turned on before the first frame: the frame connects.
  if (!FPainted) return;
  if (!FConnected) {
    FConnected = true;
    FVoice.Connect();
  }
  Say(QString::fromUtf8(VoiceOnWords), TSaying::VoiceOn);
}

void THostVoice::FirstFramePainted() {
  FPainted = true;
  WatchInputWindow();
  if (!FEnabled) return;
  FConnected = true;
  FVoice.Connect();
  if (!FHelpShown) SayShown();
}

void THostVoice::SayWord(QAbstractButton* button) {
  FWaitingWord = nullptr;
  if (!FEnabled || !FConnected || FHelpShown) return;
  const QString word = ButtonWord(button);
  if (!word.isEmpty()) Say(word, TSaying::Word);
}

void THostVoice::HoverTimeout() {
  QAbstractButton* button = FHoverButton;
  if (!button || !button->isVisible() || !button->underMouse()) return;
  FHoverSaid = true;
  // The screen's line is heard to its end, then the word.
  if (FSaying == TSaying::Line) {
    FWaitingWord = button;
    return;
  }
  SayWord(button);
}

void THostVoice::WatchInputWindow() {
  // Clicks anywhere in the window enter at its QWindow.
  QObject* window = FForm.windowHandle();
  if (!window || window == FInputWindow) return;
  if (FInputWindow) FInputWindow->removeEventFilter(this);
  FInputWindow = window;
  window->installEventFilter(this);
}

bool THostVoice::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FInputWindow) {
    if (event->type() == QEvent::MouseButtonPress) Acted();
    return false;
  }
  if (watched == &FForm) {
    if (event->type() == QEvent::Show && FPainted) WatchInputWindow();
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
        if (FWaitingWord == button) FWaitingWord = nullptr;
        break;
      case QEvent::MouseButtonPress:
        FHover.stop();
        FHoverSaid = true;  // a click is not a question about the button
        FWaitingWord = nullptr;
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
  FSpeech = MakeSpeechVoice(ReadVoiceSettings(*FSettings).Tuning);
  FHost = std::make_unique<THostVoice>(form, *FSpeech, *FSettings);
  WatchScreenReader();
}

TProgramVoice::TProgramVoice(TForm1& form, std::unique_ptr<TVoice> backend)
    : FSettings(OpenSettings()), FSpeech(std::move(backend)),
      FHost(std::make_unique<THostVoice>(form, *FSpeech, *FSettings)) {
  WatchScreenReader();
}

void TProgramVoice::WatchScreenReader() {
  FScreenReader = std::make_unique<TScreenReaderWatch>();
  QObject::connect(FScreenReader.get(), &TScreenReaderWatch::ActiveChanged, FHost.get(),
                   &THostVoice::SetScreenReader);
}

TProgramVoice::~TProgramVoice() {
  FScreenReader.reset();
  FHost.reset();
  FSpeech.reset();
}
