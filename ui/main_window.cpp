// main_window.cpp: the main window Form1: the screens, the flow between them, the interludes and the help.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <functional>

#include "engine/guess_game.h"
#include "engine/word_tree.h"
#include "ui/accessible_screens.h"
#include "ui/controls.h"
#include "ui/element_factory.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/interludes.h"
#include "ui/palette.h"
#include "ui/press_guard.h"
#include "ui/screens.h"
#include "ui/window_factor.h"

namespace {

constexpr const char* Close = nullptr;
constexpr const char* Timer1Name = "Timer1";

// Every row among `rows` and their children, depth first in order of creation, for which
// `match` holds.
void CollectRows(std::span<const TElementRow> rows,
                 const std::function<bool(const TElementRow&)>& match,
                 std::vector<const TElementRow*>& found) {
  for (const TElementRow& row : rows) {
    if (match(row)) found.push_back(&row);
    CollectRows(row.Children, match, found);
  }
}

bool IsScreenRow(const TElementRow& row) {
  return row.Kind == TElementKind::Frame && std::string_view(row.Name) != "GrBx_Help";
}

// Input that can act on the dialogue; the pointer's arrival and its moves cannot.
bool PressesSomething(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::InputMethod:
      return true;
    default:
      return false;
  }
}

bool IsInterludeEnd(const char* control) { return std::string_view(control) == Timer1Name; }

// Runs `step`; an error it raises (the store's, or any other) becomes its outcome, so that no
// exception leaves a handler into Qt's delivery of the event that ran it.
template <class TOutcome, class TStep>
TOutcome Attempt(const TStep& step) {
  try {
    return step();
  } catch (const std::exception& error) {
    return TOutcome::Failed(error.what());
  } catch (...) {
    return TOutcome::Failed("Unknown error.");
  }
}

template <std::size_t Max>
void SetText(TLabel* label, const TShortString<Max>& text) {
  label->setText(QString::fromStdString(text.Utf8()));
}

}  // namespace

