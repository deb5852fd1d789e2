// accessible_test.cpp: the window as a screen reader sees it: every screen named by its first
// line, its elements in reading order, pictures as images with their descriptions, and nothing
// reported that cannot be seen: no hidden screen, nothing beneath an interlude or the help.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QtTest>

#include "dialogue_support.h"
#include "ui/controls.h"
#include "ui/form1_probe.h"

namespace {

QAccessibleInterface* Interface(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget);
}

// The object names of `widget`'s accessible children, in the order they are reported.
QString Children(QWidget* widget) {
  QAccessibleInterface* iface = Interface(widget);
  QStringList names;
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* child = iface->child(i);
    names << (child && child->object() ? child->object()->objectName() : QStringLiteral("?"));
    if (child && iface->indexOfChild(child) != i) names << QStringLiteral("(index wrong)");
  }
  return names.join(QLatin1Char(' '));
}

// Every interface below `iface` belongs to a widget that can be seen, has the role of its kind
// and, but for an inner frame, a name.
void CheckNothingHidden(QAccessibleInterface* iface, QStringList& wrong) {
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* child = iface->child(i);
    auto* widget = child ? qobject_cast<QWidget*>(child->object()) : nullptr;
    if (!widget) continue;
    if (!widget->isVisible() || child->state().invisible) wrong << widget->objectName();
    if (auto* image = qobject_cast<TImage*>(widget)) {
      if (child->role() != QAccessible::Graphic ||
          child->text(QAccessible::Name) != image->accessibleName() ||
          image->accessibleName().isEmpty())
        wrong << widget->objectName() + QStringLiteral(" (not a described image)");
    }
    const QAccessible::Role role = child->role();
    if ((qobject_cast<TButton*>(widget) && role != QAccessible::PushButton) ||
        (qobject_cast<TLabel*>(widget) && role != QAccessible::StaticText) ||
        (qobject_cast<TEdit*>(widget) && role != QAccessible::EditableText) ||
        (qobject_cast<TFrame*>(widget) && role != QAccessible::Pane &&
         role != QAccessible::Grouping))
      wrong << widget->objectName() + QStringLiteral(" (role %1)").arg(int(role));
    if (child->text(QAccessible::Name).isEmpty() && !qobject_cast<TFrame*>(widget))
      wrong << widget->objectName() + QStringLiteral(" (nameless)");
    CheckNothingHidden(child, wrong);
  }
}

}  // namespace

class TAccessibleTest : public QObject {
  Q_OBJECT

private slots:
  void everyScreenIsNamedByItsFirstLine_data();
  void everyScreenIsNamedByItsFirstLine();
  void elementsComeInReadingOrder_data();
  void elementsComeInReadingOrder();
  void anInterludeHidesTheGuessBeneathIt();
  void theHelpHidesTheScreenBeneathIt();
  void theGuessIsDrawnWithALatinAAndToldWithACyrillicOne();
};

void TAccessibleTest::everyScreenIsNamedByItsFirstLine_data() {
  QTest::addColumn<QString>("screen");
  QTest::addColumn<QString>("name");
  const auto row = [](const char* screen, const char* name) {
    QTest::newRow(screen) << QString::fromLatin1(screen) << QString::fromUtf8(name);
  };
  row("GrBx_priglashenie", "Привет !!!");
  row("GrBx_zagadal_1", "Загадай любое слово");
  row("GrBx_zagadyvaj", "Давай, загадывай!");
  row("GrBx_igrat_dalshe", "Ты что ли, боишься?");
  row("GrBx_egik", "А я знаю, какое слово ты загадал!");
  row("GrBx_vopros", "А можно я задам");
  row("GrBx_ugadal_1", "Ха-ха !!!");
  row("GrBx_devochka", "Ладно тебе!");
  row("GrBx_zagadal_2", "Ну, давай!");
  row("GrBx_sdayus", "Не знаю!");
  row("GrBx_neznayu", "Я таких слов");
  row("GrBx_fantaser", "Ну ты и");
  row("GrBx_kosmonavt", "Я, когда вырасту,");
  row("GrBx_nu_i_ladno", "Ну и ладно!");
  row("GrBx_pomogi", "Напиши,");
  row("GrBx_slovo_2", "А если");
  row("GrBx_proverka", "Спасибо!");
  row("GrBx_kulak", "Пиши внимательнее!");
  row("GrBx_spasibo", "Спасибо тебе");
}

