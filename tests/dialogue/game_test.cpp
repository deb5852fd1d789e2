// game_test.cpp: whole games played through the window: the worked example with the store's
// bytes, a game played with the keyboard alone, and how typed text reaches the store.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QStyleHints>
#include <QtTest>

#include "dialogue_support.h"

namespace {

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// One 96-byte record, its texts given as Windows-1251 hex.
QByteArray Record(const char* question, const char* yes, const char* no, qint32 parent,
                  qint32 yesNext, qint32 noNext) {
  QByteArray record(96, '\0');
  auto put = [&record](int at, int max, const QByteArray& text) {
    QVERIFY(text.size() <= max);
    record[at] = char(text.size());
    record.replace(at + 1, text.size(), text);
  };
  put(0, 40, Hex(question));
  put(41, 20, Hex(yes));
  put(62, 20, Hex(no));
  for (int i = 0; i < 4; ++i) {
    record[84 + i] = char(quint32(parent) >> (8 * i));
    record[88 + i] = char(quint32(yesNext) >> (8 * i));
    record[92 + i] = char(quint32(noNext) >> (8 * i));
  }
  return record;
}

// Windows-1251: "Он мяукает?", "Он полосатый?", "кот", "ёжик", "тигр".
constexpr const char* Meows = "ceed20ecfff3eae0e5f23f";
constexpr const char* Striped = "ceed20efeeebeef1e0f2fbe93f";
constexpr const char* Cat = "eaeef2";
constexpr const char* Hedgehog = "b8e6e8ea";
constexpr const char* Tiger = "f2e8e3f0";

void Teach(TForm1& form, const QString& word, const QString& question, const QString& noWord) {
  STEP(Play(form, QStringLiteral("Bt_egik_net")));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_sdayus"));
  STEP(Play(form, QStringLiteral("type:%1, Bt_sdayus_ok, Bt_neznayu_net, Bt_kosmonavt_da, "
                                 "type:%2, Bt_pomogi_ok, type:%3, Bt_slovo_2_ok, Bt_proverka_da")
                      .arg(word, question, noWord)));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_spasibo"));
}

QString LabelText(TForm1& form, const char* name) {
  auto* label = form.findChild<QLabel*>(QLatin1String(name));
  return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

QString Focused() {
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QStringLiteral("<nothing>");
}

}  // namespace

class TGameTest : public QObject {
  Q_OBJECT

private slots:
  void workedExampleGrowsTheStoreRecordByRecord();
  void aWholeGameWithALessonNeedsOnlyTheKeyboard();
  void typedTextIsComposedBeforeItIsStored();
};

void TGameTest::workedExampleGrowsTheStoreRecordByRecord() {
  TWindowFixture fixture;  // no store file
  TForm1& form = fixture.Start();
  QCOMPARE(fixture.StoreBytes(), QByteArray(""));

  // 1. An empty tree: the host gives up after ёжик and learns the root.
  STEP(Press(form, QStringLiteral("Bt_igra_da")));
  STEP(Press(form, QStringLiteral("Bt_zagadal_da")));
  QCOMPARE(LabelText(form, "Lb_Otvet"), QStringLiteral("ёжик"));
  STEP(Teach(form, QStringLiteral("кот"), QStringLiteral("Он мяукает?"), QStringLiteral("ёжик")));
  const QByteArray root = Record(Meows, Cat, Hedgehog, -1, 0, 0);
  QCOMPARE(fixture.StoreBytes(), root);

  // 2. The root's question after ёжик; ДА leads to кот, which is wrong: a lesson under it.
  STEP(Press(form, QStringLiteral("Bt_spasibo_da")));
  STEP(Press(form, QStringLiteral("Bt_zagadal_da")));
  STEP(Press(form, QStringLiteral("Bt_egik_net")));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_egik"));
  QCOMPARE(VisiblePanels(form), 1);
  STEP(EndInterlude(form));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_vopros"));
  QCOMPARE(LabelText(form, "Lb_tek_vopros"), QStringLiteral("Он мяукает?"));
  STEP(Press(form, QStringLiteral("Bt_vopros_da")));
  QCOMPARE(LabelText(form, "Lb_Otvet"), QStringLiteral("кот"));
  STEP(Teach(form, QStringLiteral("тигр"), QStringLiteral("Он полосатый?"), QStringLiteral("кот")));
  QCOMPARE(LabelText(form, "Lb_slovo_1"), QStringLiteral("тигр"));
  QCOMPARE(LabelText(form, "Lb_slovo_2"), QStringLiteral("кот"));
  QCOMPARE(StoreToText(fixture.StoreBytes()),
           QStringLiteral("Он мяукает? | кот | ёжик | 1 | 0 | -1\nОн полосатый? | тигр | кот | 0 | 0 | 0\n"));
  QCOMPARE(fixture.StoreBytes().toHex(),
           (Record(Meows, Cat, Hedgehog, -1, 1, 0) + Record(Striped, Tiger, Cat, 0, 0, 0)).toHex());

  // 3. Through НЕТ on the thanks and ДА on "play on": ёжик, the root, ДА, then кот with a
  // question still ahead, so an interlude and node 1's question instead of giving up.
  STEP(Press(form, QStringLiteral("Bt_spasibo_net")));
  STEP(Press(form, QStringLiteral("Bt_igrat_dalshe_da")));
  STEP(Press(form, QStringLiteral("Bt_zagadal_da")));
  QCOMPARE(LabelText(form, "Lb_Otvet"), QStringLiteral("ёжик"));
  STEP(Press(form, QStringLiteral("Bt_egik_net")));
  STEP(EndInterlude(form));
  QCOMPARE(LabelText(form, "Lb_tek_vopros"), QStringLiteral("Он мяукает?"));
  STEP(Press(form, QStringLiteral("Bt_vopros_da")));
  QCOMPARE(LabelText(form, "Lb_Otvet"), QStringLiteral("кот"));
  STEP(Press(form, QStringLiteral("Bt_egik_net")));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_egik"));
  QVERIFY(TForm1Probe(form).InterludeRunning());
  STEP(EndInterlude(form));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_vopros"));
  QCOMPARE(LabelText(form, "Lb_tek_vopros"), QStringLiteral("Он полосатый?"));
  QCOMPARE(fixture.StoreBytes().size(), 192);
}

void TGameTest::aWholeGameWithALessonNeedsOnlyTheKeyboard() {
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  // Each step: the key, then the screen shown and the widget that has the focus.
  struct TStep {
    const char* Keys;  // "Tab", "Space", "Return" or text to type
    const char* Screen;
    const char* Focus;
  };
  const TStep steps[] = {
      {"", "GrBx_priglashenie", "Bt_igra_da"},
      {"Space", "GrBx_zagadal_1", "Bt_zagadal_da"},
      {"Return", "GrBx_egik", "Bt_egik_da"},
      {"Tab", "GrBx_egik", "Bt_egik_net"},
      {"Space", "GrBx_sdayus", "Ed_sdayus"},
      {"кот", "GrBx_sdayus", "Ed_sdayus"},
      {"Return", "GrBx_sdayus", "Ed_sdayus"},  // Enter in a text box presses nothing
      {"Tab", "GrBx_sdayus", "Bt_sdayus_ok"},
      {"Space", "GrBx_neznayu", "Bt_neznayu_da"},
      {"Tab", "GrBx_neznayu", "Bt_neznayu_net"},
      {"Space", "GrBx_kosmonavt", "Bt_kosmonavt_da"},
      {"Space", "GrBx_pomogi", "Ed_vopros"},
      {"Он мяукает?", "GrBx_pomogi", "Ed_vopros"},
      {"Tab", "GrBx_pomogi", "Bt_pomogi_ok"},
      {"Space", "GrBx_slovo_2", "Ed_slovo_2"},
      {"ёжик", "GrBx_slovo_2", "Ed_slovo_2"},
      {"Tab", "GrBx_slovo_2", "Bt_slovo_2_ok"},
      {"Space", "GrBx_proverka", "Bt_proverka_da"},
      {"Space", "GrBx_spasibo", "Bt_spasibo_da"},
  };
  // A press right after the one that showed the screen would be a bouncing key's: the player's
  // comes later.
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  bool pressedOnward = false;
  for (const TStep& step : steps) {
    const QString keys = QString::fromUtf8(step.Keys);
    const bool press = keys == QLatin1String("Space") || keys == QLatin1String("Return");
    if (press && pressedOnward) QTest::qWait(interval + 50);
    const QString before = ShownScreen(form);
    if (keys == QLatin1String("Tab")) {
      STEP(Key(form, Qt::Key_Tab));
    } else if (keys == QLatin1String("Space")) {
      STEP(Key(form, Qt::Key_Space));
    } else if (keys == QLatin1String("Return")) {
      STEP(Key(form, Qt::Key_Return));
    } else {
      STEP(TypeText(form, keys));
    }
    QCOMPARE(ShownScreen(form), QLatin1String(step.Screen));
    QCOMPARE(Focused(), QLatin1String(step.Focus));
    pressedOnward = press && before != ShownScreen(form);
  }
  QCOMPARE(StoreToText(fixture.StoreBytes()), QStringLiteral("Он мяукает? | кот | ёжик | 0 | 0 | -1\n"));
}

void TGameTest::typedTextIsComposedBeforeItIsStored() {
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  STEP(RejectFirstGuess(form));
  // "й" typed as и and a combining breve, "ё" as е and a combining diaeresis.
  STEP(TypeText(form, QStringLiteral("чаи\u0306 и е\u0308ж")));
  STEP(Press(form, QStringLiteral("Bt_sdayus_ok")));
  QCOMPARE(QString::fromStdString(TForm1Probe(form).Game().PlayerWord().Utf8()), QStringLiteral("чай и ёж"));
  QCOMPARE(QByteArray(TForm1Probe(form).Game().PlayerWord().View().data(),
                      qsizetype(TForm1Probe(form).Game().PlayerWord().View().size())),
           Hex("f7e0e920e820b8e6"));
}

KUBYRKA_TEST_MAIN(TGameTest)
#include "game_test.moc"