// The flow of the dialogue: where every button, and the end of the interlude, leads.
std::span<const TForm1::TFlowRow> TForm1::FlowRows() {
  static constexpr TFlowRow Rows[] = {
      {"GrBx_priglashenie", "Bt_igra_da", nullptr, "GrBx_zagadal_1"},
      {"GrBx_priglashenie", "Bt_igra_net", nullptr, Close},
      {"GrBx_zagadal_1", "Bt_zagadal_da", &TForm1::Bt_zagadal_da_Click, "GrBx_egik"},
      {"GrBx_zagadal_1", "Bt_zagadal_net", nullptr, "GrBx_zagadyvaj"},
      {"GrBx_zagadyvaj", "Bt_zagadyvaj_da", &TForm1::Bt_zagadyvaj_da_Click, "GrBx_egik"},
      {"GrBx_zagadyvaj", "Bt_zagadyvaj_net", nullptr, "GrBx_igrat_dalshe"},
      {"GrBx_igrat_dalshe", "Bt_igrat_dalshe_da", &TForm1::Bt_igrat_dalshe_da_Click,
       "GrBx_zagadal_1"},
      {"GrBx_igrat_dalshe", "Bt_igrat_dalshe_net", nullptr, Close},
      {"GrBx_egik", "Bt_egik_da", &TForm1::Bt_egik_da_Click, "GrBx_ugadal_1"},
      // With a question left the handler starts an interlude and stays; the row below ends it.
      {"GrBx_egik", "Bt_egik_net", &TForm1::Bt_egik_net_Click, "GrBx_sdayus"},
      {"GrBx_egik", Timer1Name, &TForm1::Timer1Timer, "GrBx_vopros"},
      {"GrBx_vopros", "Bt_vopros_da", &TForm1::Bt_vopros_da_Click, "GrBx_egik"},
      {"GrBx_vopros", "Bt_vopros_net", &TForm1::Bt_vopros_net_Click, "GrBx_egik"},
      {"GrBx_ugadal_1", "Bt_ugadal_1_da", &TForm1::Bt_ugadal_1_da_Click, "GrBx_zagadal_2"},
      {"GrBx_ugadal_1", "Bt_ugadal_1_net", nullptr, "GrBx_devochka"},
      {"GrBx_devochka", "Bt_devchonka_da", &TForm1::Bt_devchonka_da_Click, "GrBx_zagadal_2"},
      {"GrBx_devochka", "Bt_devchonka_net", nullptr, Close},
      {"GrBx_zagadal_2", "Bt_zagadal_2_da", &TForm1::Bt_zagadal_2_da_Click, "GrBx_egik"},
      {"GrBx_zagadal_2", "Bt_zagadal_2_net", nullptr, "GrBx_zagadyvaj"},
      {"GrBx_sdayus", "Bt_sdayus_ok", &TForm1::Bt_sdayus_ok_Click, "GrBx_neznayu"},
      {"GrBx_neznayu", "Bt_neznayu_da", &TForm1::Bt_neznayu_da_Click, "GrBx_fantaser"},
      {"GrBx_neznayu", "Bt_neznayu_net", nullptr, "GrBx_kosmonavt"},
      {"GrBx_fantaser", "Bt_fantaser_da", &TForm1::Bt_fantaser_da_Click, "GrBx_zagadal_1"},
      {"GrBx_fantaser", "Bt_fantaser_net", nullptr, "GrBx_igrat_dalshe"},
      {"GrBx_kosmonavt", "Bt_kosmonavt_da", &TForm1::Bt_kosmonavt_da_Click, "GrBx_pomogi"},
      {"GrBx_kosmonavt", "Bt_kosmonavt_net", nullptr, "GrBx_nu_i_ladno"},
      {"GrBx_nu_i_ladno", "Bt_nu_i_ladno_da", &TForm1::Bt_nu_i_ladno_da_Click, "GrBx_zagadal_1"},
      {"GrBx_nu_i_ladno", "Bt_nu_i_ladno_net", nullptr, "GrBx_igrat_dalshe"},
      {"GrBx_pomogi", "Bt_pomogi_ok", &TForm1::Bt_pomogi_ok_Click, "GrBx_slovo_2"},
      {"GrBx_slovo_2", "Bt_slovo_2_ok", &TForm1::Bt_slovo_2_ok_Click, "GrBx_proverka"},
      // A failed save stays on the screen for another try.
      {"GrBx_proverka", "Bt_proverka_da", &TForm1::Bt_proverka_da_Click, "GrBx_spasibo"},
      {"GrBx_proverka", "Bt_proverka_net", nullptr, "GrBx_kulak"},
      // Ed_vopros keeps the question typed before.
      {"GrBx_kulak", "Bt_kulak_da", nullptr, "GrBx_pomogi"},
      {"GrBx_kulak", "Bt_kulak_net", nullptr, "GrBx_nu_i_ladno"},
      {"GrBx_spasibo", "Bt_spasibo_da", &TForm1::Bt_spasibo_da_Click, "GrBx_zagadal_1"},
      {"GrBx_spasibo", "Bt_spasibo_net", nullptr, "GrBx_igrat_dalshe"},
  };
  return Rows;
}

TForm1::TForm1() : TForm1(StoreFileName) {}

TForm1::TForm1(std::string storePath, TStoreFiles& files, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FTree(std::make_unique<TWordTree>(std::move(storePath), files)),
      FGame(std::make_unique<TGuessGame>(*FTree)),
      Timer1(InterludeMs, this) {
  InstallScreenAccessibility();
  setObjectName(QStringLiteral("Form1"));
  Timer1.setObjectName(QLatin1String(Timer1Name));
  setWindowTitle(QStringLiteral("Кубырка"));
  // The window's icon is the application's: the square one (kubyrka_application.h).
  setFixedSize(ClientWidth, ClientHeight);
  move(0, 0);
  setFont(KubyrkaFont(WindowFontPx, false));
  // The texts' colours need the light button face, whatever the desktop's theme.
  PinPalette(this);
  setAutoFillBackground(true);

  // The screens and the help stand in their place from the start, but only the greeting is
  // filled before the first frame: the rest is built right after it (BuildRest).
  BuildElements(this, WindowRows(), TFrameContent::Later);
  GrBx_priglashenie = Find<QWidget>("GrBx_priglashenie");
  GrBx_egik = Find<QWidget>("GrBx_egik");
  GrBx_vopros = Find<QWidget>("GrBx_vopros");
  GrBx_Help = Find<QWidget>("GrBx_Help");
  for (const TElementRow& row : WindowRows()) {
    if (!IsScreenRow(row)) continue;
    FScreens.push_back(Find<QWidget>(row.Name));
    FFocusTargets.push_back(nullptr);
  }
  BuildContent(GrBx_priglashenie);
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    FHomes.emplace_back(child, child->pos());

  // Until the start-up sequence runs, the window already looks as it will after it: the
  // first frame must not paint the help or a panel over the greeting, only to hide them.
  ShowStartScreen();
}

void TForm1::PrefetchFirstFrame() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  for (const TElementRow& row : WindowRows())
    if (std::string_view(row.Name) == "GrBx_priglashenie")
      PrefetchPictures(row.Children, screen ? screen->devicePixelRatio() : 1.0);
}

