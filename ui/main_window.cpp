// main_window.cpp: the main window Form1: the screens, the flow between them, the interludes and the help.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QWindow>

#include <chrono>
#include <exception>
#include <functional>

#include "ui/controls.h"
#include "ui/element_factory.h"
#include "ui/fonts.h"
#include "ui/interludes.h"
#include "ui/screens.h"

namespace {

constexpr const char* Close = nullptr;

// The first row among `rows` and their children, depth first in order of creation, for which
// `match` holds.
const TElementRow* FindRow(std::span<const TElementRow> rows,
                           const std::function<bool(const TElementRow&)>& match) {
  for (const TElementRow& row : rows) {
    if (match(row)) return &row;
    if (const TElementRow* inner = FindRow(row.Children, match)) return inner;
  }
  return nullptr;
}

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

template <std::size_t Max>
void SetText(TLabel* label, const TShortString<Max>& text) {
  label->setText(QString::fromStdString(text.Utf8()));
}

}  // namespace

// The flow of the dialogue. Every button's handler is its row's effect; the row's Next ends it.
std::span<const TForm1::TFlowRow> TForm1::FlowRows() {
  static constexpr TFlowRow Rows[] = {
      {"GrBx_priglashenie", "Bt_igra_da", &TForm1::Bt_igra_da_Click, "GrBx_zagadal_1"},
      {"GrBx_priglashenie", "Bt_igra_net", &TForm1::Bt_igra_net_Click, Close},
      {"GrBx_zagadal_1", "Bt_zagadal_da", &TForm1::Bt_zagadal_da_Click, "GrBx_egik"},
      {"GrBx_zagadal_1", "Bt_zagadal_net", &TForm1::Bt_zagadal_net_Click, "GrBx_zagadyvaj"},
      {"GrBx_zagadyvaj", "Bt_zagadyvaj_da", &TForm1::Bt_zagadyvaj_da_Click, "GrBx_egik"},
      {"GrBx_zagadyvaj", "Bt_zagadyvaj_net", &TForm1::Bt_zagadyvaj_net_Click, "GrBx_igrat_dalshe"},
      {"GrBx_igrat_dalshe", "Bt_igrat_dalshe_da", &TForm1::Bt_igrat_dalshe_da_Click, "GrBx_zagadal_1"},
      {"GrBx_igrat_dalshe", "Bt_igrat_dalshe_net", &TForm1::Bt_igrat_dalshe_net_Click, Close},
      {"GrBx_egik", "Bt_egik_da", &TForm1::Bt_egik_da_Click, "GrBx_ugadal_1"},
      // With a question left an interlude starts instead, and Timer1Timer moves on to GrBx_vopros.
      {"GrBx_egik", "Bt_egik_net", &TForm1::Bt_egik_net_Click, "GrBx_sdayus"},
      {"GrBx_vopros", "Bt_vopros_da", &TForm1::Bt_vopros_da_Click, "GrBx_egik"},
      {"GrBx_vopros", "Bt_vopros_net", &TForm1::Bt_vopros_net_Click, "GrBx_egik"},
      {"GrBx_ugadal_1", "Bt_ugadal_1_da", &TForm1::Bt_ugadal_1_da_Click, "GrBx_zagadal_2"},
      {"GrBx_ugadal_1", "Bt_ugadal_1_net", &TForm1::Bt_ugadal_1_net_Click, "GrBx_devochka"},
      {"GrBx_devochka", "Bt_devchonka_da", &TForm1::Bt_devchonka_da_Click, "GrBx_zagadal_2"},
      {"GrBx_devochka", "Bt_devchonka_net", &TForm1::Bt_devchonka_net_Click, Close},
      {"GrBx_zagadal_2", "Bt_zagadal_2_da", &TForm1::Bt_zagadal_2_da_Click, "GrBx_egik"},
      {"GrBx_zagadal_2", "Bt_zagadal_2_net", &TForm1::Bt_zagadal_2_net_Click, "GrBx_zagadyvaj"},
      {"GrBx_sdayus", "Bt_sdayus_ok", &TForm1::Bt_sdayus_ok_Click, "GrBx_neznayu"},
      {"GrBx_neznayu", "Bt_neznayu_da", &TForm1::Bt_neznayu_da_Click, "GrBx_fantaser"},
      {"GrBx_neznayu", "Bt_neznayu_net", &TForm1::Bt_neznayu_net_Click, "GrBx_kosmonavt"},
      {"GrBx_fantaser", "Bt_fantaser_da", &TForm1::Bt_fantaser_da_Click, "GrBx_zagadal_1"},
      {"GrBx_fantaser", "Bt_fantaser_net", &TForm1::Bt_fantaser_net_Click, "GrBx_igrat_dalshe"},
      {"GrBx_kosmonavt", "Bt_kosmonavt_da", &TForm1::Bt_kosmonavt_da_Click, "GrBx_pomogi"},
      {"GrBx_kosmonavt", "Bt_kosmonavt_net", &TForm1::Bt_kosmonavt_net_Click, "GrBx_nu_i_ladno"},
      {"GrBx_nu_i_ladno", "Bt_nu_i_ladno_da", &TForm1::Bt_nu_i_ladno_da_Click, "GrBx_zagadal_1"},
      {"GrBx_nu_i_ladno", "Bt_nu_i_ladno_net", &TForm1::Bt_nu_i_ladno_net_Click, "GrBx_igrat_dalshe"},
      {"GrBx_pomogi", "Bt_pomogi_ok", &TForm1::Bt_pomogi_ok_Click, "GrBx_slovo_2"},
      {"GrBx_slovo_2", "Bt_slovo_2_ok", &TForm1::Bt_slovo_2_ok_Click, "GrBx_proverka"},
      // A failed save leaves the handler as an exception: the screen stays for another try.
      {"GrBx_proverka", "Bt_proverka_da", &TForm1::Bt_proverka_da_Click, "GrBx_spasibo"},
      {"GrBx_proverka", "Bt_proverka_net", &TForm1::Bt_proverka_net_Click, "GrBx_kulak"},
      {"GrBx_kulak", "Bt_kulak_da", &TForm1::Bt_kulak_da_Click, "GrBx_pomogi"},
      {"GrBx_kulak", "Bt_kulak_net", &TForm1::Bt_kulak_net_Click, "GrBx_nu_i_ladno"},
      {"GrBx_spasibo", "Bt_spasibo_da", &TForm1::Bt_spasibo_da_Click, "GrBx_zagadal_1"},
      {"GrBx_spasibo", "Bt_spasibo_net", &TForm1::Bt_spasibo_net_Click, "GrBx_igrat_dalshe"},
  };
  return Rows;
}