void TAccessibleTest::everyScreenIsNamedByItsFirstLine() {
  QFETCH(QString, screen);
  QFETCH(QString, name);
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  TForm1Probe probe(form);
  QWidget* shown = probe.Screen(qPrintable(screen));
  QVERIFY(shown);
  probe.ShowScreen(shown);
  QAccessibleInterface* iface = Interface(shown);
  QCOMPARE(iface->role(), QAccessible::Pane);
  QCOMPARE(iface->text(QAccessible::Name), name);
  QVERIFY(!iface->state().invisible);
  // The window reports the one screen shown; the others are hidden and report nothing.
  QCOMPARE(Children(&form), screen);
  for (QWidget* other : probe.Screens()) {
    if (other == shown) continue;
    QVERIFY2(Interface(other)->state().invisible, qPrintable(other->objectName()));
    QCOMPARE(Interface(other)->childCount(), 0);
  }
  QStringList wrong;
  CheckNothingHidden(Interface(&form), wrong);
  QCOMPARE(wrong.join(QLatin1Char(' ')), QString());
  // Every element that shows is reported, each once.
  int visible = 0;
  for (QWidget* child : shown->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    visible += child->isVisible() ? 1 : 0;
  QCOMPARE(iface->childCount(), visible);
}

void TAccessibleTest::elementsComeInReadingOrder_data() {
  QTest::addColumn<QString>("screen");
  QTest::addColumn<QString>("children");
  // The greeting's picture stands beside its first line; its buttons on one line, left first.
  QTest::newRow("greeting") << "GrBx_priglashenie"
                            << "Img_privet Label5 Label3 Label4 Lb_priglashenie Bt_igra_da "
                               "Bt_igra_net";
  // "Н Е Т" stands 3 px higher than "Д А", on the same line.
  QTest::newRow("think of a word") << "GrBx_zagadal_1"
                                   << "Img_animate Label1 Label2 Bt_zagadal_da Bt_zagadal_net";
  QTest::newRow("guess") << "GrBx_egik"
                         << "Label6 Img_ugadal_da_net Label7 GrBx_otvet Label9 Bt_egik_da "
                            "Bt_egik_net";
  // The question before the buttons.
  QTest::newRow("question") << "GrBx_vopros"
                            << "Img_vopros Label8 Label82 GroupBox2 Bt_vopros_da Bt_vopros_net";
  // "Н Е Т" stands left of "Д А" here.
  QTest::newRow("made up") << "GrBx_neznayu"
                           << "Img_neznayu Label35 Label36 Label37 Label38 Bt_neznayu_net "
                              "Bt_neznayu_da";
  QTest::newRow("which question")
      << "GrBx_pomogi"
      << "Img_pomogi Label54 Label55 Label56 Label57 Label58 Lb_slovo_1 Label59 Lb_slovo_2 "
         "Ed_vopros Bt_pomogi_ok";
  // The three texts of the lesson before "Всё верно?".
  QTest::newRow("check") << "GrBx_proverka"
                         << "Img_proverka Label64 Label65 Label66 Label67 GroupBox3 Label68 "
                            "GroupBox4 Label69 GroupBox5 Label70 Bt_proverka_da Bt_proverka_net";
  QTest::newRow("thank you") << "GrBx_spasibo"
                             << "Img_spasibo Label71 Label72 GrBx_spasibo_igra";
  QTest::newRow("thank you, its inner frame") << "GrBx_spasibo_igra"
                                              << "Label74 Bt_spasibo_da Bt_spasibo_net";
}

void TAccessibleTest::elementsComeInReadingOrder() {
  QFETCH(QString, screen);
  QFETCH(QString, children);
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  TForm1Probe probe(form);
  auto* frame = form.findChild<QWidget*>(screen);
  QVERIFY(frame);
  QWidget* shown = frame;
  while (shown->parentWidget() != &form) shown = shown->parentWidget();
  probe.ShowScreen(shown);
  QCOMPARE(Children(frame), children);
}

void TAccessibleTest::anInterludeHidesTheGuessBeneathIt() {
  TWindowFixture fixture(OneNode);
  TForm1& form = fixture.Start();
  STEP(RejectFirstGuess(form));
  TForm1Probe probe(form);
  QVERIFY(probe.InterludeRunning());
  QWidget* panel = probe.Panels()[probe.InterludeIndex()];
  QCOMPARE(Children(probe.Screen("GrBx_egik")), panel->objectName());
  QAccessibleInterface* iface = Interface(panel);
  QCOMPARE(iface->role(), QAccessible::Pane);
  QVERIFY(!iface->text(QAccessible::Name).isEmpty());
  QCOMPARE(Interface(probe.Screen("GrBx_egik"))->text(QAccessible::Name),
           iface->text(QAccessible::Name));
  QStringList wrong;
  CheckNothingHidden(Interface(&form), wrong);
  QCOMPARE(wrong.join(QLatin1Char(' ')), QString());
  // Every panel's picture is an image with its description; a panel not shown reports nothing.
  for (QWidget* each : probe.Panels()) {
    for (TImage* image : each->findChildren<TImage*>()) {
      QCOMPARE(Interface(image)->role(), QAccessible::Graphic);
      QVERIFY(!Interface(image)->text(QAccessible::Name).isEmpty());
    }
    if (each != panel) QCOMPARE(Interface(each)->childCount(), 0);
  }
  STEP(EndInterlude(form));
  QCOMPARE(Children(&form), QStringLiteral("GrBx_vopros"));
}

void TAccessibleTest::theHelpHidesTheScreenBeneathIt() {
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  Key(form, Qt::Key_F1);
  QCOMPARE(Children(&form), QStringLiteral("GrBx_Help"));
  QCOMPARE(Children(form.findChild<QWidget*>(QStringLiteral("GrBx_Help"))),
           QStringLiteral("Memo_Help"));
  Key(form, Qt::Key_Escape);
  QCOMPARE(Children(&form), QStringLiteral("GrBx_priglashenie"));
}

void TAccessibleTest::theGuessIsDrawnWithALatinAAndToldWithACyrillicOne() {
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  auto* label = form.findChild<TLabel*>(QStringLiteral("Label6"));
  QVERIFY(label);
  QCOMPARE(label->text(), QStringLiteral("A я знаю, какое слово ты загадал!"));
  QCOMPARE(label->text().front(), QLatin1Char('A'));
  const QString told = Interface(label)->text(QAccessible::Name);
  QCOMPARE(told.front(), QChar(0x0410));
  QCOMPARE(told.mid(1), label->text().mid(1));
}

KUBYRKA_TEST_MAIN(TAccessibleTest)
#include "accessible_test.moc"