void TForm1::BuildContent(QWidget* screen) {
  for (const TElementRow& row : WindowRows()) {
    if (screen->objectName() != QLatin1String(row.Name)) continue;
    BuildElements(screen, row.Children);
    const auto at = std::find(FScreens.begin(), FScreens.end(), screen);
    if (at == FScreens.end()) return;  // the help
    std::vector<const TElementRow*> controls;
    CollectRows(row.Children, [](const TElementRow& r) { return r.TabOrder >= 0; }, controls);
    const auto first = std::min_element(
        controls.begin(), controls.end(),
        [](const TElementRow* a, const TElementRow* b) { return a->TabOrder < b->TabOrder; });
    if (first != controls.end())
      FFocusTargets[std::size_t(at - FScreens.begin())] =
          screen->findChild<QWidget*>(QLatin1String((*first)->Name));
    if (screen == GrBx_egik) {
      for (const TElementRow* control : controls)
        FGuessControls.push_back(screen->findChild<QWidget*>(QLatin1String(control->Name)));
    }
    return;
  }
}

void TForm1::BuildRest() {
  if (FBuilt) return;
  FBuilt = true;
  for (QWidget* screen : FScreens)
    if (screen != GrBx_priglashenie) BuildContent(screen);
  BuildContent(GrBx_Help);
  BuildElements(GrBx_egik, InterludePanelRows());
  for (int number = 0; number < InterludeCount; ++number) {
    FPanels[number] = Find<QWidget>(InterludeNames[number]);
    FPanels[number]->hide();
  }

  Memo_Help = Find<QWidget>("Memo_Help");
  Lb_Otvet = Find<TLabel>("Lb_Otvet");
  Lb_tek_vopros = Find<TLabel>("Lb_tek_vopros");
  Lb_slovo_1 = Find<TLabel>("Lb_slovo_1");
  Lb_slovo_2 = Find<TLabel>("Lb_slovo_2");
  Lb_vopros = Find<TLabel>("Lb_vopros");
  Lb_vopros_proverka = Find<TLabel>("Lb_vopros_proverka");
  Lb_slovo_proverka_da = Find<TLabel>("Lb_slovo_proverka_da");
  Lb_slovo_proverka_net = Find<TLabel>("Lb_slovo_proverka_net");
  Ed_sdayus = Find<TEdit>("Ed_sdayus");
  Ed_vopros = Find<TEdit>("Ed_vopros");
  Ed_slovo_2 = Find<TEdit>("Ed_slovo_2");
  Label169 = Find<TLabel>("Label169");
  Label170 = Find<TLabel>("Label170");
  Label171 = Find<TLabel>("Label171");
  for (TLabel* missing : {Label169, Label170, Label171}) missing->hide();
  WireFlow();
  emit ElementsBuilt();
}

TForm1::~TForm1() = default;

void TForm1::SetStoreLockHeld(bool held) { FTree->SetLockHeld(held); }

template <class T>
T* TForm1::Find(const char* name) const {
  T* widget = findChild<T*>(QString::fromLatin1(name));
  if (!widget) qFatal("Form1 has no element %s of the expected kind", name);
  return widget;
}

QWidget* TForm1::Screen(const char* name) const {
  const QString wanted = QString::fromLatin1(name);
  for (QWidget* screen : FScreens)
    if (screen->objectName() == wanted) return screen;
  return nullptr;
}

void TForm1::WireFlow() {
  for (const TFlowRow& row : FlowRows()) {
    QWidget* from = Screen(row.Screen);
    QWidget* next = row.Next ? Screen(row.Next) : nullptr;
    if (!from || (row.Next && !next))
      qFatal("the flow row of %s names a screen that does not exist", row.Control);
    // Queued, the timer's row as the buttons' rows, so that the handler runs from the event
    // loop, and the error box of a failed one opens with no button's or timer's code below it.
    if (IsInterludeEnd(row.Control)) {
      connect(&Timer1, &TOneShotTimer::Timer, this, [=, this] { Press(row, from, next); },
              Qt::QueuedConnection);
      continue;
    }
    auto* button = from->findChild<QAbstractButton*>(QString::fromLatin1(row.Control));
    if (!button) qFatal("the flow row of %s has no button on its screen", row.Control);
    connect(button, &QAbstractButton::clicked, this, [=, this] { Press(row, from, next); },
            Qt::QueuedConnection);
  }
}

