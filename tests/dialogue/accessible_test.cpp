// accessible_test.cpp: the window as a screen reader sees it: every screen and inner frame named
// by all it says, in whole sentences, its elements in reading order and its controls in the
// order of the focus, pictures as images with their descriptions, marks a screen reader would
// read by name told as pauses, and nothing reported that cannot be seen: no hidden screen,
// nothing beneath an interlude or the help.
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
  void everyScreenIsNamedByAllItSays_data();
  void everyScreenIsNamedByAllItSays();
  void innerFramesAreNamedByWhatTheyShow_data();
  void innerFramesAreNamedByWhatTheyShow();
  void marksReadAloudByNameAreToldAsPauses_data();
  void marksReadAloudByNameAreToldAsPauses();
  void elementsComeInReadingOrder_data();
  void elementsComeInReadingOrder();
  void anInterludeHidesTheGuessBeneathIt();
  void theHelpHidesTheScreenBeneathIt();
  void theGuessIsDrawnWithALatinAAndToldWithACyrillicOne();
};

void TAccessibleTest::everyScreenIsNamedByAllItSays_data() {
  QTest::addColumn<QString>("screen");
  QTest::addColumn<QString>("name");
  const auto row = [](const char* screen, const char* name) {
    QTest::newRow(screen) << QString::fromLatin1(screen) << QString::fromUtf8(name);
  };
  // Whole sentences, never a line's fragment; the game's texts (the sample ones here) set off
  // by commas, as the host says them.
  row("GrBx_priglashenie",
      "Привет !!! Я  Кубырка. Я могу угадать любое задуманное слово. Хочешь со мной поиграть?");
  row("GrBx_zagadal_1", "Загадай любое слово. Загадал?");
  row("GrBx_zagadyvaj", "Давай, загадывай! Я подожду. Ну, что, загадал?");
  row("GrBx_igrat_dalshe",
      "Ты что ли, боишься? Или слов больше никаких не знаешь? Говори сразу, будешь со мной играть?");
  row("GrBx_egik", "А я знаю, какое слово ты загадал! Это слово, ёжик. Я угадал?");
  row("GrBx_vopros", "А можно я задам ещё один вопрос? Оно живое?");
  row("GrBx_ugadal_1", "Ха ха !!! Я же говорил, что я умный. И смогу угадать любое слово! Ну, что? "
                       "Будешь ещё со мной играть?");
  row("GrBx_devochka", "Ладно тебе! Что ты как девчонка! Давай поиграем ещё?");
  row("GrBx_zagadal_2", "Ну, давай! Загадывай ещё! Загадал?");
  row("GrBx_sdayus", "Не знаю! Сдаюсь! Ты выиграл! Говори, давай, какое слово ты задумал");
  row("GrBx_neznayu", "Я таких слов даже и не знаю. Ты наверное их сам выдумал?");
  row("GrBx_fantaser", "Ну ты и фантазёр!!! Будешь ещё играть?");
  row("GrBx_kosmonavt", "Я, когда вырасту, буду космонавтом. А космонавт должен знать много разных "
                        "слов. Поможешь мне разучить слова?");
  row("GrBx_nu_i_ladno", "Ну и ладно! Не очень то и хотелось! И не нужна мне твоя помощь! Вот! "
                         "А ещё играть будешь?");
  row("GrBx_pomogi", "Напиши, какой вопрос я должен задать, чтобы отличить слово, кошка, от слова, "
                     "ёжик");
  row("GrBx_slovo_2", "А если на твой вопрос, Оно живое? мне ответят  НЕТ, то какое слово мне "
                      "нужно будет сказать?");
  row("GrBx_proverka", "Спасибо! Ты мне очень помог! Значит, когда я задам вопрос, Оно живое? и мне "
                       "ответят ДА, то я скажу слово, кошка, а если мне ответят НЕТ, то я скажу "
                       "слово, ёжик. Всё верно?");
  row("GrBx_kulak", "Пиши внимательнее! А то сейчас как дам тебе кулаком в лоб! Сразу все слова из "
                    "головы вылетят! Говори, будешь мне помогать?");
  row("GrBx_spasibo", "Спасибо тебе большое! Ещё поиграем?");
}

void TAccessibleTest::everyScreenIsNamedByAllItSays() {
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
  // "Н Е Т" stands left of "Д А" here, but "Д А" has the focus first and Tab goes on to
  // "Н Е Т": they are read in that order.
  QTest::newRow("made up") << "GrBx_neznayu"
                           << "Img_neznayu Label35 Label36 Label37 Label38 Bt_neznayu_da "
                              "Bt_neznayu_net";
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

void TAccessibleTest::innerFramesAreNamedByWhatTheyShow_data() {
  QTest::addColumn<QString>("frame");
  QTest::addColumn<QString>("name");
  QTest::newRow("the guess") << "GrBx_otvet" << QStringLiteral("ёжик");
  QTest::newRow("the question asked") << "GroupBox2" << QStringLiteral("Оно живое?");
  QTest::newRow("the typed question") << "GroupBox1" << QStringLiteral("Оно живое?");
  QTest::newRow("the check: the question") << "GroupBox3" << QStringLiteral("Оно живое?");
  QTest::newRow("the check: the word for ДА") << "GroupBox4" << QStringLiteral("кошка");
  QTest::newRow("the check: the word for НЕТ") << "GroupBox5" << QStringLiteral("ёжик");
  QTest::newRow("play again") << "GrBx_spasibo_igra" << QStringLiteral("Ещё поиграем?");
}

void TAccessibleTest::innerFramesAreNamedByWhatTheyShow() {
  QFETCH(QString, frame);
  QFETCH(QString, name);
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  auto* inner = form.findChild<QWidget*>(frame);
  QVERIFY(inner);
  TForm1Probe(form).ShowScreen(inner->parentWidget());
  QCOMPARE(Interface(inner)->role(), QAccessible::Grouping);
  QCOMPARE(Interface(inner)->text(QAccessible::Name), name);
}

void TAccessibleTest::marksReadAloudByNameAreToldAsPauses_data() {
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("told");
  QTest::newRow("...") << "Label36" << QStringLiteral("даже и не знаю.");
  QTest::newRow("..") << "Label120" << QStringLiteral("как его.");
  QTest::newRow(": before the guess") << "Label7" << QStringLiteral("Это слово,");
  QTest::newRow("a dash between words") << "Label80" << QStringLiteral("такой сильный,");
  QTest::newRow("quotes") << "Label68" << QStringLiteral("и мне ответят ДА, то я скажу слово,");
  QTest::newRow("a hyphen") << "Label10" << QStringLiteral("Ха ха !!!");
  QTest::newRow("nothing to change") << "Label1" << QStringLiteral("Загадай любое слово");
}

void TAccessibleTest::marksReadAloudByNameAreToldAsPauses() {
  QFETCH(QString, label);
  QFETCH(QString, told);
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  auto* line = form.findChild<TLabel*>(label);
  QVERIFY(line);
  QCOMPARE(Interface(line)->role(), QAccessible::StaticText);
  QCOMPARE(Interface(line)->text(QAccessible::Name), told);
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
  // The panel is named by all it says; the guess screen beneath keeps its own name.
  const QString said = iface->text(QAccessible::Name);
  for (TLabel* line : panel->findChildren<TLabel*>())
    QVERIFY2(said.contains(Interface(line)->text(QAccessible::Name)), qPrintable(said));
  QCOMPARE(Interface(probe.Screen("GrBx_egik"))->text(QAccessible::Name),
           QStringLiteral("А я знаю, какое слово ты загадал! Это слово, ёжик. Я угадал?"));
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