TForm1::TForm1(std::string storePath, TStoreFiles& files, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Tree(std::make_unique<TWordTree>(std::move(storePath), files)),
      Game(std::make_unique<TGuessGame>(*Tree)),
      Timer1(InterludeMs, this) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Кубырка"));
  setWindowIcon(QIcon(QStringLiteral(":/icon/kubyrka.png")));
  setFixedSize(ClientWidth, ClientHeight);
  move(0, 0);
  setFont(KubyrkaFont(11, false));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ButtonFaceColour());
  setPalette(colours);
  setAutoFillBackground(true);

  BuildElements(this, WindowRows());
  GrBx_egik = Find<QWidget>("GrBx_egik");
  BuildElements(GrBx_egik, InterludePanelRows());

  for (const TElementRow& row : WindowRows()) {
    if (!IsScreenRow(row)) continue;
    QWidget* screen = Find<QWidget>(row.Name);
    FScreens.push_back(screen);
    // A screen with a text box gives it the focus, any other its first control in tab order.
    const TElementRow* target =
        FindRow(row.Children, [](const TElementRow& r) { return r.Kind == TElementKind::Edit; });
    if (!target) {
      std::vector<const TElementRow*> controls;
      CollectRows(row.Children, [](const TElementRow& r) { return r.TabOrder >= 0; }, controls);
      for (const TElementRow* control : controls)
        if (!target || control->TabOrder < target->TabOrder) target = control;
    }
    if (target) FFocusTargets.emplace_back(screen, screen->findChild<QWidget*>(target->Name));
    if (screen == GrBx_egik) {
      std::vector<const TElementRow*> controls;
      CollectRows(row.Children, [](const TElementRow& r) { return r.TabOrder >= 0; }, controls);
      for (const TElementRow* control : controls)
        FGuessControls.push_back(screen->findChild<QWidget*>(control->Name));
    }
  }
  for (int number = 0; number < InterludeCount; ++number)
    Panels[number] = Find<QWidget>(InterludeNames[number]);

  GrBx_priglashenie = Find<QWidget>("GrBx_priglashenie");
  GrBx_vopros = Find<QWidget>("GrBx_vopros");
  GrBx_Help = Find<QWidget>("GrBx_Help");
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

  // Until the start-up sequence runs, the window already looks as it will after it: the
  // first frame must not paint the help or a panel over the greeting, only to hide them.
  ShowOnly(GrBx_priglashenie);
  for (QWidget* panel : Panels) panel->hide();
  GrBx_Help->hide();

  WireFlow();
  connect(&Timer1, &TOneShotTimer::Timer, this, &TForm1::Timer1Timer);
  qApp->installEventFilter(this);
}