void TForm1::Press(const TFlowRow& row, QWidget* from, QWidget* next) {
  // A click queued before the screen changed belongs to a screen now gone, or to the guess
  // screen an interlude now covers; the end of the interlude comes only while it runs.
  if (FCurrentScreen != from || InterludeRunning() != IsInterludeEnd(row.Control)) return;
  if (row.Click) {
    const TOutcome outcome = Attempt<TOutcome>([&] { return (this->*row.Click)(); });
    if (!outcome.Error.empty()) ShowError(outcome.Error);
    if (outcome.Step == TOutcome::Stay) return;
  }
  if (next) {
    ShowScreen(next);
  } else {
    close();
  }
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::Paint && !FFirstFramePainted) {
    // Queued, so that it comes once the frame has been flushed to the screen, not within it.
    FFirstFramePainted = true;
    QMetaObject::invokeMethod(this, &TForm1::FirstFramePainted, Qt::QueuedConnection);
  }
  if (event->type() == QEvent::Paint && !FBuilt && !FBuildPosted) {
    // Queued behind the first frame, which shows only the greeting.
    FBuildPosted = true;
    QMetaObject::invokeMethod(this, &TForm1::BuildRest, Qt::QueuedConnection);
  }
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::Show && windowHandle() != FKeyWindow) {
    // Keys enter the window at its QWindow, and only there are they watched.
    if (FKeyWindow) FKeyWindow->removeEventFilter(this);
    FKeyWindow = windowHandle();
    FKeyWindow->installEventFilter(this);
  }
  if (event->type() == QEvent::WindowActivate && !FStarted) {
    // Set first: the error box of a failed load activates the window again.
    FStarted = true;
    StartUp();
  }
  return handled;
}

void TForm1::StartUp() {
  const TOutcome started = Form_Activate();
  if (started.Error.empty()) return;
  // The box runs an event loop of its own: not within the activation's delivery.
  QMetaObject::invokeMethod(this, [this, error = started.Error] { ShowError(error); },
                            Qt::QueuedConnection);
}

void TForm1::ShowError(const std::string& error) {
  ShowErrorBox(QString::fromStdString(error), this);
}

void TForm1::ShowStartScreen() {
  ShowScreen(GrBx_priglashenie);
  for (QWidget* panel : FPanels)
    if (panel) panel->hide();
  GrBx_Help->hide();
}

TForm1::TOutcome TForm1::Form_Activate() {
  ShowStartScreen();
  // A store that cannot be read still leaves a playable game and a seeded generator; the
  // error is shown once the sequence is complete.
  const TOutcome loaded = Attempt<TOutcome>([this]() -> TOutcome {
    FGame->InitGame();
    return TOutcome::Next;
  });
  FRandom.seed(static_cast<std::uint32_t>(
      std::chrono::system_clock::now().time_since_epoch().count()));
  if (!loaded.Error.empty()) return loaded;
  // Said once: the lessons that follow are kept in the game only, without a box each time, and
  // the first one after the file takes writing again saves them all.
  if (FTree->ReadOnly()) {
    const QString file = QDir::toNativeSeparators(
        QFileInfo(QString::fromStdString(FTree->StorePath())).absoluteFilePath());
    return TOutcome::Failed(
        QStringLiteral("Кубырка не может запомнить новые слова: файл %1 только для чтения.")
            .arg(file)
            .toStdString());
  }
  return TOutcome::Next;
}

void TForm1::ShowScreen(QWidget* next) {
  for (TLabel* missing : {Label169, Label170, Label171})
    if (missing) missing->hide();
  for (QWidget* screen : FScreens) {
    if (screen == next) continue;
    screen->hide();
    screen->setEnabled(false);
  }
  next->setEnabled(true);
  next->show();
  FCurrentScreen = next;
  const auto at = std::find(FScreens.begin(), FScreens.end(), next);
  if (at != FScreens.end()) {
    if (QWidget* target = FFocusTargets[std::size_t(at - FScreens.begin())]) GiveFocus(target);
  }
  emit ScreenShown(next);
}

