// flow_test.cpp: every row of the dialogue's flow, played through the window from its screen.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <set>
#include <vector>

#include "dialogue_support.h"
#include "ui/controls.h"
#include "ui/interludes.h"
#include "ui/screens.h"

namespace {


// Rejects ёжик, answers НЕТ to the root and rejects рыба: the host gives up.
const QString GiveUp =
    QStringLiteral("Bt_igra_da, Bt_zagadal_da, Bt_egik_net, timer, Bt_vopros_net, Bt_egik_net");
// It ends on GrBx_pomogi with the question typed but not yet confirmed. The string is built from
// GiveUp at start-up, so it must stay below it in the file: globals of one source file are
// initialised in the order they are defined.
const QString Lesson = GiveUp + QStringLiteral(
    ", Ed_sdayus=кит, Bt_sdayus_ok, Bt_neznayu_net, Bt_kosmonavt_da, Ed_vopros=Он плавает?");
// NewGame after a lost game: back to ёжик, with the root's question ahead.
const QString NewGame = QStringLiteral("CurrentWord=ёжик;CurrentNode=0;NextNode=0;WrongGuess=1");

// One case per row of the flow, some rows more than once.
struct TFlowCase {
  const char* Name;
  bool Tree;        // the store holds OneNodeAndTiger, else nothing
  // Split at commas before it is played, so a text typed in a step cannot contain one. An empty
  // path leaves the window on its greeting. A step "set X=..." plants a value, so that the
  // action's overwriting or clearing of it can be seen.
  QString Path;     // the steps to the row's screen
  QString Action;   // the row's button, or "timer"
  QString Next;     // the screen after it, or "close"
  // A field left out is expected to keep its value, because the whole snapshot is compared and not
  // just the fields named here.
  QString Changes;  // everything the action changes, "Field=value;..."
};

std::vector<TFlowCase> FlowCases() {
  std::vector<TFlowCase> cases;
  auto row = [&cases](const char* name, bool tree, const QString& path, const char* action,
                      const char* next, const QString& changes) {
    cases.push_back({name, tree, path, QString::fromLatin1(action), QString::fromLatin1(next),
                     changes});
  };
  const QString none;
  row("Bt_igra_da", true, "", "Bt_igra_da", "GrBx_zagadal_1", none);
  row("Bt_igra_net", true, "", "Bt_igra_net", "close", none);
  row("Bt_zagadal_da", true, "Bt_igra_da, set Lb_Otvet=?", "Bt_zagadal_da", "GrBx_egik",
      "Lb_Otvet=ёжик");
  row("Bt_zagadal_net", true, "Bt_igra_da", "Bt_zagadal_net", "GrBx_zagadyvaj", none);
  row("Bt_zagadyvaj_da", true, "Bt_igra_da, Bt_zagadal_net, set Lb_Otvet=?", "Bt_zagadyvaj_da",
      "GrBx_egik", "Lb_Otvet=ёжик");
  row("Bt_zagadyvaj_net", true, "Bt_igra_da, Bt_zagadal_net", "Bt_zagadyvaj_net",
      "GrBx_igrat_dalshe", none);
  row("Bt_igrat_dalshe_da", true,
      GiveUp + ", Ed_sdayus=кит, Bt_sdayus_ok, Bt_neznayu_net, Bt_kosmonavt_net, Bt_nu_i_ladno_net",
      "Bt_igrat_dalshe_da", "GrBx_zagadal_1", NewGame);
  row("Bt_igrat_dalshe_net", true, "Bt_igra_da, Bt_zagadal_net, Bt_zagadyvaj_net",
      "Bt_igrat_dalshe_net", "close", none);
  row("Bt_egik_da", true, "Bt_igra_da, Bt_zagadal_da, Bt_egik_net, timer, Bt_vopros_da",
      "Bt_egik_da", "GrBx_ugadal_1", NewGame);
  row("Bt_egik_net, a question left", true, "Bt_igra_da, Bt_zagadal_da", "Bt_egik_net",
      "GrBx_egik", "Panels=1;Timer1=1");
  row("Bt_egik_net, giving up", true,
      "Bt_igra_da, Bt_zagadal_da, Bt_egik_net, timer, Bt_vopros_net, set Ed_sdayus=старое",
      "Bt_egik_net", "GrBx_sdayus", "Ed_sdayus=");
  row("Bt_egik_net, empty tree", false, "Bt_igra_da, Bt_zagadal_da", "Bt_egik_net",
      "GrBx_sdayus", none);
  row("Timer1Timer, root", true, "Bt_igra_da, Bt_zagadal_da, Bt_egik_net", "timer",
      "GrBx_vopros", "Lb_tek_vopros=Он мяукает?;Panels=0;Timer1=0");
  row("Timer1Timer, node 1", true,
      "Bt_igra_da, Bt_zagadal_da, Bt_egik_net, timer, Bt_vopros_da, Bt_egik_net", "timer",
      "GrBx_vopros", "CurrentNode=1;Lb_tek_vopros=Он полосатый?;Panels=0;Timer1=0");
  row("Bt_vopros_da", true, "Bt_igra_da, Bt_zagadal_da, Bt_egik_net, timer", "Bt_vopros_da",
      "GrBx_egik", "CurrentWord=кот;NextNode=1;LastAnswerYes=1;Lb_Otvet=кот");
  row("Bt_vopros_net", true, "Bt_igra_da, Bt_zagadal_da, Bt_egik_net, timer", "Bt_vopros_net",
      "GrBx_egik", "CurrentWord=рыба;WrongGuess=0;Lb_Otvet=рыба");
  row("Bt_ugadal_1_da", true, "Bt_igra_da, Bt_zagadal_da, Bt_egik_da", "Bt_ugadal_1_da",
      "GrBx_zagadal_2", none);
  row("Bt_ugadal_1_net", true, "Bt_igra_da, Bt_zagadal_da, Bt_egik_da", "Bt_ugadal_1_net",
      "GrBx_devochka", none);
  row("Bt_devchonka_da", true, "Bt_igra_da, Bt_zagadal_da, Bt_egik_da, Bt_ugadal_1_net",
      "Bt_devchonka_da", "GrBx_zagadal_2", none);
  row("Bt_devchonka_net", true, "Bt_igra_da, Bt_zagadal_da, Bt_egik_da, Bt_ugadal_1_net",
      "Bt_devchonka_net", "close", none);
  row("Bt_zagadal_2_da", true, "Bt_igra_da, Bt_zagadal_da, Bt_egik_da, Bt_ugadal_1_da, set Lb_Otvet=?",
      "Bt_zagadal_2_da", "GrBx_egik", "Lb_Otvet=ёжик");
  row("Bt_zagadal_2_net", true, "Bt_igra_da, Bt_zagadal_da, Bt_egik_da, Bt_ugadal_1_da",
      "Bt_zagadal_2_net", "GrBx_zagadyvaj", none);
  row("Bt_sdayus_ok", true, GiveUp + ", Ed_sdayus=кит", "Bt_sdayus_ok", "GrBx_neznayu",
      "PlayerWord=кит");
  row("Bt_sdayus_ok, a word cut to 20", true, GiveUp + ", Ed_sdayus=абвгдеёжзийклмнопрстуф",
      "Bt_sdayus_ok", "GrBx_neznayu", "PlayerWord=абвгдеёжзийклмнопрст");
  // A box without a letter keeps its screen, and a line of its own says what is missing; the
  // next screen shown hides it again.
  row("Bt_sdayus_ok, an empty word", true, GiveUp, "Bt_sdayus_ok", "GrBx_sdayus",
      "Missing=Label169");
  row("Bt_sdayus_ok, spaces only", true, GiveUp + ", type:   ", "Bt_sdayus_ok", "GrBx_sdayus",
      "Missing=Label169");
  row("Bt_sdayus_ok, a word after a refusal", true,
      GiveUp + ", Bt_sdayus_ok, type:  кит  ", "Bt_sdayus_ok", "GrBx_neznayu",
      "PlayerWord=кит;Missing=");
  row("Bt_neznayu_da", true, GiveUp + ", Ed_sdayus=кит, Bt_sdayus_ok", "Bt_neznayu_da",
      "GrBx_fantaser", NewGame);
  row("Bt_neznayu_net", true, GiveUp + ", Ed_sdayus=кит, Bt_sdayus_ok", "Bt_neznayu_net",
      "GrBx_kosmonavt", none);
  row("Bt_fantaser_da", true, GiveUp + ", Ed_sdayus=кит, Bt_sdayus_ok, Bt_neznayu_da",
      "Bt_fantaser_da", "GrBx_zagadal_1", none);
  row("Bt_fantaser_net", true, GiveUp + ", Ed_sdayus=кит, Bt_sdayus_ok, Bt_neznayu_da",
      "Bt_fantaser_net", "GrBx_igrat_dalshe", none);
  row("Bt_kosmonavt_da", true,
      GiveUp + ", Ed_sdayus=кит, Bt_sdayus_ok, Bt_neznayu_net, set Ed_vopros=старый",
      "Bt_kosmonavt_da", "GrBx_pomogi", "Ed_vopros=;Lb_slovo_1=кит;Lb_slovo_2=рыба");
  row("Bt_kosmonavt_net", true, GiveUp + ", Ed_sdayus=кит, Bt_sdayus_ok, Bt_neznayu_net",
      "Bt_kosmonavt_net", "GrBx_nu_i_ladno", none);
  row("Bt_nu_i_ladno_da", true,
      GiveUp + ", Ed_sdayus=кит, Bt_sdayus_ok, Bt_neznayu_net, Bt_kosmonavt_net",
      "Bt_nu_i_ladno_da", "GrBx_zagadal_1", NewGame);
  row("Bt_nu_i_ladno_net", true,
      GiveUp + ", Ed_sdayus=кит, Bt_sdayus_ok, Bt_neznayu_net, Bt_kosmonavt_net",
      "Bt_nu_i_ladno_net", "GrBx_igrat_dalshe", none);
  row("Bt_pomogi_ok", true, Lesson + ", set Ed_slovo_2=старое", "Bt_pomogi_ok", "GrBx_slovo_2",
      "PlayerQuestion=Он плавает?;Ed_slovo_2=;Lb_vopros=Он плавает?");
  row("Bt_pomogi_ok, an empty question", true,
      GiveUp + ", Ed_sdayus=кит, Bt_sdayus_ok, Bt_neznayu_net, Bt_kosmonavt_da", "Bt_pomogi_ok",
      "GrBx_pomogi", "Missing=Label170");
  row("Bt_pomogi_ok, spaces only", true,
      GiveUp + ", Ed_sdayus=кит, Bt_sdayus_ok, Bt_neznayu_net, Bt_kosmonavt_da, type:    ",
      "Bt_pomogi_ok", "GrBx_pomogi", "Missing=Label170");
  row("Bt_pomogi_ok, a question cut to 40", true,
      GiveUp + ", Ed_sdayus=кит, Bt_sdayus_ok, Bt_neznayu_net, Bt_kosmonavt_da, "
               "Ed_vopros=Он живёт в воде и умеет громко петь по утрам?",
      "Bt_pomogi_ok", "GrBx_slovo_2",
      "PlayerQuestion=Он живёт в воде и умеет громко петь по у;"
      "Lb_vopros=Он живёт в воде и умеет громко петь по у");
  row("Bt_slovo_2_ok", true, Lesson + ", Bt_pomogi_ok, Ed_slovo_2=рыба", "Bt_slovo_2_ok",
      "GrBx_proverka",
      "PlayerNoWord=рыба;Lb_vopros_proverka=Он плавает?;Lb_slovo_proverka_da=кит;"
      "Lb_slovo_proverka_net=рыба");
  row("Bt_slovo_2_ok, an empty word", true, Lesson + ", Bt_pomogi_ok", "Bt_slovo_2_ok",
      "GrBx_slovo_2", "Missing=Label171");
  row("Bt_slovo_2_ok, spaces only", true, Lesson + ", Bt_pomogi_ok, type:  ", "Bt_slovo_2_ok",
      "GrBx_slovo_2", "Missing=Label171");
  row("Bt_slovo_2_ok, a word after a refusal", true,
      Lesson + ", Bt_pomogi_ok, Bt_slovo_2_ok, Ed_slovo_2=рыба", "Bt_slovo_2_ok", "GrBx_proverka",
      "PlayerNoWord=рыба;Lb_vopros_proverka=Он плавает?;Lb_slovo_proverka_da=кит;"
      "Lb_slovo_proverka_net=рыба;Missing=");
  const QString check = Lesson + QStringLiteral(", Bt_pomogi_ok, Ed_slovo_2=рыба, Bt_slovo_2_ok");
  row("Bt_proverka_da", true, check, "Bt_proverka_da", "GrBx_spasibo",
      "NodeCount=3;StoreBytes=288");
  row("Bt_proverka_net", true, check, "Bt_proverka_net", "GrBx_kulak", none);
  // Ed_vopros keeps the question typed before, and so stays unchanged.
  row("Bt_kulak_da", true, check + ", Bt_proverka_net", "Bt_kulak_da", "GrBx_pomogi", none);
  row("Bt_kulak_net", true, check + ", Bt_proverka_net", "Bt_kulak_net", "GrBx_nu_i_ladno", none);
  row("Bt_spasibo_da", true, check + ", Bt_proverka_da", "Bt_spasibo_da", "GrBx_zagadal_1",
      NewGame);
  row("Bt_spasibo_net", true, check + ", Bt_proverka_da", "Bt_spasibo_net", "GrBx_igrat_dalshe",
      none);
  return cases;
}

// Calls `seen` whenever `watched` receives an event of `type`.
class TEventWatch : public QObject {
public:
  // The filter stays installed until this object is destroyed, so whatever `seen` captures by
  // reference must live at least as long.
  TEventWatch(QObject& watched, QEvent::Type type, std::function<void()> seen)
      : FType(type), FSeen(std::move(seen)) {
    watched.installEventFilter(this);
  }
  // A filter runs before the watched object handles the event, so FSeen is called as a paint
  // begins, not when it is done. Returning false lets the event go on to its receiver.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == FType) FSeen();
    return false;
  }

private:
  QEvent::Type FType;
  std::function<void()> FSeen;
};