TForm1::~TForm1() { qApp->removeEventFilter(this); }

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
    QWidget* screen = Screen(row.Screen);
    auto* button = screen ? screen->findChild<QAbstractButton*>(QString::fromLatin1(row.Button))
                          : nullptr;
    if (!button || (row.Next && !Screen(row.Next)))
      qFatal("the flow row of %s does not match the screens", row.Button);
    // Queued, so that the handler runs from the event loop and an exception it raises (a failed
    // save) reaches the application's notify() without unwinding the button's own code.
    connect(button, &QAbstractButton::clicked, this, [this, &row] { Press(row); },
            Qt::QueuedConnection);
  }
}

void TForm1::Press(const TFlowRow& row) {
  // A second click queued before the first changed the screen belongs to a screen now gone,
  // or to the guess screen an interlude now covers.
  if (FCurrentScreen != Screen(row.Screen) || InterludeRunning()) return;
  (this->*row.Click)();
  if (row.Next == Close) {
    close();
  } else if (!InterludeRunning()) {
    ShowScreen(Screen(row.Next));
  }
}

bool TForm1::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::WindowActivate && !Started) {
    // Set first: the error box of a failed load activates the window again.
    Started = true;
    Form_Activate();
  }
  return handled;
}

void TForm1::Form_Activate() {
  ShowOnly(GrBx_priglashenie);
  for (QWidget* panel : Panels) panel->hide();
  GrBx_Help->hide();
  // A store that cannot be read still leaves a playable game and a seeded generator; the
  // error is shown once the sequence is complete.
  std::exception_ptr loadError;
  try {
    Game->InitGame();
  } catch (...) {
    loadError = std::current_exception();
  }
  Random.seed(static_cast<std::uint32_t>(
      std::chrono::system_clock::now().time_since_epoch().count()));
  if (loadError) std::rethrow_exception(loadError);
}

void TForm1::ShowOnly(QWidget* screen) {
  for (QWidget* other : FScreens) {
    if (other == screen) continue;
    other->hide();
    other->setEnabled(false);
  }
  FCurrentScreen = nullptr;
  ShowScreen(screen);
}

void TForm1::ShowScreen(QWidget* next) {
  if (FCurrentScreen && FCurrentScreen != next) {
    FCurrentScreen->hide();
    FCurrentScreen->setEnabled(false);
  }
  next->setEnabled(true);
  next->show();
  FCurrentScreen = next;
  for (const auto& [screen, target] : FFocusTargets) {
    if (screen == next) GiveFocus(target);
  }
}

// While the help is shown the focus stays in it; the widget is focused when the help goes.
void TForm1::GiveFocus(QWidget* target) {
  if (GrBx_Help->isVisible()) {
    FFocusBeforeHelp = target;
  } else {
    target->setFocus(Qt::OtherFocusReason);
  }
}

void TForm1::ShowGuess() { SetText(Lb_Otvet, Game->CurrentWord()); }