// While the help is shown the focus stays in it; the widget is focused when the help goes.
void TForm1::GiveFocus(QWidget* target) {
  if (GrBx_Help->isVisible()) {
    FFocusBeforeHelp = target;
  } else {
    target->setFocus(Qt::OtherFocusReason);
  }
}

TForm1::TOutcome TForm1::NewGame() {
  FGame->NewGame();
  return TOutcome::Next;
}

TForm1::TOutcome TForm1::ShowGuess() {
  SetText(Lb_Otvet, FGame->CurrentWord());
  return TOutcome::Next;
}

TForm1::TOutcome TForm1::Bt_egik_net_Click() {
  if (FGame->WrongGuess()) {
    // Counting already when the panel is reported, so that a screen reader's time can lengthen it.
    Timer1.SetEnabled(true);
    ChooseInterlude();
    return TOutcome::Stay;
  }
  Ed_sdayus->clear();
  return TOutcome::Next;
}

void TForm1::ChooseInterlude() {
  std::uniform_int_distribution<int> number(0, InterludeCount - 1);
  InterludeIndex = number(FRandom);
  FPanels[InterludeIndex]->show();
  // The panel covers the guess and its buttons; the keyboard must not reach them either.
  SetGuessScreenActive(false);
  GiveFocus(FPanels[InterludeIndex]);
  emit InterludeShown(FPanels[InterludeIndex]);
}

void TForm1::SetGuessScreenActive(bool active) {
  for (QWidget* control : FGuessControls) control->setEnabled(active);
}

TForm1::TOutcome TForm1::Timer1Timer() {
  Timer1.SetEnabled(false);
  SetText(Lb_tek_vopros, FGame->AskNextQuestion());
  // The panels belong to GrBx_egik: one left visible would cover it when it is shown again.
  for (QWidget* panel : FPanels) panel->hide();
  SetGuessScreenActive(true);
  return TOutcome::Next;
}

TForm1::TOutcome TForm1::Bt_vopros_da_Click() {
  SetText(Lb_Otvet, FGame->AnswerQuestion(true));
  return TOutcome::Next;
}

TForm1::TOutcome TForm1::Bt_vopros_net_Click() {
  SetText(Lb_Otvet, FGame->AnswerQuestion(false));
  return TOutcome::Next;
}

std::string TForm1::Typed(const TEdit* edit) {
  return edit->text().normalized(QString::NormalizationForm_C).toStdString();
}

TForm1::TOutcome TForm1::AskAgainFor(TLabel* missing, TEdit* box) {
  missing->show();
  GiveFocus(box);
  // Told as a screen is: the voice reads the screen again, the new line with it.
  emit ScreenShown(FCurrentScreen);
  return TOutcome::Stay;
}

TForm1::TOutcome TForm1::Bt_sdayus_ok_Click() {
  if (!FGame->SetPlayerWord(Typed(Ed_sdayus))) return AskAgainFor(Label169, Ed_sdayus);
  return TOutcome::Next;
}

TForm1::TOutcome TForm1::Bt_kosmonavt_da_Click() {
  Ed_vopros->clear();
  SetText(Lb_slovo_1, FGame->PlayerWord());
  SetText(Lb_slovo_2, FGame->CurrentWord());
  return TOutcome::Next;
}

TForm1::TOutcome TForm1::Bt_pomogi_ok_Click() {
  if (!FGame->SetPlayerQuestion(Typed(Ed_vopros))) return AskAgainFor(Label170, Ed_vopros);
  Ed_slovo_2->clear();
  SetText(Lb_vopros, FGame->PlayerQuestion());
  return TOutcome::Next;
}

TForm1::TOutcome TForm1::Bt_slovo_2_ok_Click() {
  if (!FGame->SetPlayerNoWord(Typed(Ed_slovo_2))) return AskAgainFor(Label171, Ed_slovo_2);
  SetText(Lb_vopros_proverka, FGame->PlayerQuestion());
  SetText(Lb_slovo_proverka_da, FGame->PlayerWord());
  SetText(Lb_slovo_proverka_net, FGame->PlayerNoWord());
  return TOutcome::Next;
}

TForm1::TOutcome TForm1::Bt_proverka_da_Click() {
  // The screens before let no blank text through; the game refuses one all the same.
  return FGame->CommitLesson() ? TOutcome::Next : TOutcome::Stay;
}