// Every row among `rows` has its widget among the children of `container`, in its place and of
// its size: a label at its place with the size of its text, or filling its frame's inner area.
void ElementsStand(QWidget* container, std::span<const TElementRow> rows, int& checked) {
  // Also catches a container that the caller looked up by name and did not find. QVERIFY and
  // QCOMPARE leave the enclosing function with a plain return, so this helper has to return void
  // and hands its count back by reference.
  QVERIFY(container);
  for (const TElementRow& row : rows) {
    // Searching direct children only makes the nesting part of the check: a widget placed under
    // the wrong parent counts as missing.
    auto* widget = container->findChild<QWidget*>(QLatin1String(row.Name),
                                                  Qt::FindDirectChildrenOnly);
    QVERIFY2(widget, row.Name);
    // A label takes its size from its text and font, so its row's width and height are not
    // compared.
    if (row.Kind != TElementKind::Label) {
      QCOMPARE(widget->geometry(), QRect(row.Left, row.Top, row.Width, row.Height));
    } else if (row.Flags & FillsFrame) {
      QCOMPARE(widget->geometry(), qobject_cast<TFrame*>(container)->InnerRect());
    } else {
      QCOMPARE(widget->pos(), QPoint(row.Left, row.Top));
      QCOMPARE(widget->size(), static_cast<TLabel*>(widget)->TextSize());
      // Without this, a label with no text would pass, its size and its text's size both being
      // empty.
      QVERIFY2(!widget->size().isEmpty(), row.Name);
    }
    ++checked;
    // Children are placed relative to their own parent, so the widget just checked becomes the
    // container for its rows. A row without children ends the descent.
    STEP(ElementsStand(widget, row.Children, checked));
  }
}

}  // namespace