void TForm1::Bt_egik_net_Click() {
  if (Game->WrongGuess()) {
    ChooseInterlude();
    Timer1.SetEnabled(true);
  } else {
    Ed_sdayus->clear();
  }
}

void TForm1::ChooseInterlude() {
  std::uniform_int_distribution<int> number(0, InterludeCount - 1);
  InterludeIndex = number(Random);
  Panels[InterludeIndex]->show();
  // The panel covers the guess and its buttons; the keyboard must not reach them either.
  SetGuessScreenActive(false);
  GiveFocus(Panels[InterludeIndex]);
}

void TForm1::SetGuessScreenActive(bool active) {
  for (QWidget* control : FGuessControls) control->setEnabled(active);
}

void TForm1::Timer1Timer() {
  if (!Timer1.Enabled()) return;
  Timer1.SetEnabled(false);
  SetText(Lb_tek_vopros, Game->AskNextQuestion());
  GrBx_egik->hide();
  GrBx_egik->setEnabled(false);
  for (QWidget* panel : Panels) panel->hide();
  SetGuessScreenActive(true);
  ShowScreen(GrBx_vopros);
}

void TForm1::Bt_vopros_da_Click() { SetText(Lb_Otvet, Game->AnswerQuestion(true)); }

void TForm1::Bt_vopros_net_Click() { SetText(Lb_Otvet, Game->AnswerQuestion(false)); }

std::string TForm1::Typed(const TEdit* edit) {
  return edit->text().normalized(QString::NormalizationForm_C).toStdString();
}

void TForm1::Bt_sdayus_ok_Click() { Game->SetPlayerWord(Typed(Ed_sdayus)); }

void TForm1::Bt_kosmonavt_da_Click() {
  Ed_vopros->clear();
  SetText(Lb_slovo_1, Game->PlayerWord());
  SetText(Lb_slovo_2, Game->CurrentWord());
}

void TForm1::Bt_pomogi_ok_Click() {
  Game->SetPlayerQuestion(Typed(Ed_vopros));
  Ed_slovo_2->clear();
  SetText(Lb_vopros, Game->PlayerQuestion());
}

void TForm1::Bt_slovo_2_ok_Click() {
  Game->SetPlayerNoWord(Typed(Ed_slovo_2));
  SetText(Lb_vopros_proverka, Game->PlayerQuestion());
  SetText(Lb_slovo_proverka_da, Game->PlayerWord());
  SetText(Lb_slovo_proverka_net, Game->PlayerNoWord());
}

// The key preview. A key press comes to this filter at the window first (real input), then as
// the same event at the focus widget and, while it is ignored, at each parent; it is handled at
// the first of them. Telling presses apart by the key too keeps Shift+F1 two presses, though
// both events may share one address.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease) {
    FSeenKey = {};
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const bool ours = watched == windowHandle() ||
                    (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this);
  if (!ours) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const TSeenKey seen{event, key->key(), key->modifiers()};
  if (seen.Event == FSeenKey.Event && seen.Key == FSeenKey.Key &&
      seen.Modifiers == FSeenKey.Modifiers)
    return false;
  FSeenKey = seen;
  FormKeyDown(key->key(), key->modifiers());
  // Tab would carry the focus out of the help to a control of the screen it covers.
  const bool leavesHelp = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
  return leavesHelp && GrBx_Help->isVisible();
}

void TForm1::FormKeyDown(int Key, Qt::KeyboardModifiers /*Shift*/) {
  if (Key == Qt::Key_F1 && !GrBx_Help->isVisible()) {
    FFocusBeforeHelp = focusWidget();
    GrBx_Help->show();
    Memo_Help->setFocus(Qt::OtherFocusReason);
  }
  if (Key == Qt::Key_Escape && GrBx_Help->isVisible()) {
    // The focus goes back before the help hides: hiding the focused text view would make Qt
    // tab to the next control itself, and a text box reached by Tab selects all its text,
    // so the next key typed would replace the word.
    if (FFocusBeforeHelp) FFocusBeforeHelp->setFocus(Qt::OtherFocusReason);
    FFocusBeforeHelp = nullptr;
    GrBx_Help->hide();
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TForm1::FormClose() {}