// The key preview. A key press enters the window once, at its QWindow, before the widget with
// the focus sees it; the press goes on to that widget unless it would leave the help or is a
// bouncing key's second press.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched != FKeyWindow) return false;
  // Input that comes before the window is whole finds it whole.
  if (!FBuilt && PressesSomething(event->type())) BuildRest();
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  FormKeyDown(key->key(), key->modifiers());
  // A bouncing key must not press the button the next screen has just given the focus. Space
  // typed into a text box is a letter.
  const bool pressesButton = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
                             key->key() == Qt::Key_Enter;
  if ((!pressesButton || qobject_cast<QAbstractButton*>(QApplication::focusWidget())) &&
      TPressGuard::IgnoresKey(FCurrentScreen, *key)) {
    return true;
  }
  // Tab would carry the focus out of the help to a control of the screen it covers.
  const bool leavesHelp = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
  return leavesHelp && GrBx_Help->isVisible();
}

void TForm1::FormKeyDown(int Key, Qt::KeyboardModifiers /*Shift*/) {
  if (Key == Qt::Key_F1 && !GrBx_Help->isVisible()) {
    FFocusBeforeHelp = focusWidget();
    GrBx_Help->show();
    Memo_Help->setFocus(Qt::OtherFocusReason);
    emit HelpShown(true);
  }
  if (Key == Qt::Key_Escape && GrBx_Help->isVisible()) {
    // The focus goes back before the help hides: hiding the focused text view would make Qt
    // tab to the next control itself, and a text box reached by Tab selects all its text,
    // so the next key typed would replace the word.
    if (FFocusBeforeHelp) FFocusBeforeHelp->setFocus(Qt::OtherFocusReason);
    FFocusBeforeHelp = nullptr;
    GrBx_Help->hide();
    emit HelpShown(false);
  }
  if (Key == Qt::Key_F11) FullScreenKey();
  emit KeyDown(Key);
}

// Queued: the switch may make the window anew, and the key press is still on its way through
// the old one.
void TForm1::FullScreenKey() {
  QMetaObject::invokeMethod(this, [this] { SetFullScreen(!isFullScreen()); }, Qt::QueuedConnection);
}

void TForm1::SetScales(double windowFactor, TFullScreenRule fullScreen) {
  FWindowFactor = FFactor = windowFactor;
  FFullScreenRule = std::move(fullScreen);
}

void TForm1::SetFullScreen(bool fullScreen) {
  double factor = FWindowFactor;
  if (fullScreen && FFullScreenRule) {
    const QScreen* monitor = screen();
    const qreal ratio = monitor->devicePixelRatio();
    factor = FFullScreenRule((QSizeF(monitor->geometry().size()) * ratio).toSize(), ratio / FFactor);
  }
  QWidget* focused = focusWidget();
  if (factor != FFactor) {
    // Qt draws a window at the factor it was made with: the window is made anew at the new one.
    // Its widgets, and with them the screen shown and the texts typed, stay as they are.
    if (testAttribute(Qt::WA_WState_Created)) {
      hide();
      destroy();
    }
    SetWindowFactor(factor);
    FFactor = factor;
  }
  if (fullScreen) {
    setMinimumSize(ClientWidth, ClientHeight);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showFullScreen();
  } else {
    setFixedSize(ClientWidth, ClientHeight);
    showNormal();
  }
  if (focused) focused->setFocus(Qt::OtherFocusReason);
}

namespace {

// The whole number of pixels nearest `ideal` that is also a whole number of device pixels at
// `ratio` (or the nearest to one): a picture placed there is drawn on the pixel grid, not
// resampled half a pixel aside.
int OnDevicePixels(int ideal, qreal ratio) {
  int best = ideal;
  double bestFraction = 1;
  for (int step = 0; step <= 4; ++step) {
    for (const int candidate : {ideal - step, ideal + step}) {
      const double device = candidate * ratio;
      const double fraction = std::abs(device - std::round(device));
      if (candidate >= 0 && fraction < bestFraction - 1e-6) {
        best = candidate;
        bestFraction = fraction;
      }
    }
  }
  return best;
}

}  // namespace

// In full screen the game stands in the middle of the window, on the window's own colour.
void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const qreal ratio = devicePixelRatioF();
  const QPoint offset(OnDevicePixels((width() - ClientWidth) / 2, ratio),
                      OnDevicePixels((height() - ClientHeight) / 2, ratio));
  for (const auto& [child, home] : FHomes) child->move(home + offset);
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

// Nothing needs saving at exit: a lesson is stored when it is confirmed.
void TForm1::FormClose() {}