// Qt Test runs the private slots in order and pairs each with the slot of the same name plus
// "_data". Each test builds its own fixture and window, so none relies on an earlier one.
class TFlowTest : public QObject {
  Q_OBJECT

private slots:
  void startUpShowsOnlyTheGreeting();
  void everyElementStandsOnceTheFirstFrameIsPainted();
  void everyRowMovesToItsNextScreen_data();
  void everyRowMovesToItsNextScreen();
  void everyButtonOfTheFlowHasARowHere();
};

void TFlowTest::startUpShowsOnlyTheGreeting() {
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_priglashenie"));
  QCOMPARE(VisiblePanels(form), 0);
  QVERIFY(!form.findChild<QWidget*>(QStringLiteral("GrBx_Help"))->isVisible());
  QVERIFY(!TForm1Probe(form).InterludeRunning());
  // With an empty store there is no node to stand on, and -1 says so.
  QCOMPARE(TForm1Probe(form).Game().CurrentNode(), -1);
  QCOMPARE(fixture.StoreBytes(), QByteArray(""));
}

// The window builds what the greeting does not need after its first frame; by the time the
// event loop has turned once more, every element of the tables stands in its place.
void TFlowTest::everyElementStandsOnceTheFirstFrameIsPainted() {
  TWindowFixture fixture;
  TForm1 form;
  bool painted = false;
  TEventWatch watch(form, QEvent::Paint, [&] { painted = true; });
  form.show();
  QDeadlineTimer deadline(10000);
  while (!painted && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  QVERIFY(painted);
  QCoreApplication::processEvents();

  int checked = 0;
  STEP(ElementsStand(&form, WindowRows(), checked));
  STEP(ElementsStand(form.findChild<QWidget*>(QStringLiteral("GrBx_egik")), InterludePanelRows(),
                     checked));
  QCOMPARE(checked, 296);  // rows in the tables of the screens, the help and the panels
}

// The column names must match the QFETCH names in the test, and the values are streamed in the
// order the columns are added.
void TFlowTest::everyRowMovesToItsNextScreen_data() {
  QTest::addColumn<bool>("tree");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("action");
  QTest::addColumn<QString>("next");
  QTest::addColumn<QString>("changes");
  for (const TFlowCase& c : FlowCases())
    QTest::newRow(c.Name) << c.Tree << c.Path << c.Action << c.Next << c.Changes;
}

void TFlowTest::everyRowMovesToItsNextScreen() {
  QFETCH(bool, tree);
  QFETCH(QString, path);
  QFETCH(QString, action);
  QFETCH(QString, next);
  QFETCH(QString, changes);

  TWindowFixture fixture(tree ? OneNodeAndTiger : "");
  TForm1& form = fixture.Start();
  for (const QString& token : path.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    STEP(Play(form, token));
    // A path must not close the window or lose its screen on the way; otherwise the action would
    // be tested from the wrong place.
    QVERIFY(!ShownScreen(form).isEmpty());
  }

  // Taken after the path, so that only what the action itself does is measured.
  const QMap<QString, QString> before = Snapshot(form);
  STEP(Play(form, action));
  // A closed window has no screen to compare, so a closing row must leave the state exactly as it
  // was, and its Changes column is not read.
  if (next == QLatin1String("close")) {
    QVERIFY(!form.isVisible());
    QCOMPARE(Describe(before, Snapshot(form)), QString());
    return;
  }
  QCOMPARE(ShownScreen(form), next);
  // Comparing whole snapshots fails the row both for a listed change that did not happen and for
  // an extra one that did.
  const QMap<QString, QString> expected = Apply(before, changes);
  QCOMPARE(Describe(expected, Snapshot(form)), QString());
}

void TFlowTest::everyButtonOfTheFlowHasARowHere() {
  std::set<QString> tested;
  // The table's "timer" is the flow's Timer1, so it is renamed before the lookup. The three
  // Bt_egik_net rows fall together into one entry of the set.
  for (const TFlowCase& c : FlowCases())
    tested.insert(c.Action == QLatin1String("timer") ? QStringLiteral("Timer1") : c.Action);
  for (const TForm1Probe::TFlowRow& row : TForm1Probe::FlowRows())
    QVERIFY2(tested.count(QString::fromLatin1(row.Control)), row.Control);
}

KUBYRKA_TEST_MAIN(TFlowTest)
#include "flow_test.moc"
