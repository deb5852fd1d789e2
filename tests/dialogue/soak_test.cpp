// soak_test.cpp: random play: any button the shown screen offers, typed text from all over
// Unicode, F1 and Esc, and interludes ended early, checking the dialogue's invariants after
// every step. Prints its seed; KUBYRKA_SOAK_SEED repeats a run, KUBYRKA_SOAK_STEPS sets its length.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QtTest>

#include <cstdio>
#include <random>

#include "dialogue_support.h"
#include "ui/error_box.h"

namespace {

// An unset variable, or one that is not a plain decimal number, gives the fallback.
unsigned long EnvNumber(const char* name, unsigned long fallback) {
  bool ok = false;
  const unsigned long value = qEnvironmentVariable(name).toULong(&ok);
  return ok ? value : fallback;
}

QString RandomText(std::mt19937& random) {
  // Latin, Cyrillic, combining marks, CJK and emoji (outside the Basic Multilingual Plane).
  static const std::pair<char32_t, char32_t> ranges[] = {
      {0x20, 0x7E}, {0x400, 0x4FF}, {0x400, 0x44F}, {0x300, 0x36F}, {0x4E00, 0x9FFF},
      {0x1F600, 0x1F64F}};
  // Counts code points, not QString units: an emoji takes two units, so a text can reach 90.
  std::uniform_int_distribution<int> length(0, 45);
  std::uniform_int_distribution<std::size_t> range(0, std::size(ranges) - 1);
  QString text;
  for (int i = length(random); i > 0; --i) {
    // The range is drawn before the character, so the small blocks come up as often as the large
    // CJK one. Basic Cyrillic lies in two of the ranges and is favoured.
    const auto [low, high] = ranges[range(random)];
    const char32_t code = std::uniform_int_distribution<char32_t>(low, high)(random);
    text += QString::fromUcs4(&code, 1);
  }
  return text;
}

// The buttons a player can reach now: visible, enabled and not covered.
QStringList Offered(TForm1& form) {
  QStringList names;
  for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || !button->isEnabled()) continue;
    // childAt gives the topmost visible child at the button's centre, so a button under an
    // interlude panel is left out.
    if (form.childAt(button->mapTo(&form, button->rect().center())) != button) continue;
    names << button->objectName();
  }
  return names;
}

}  // namespace

class TSoakTest : public QObject {
  Q_OBJECT

private slots:
  void randomPlayKeepsTheDialogueWhole();
};

void TSoakTest::randomPlayKeepsTheDialogueWhole() {
  const unsigned long seed = EnvNumber("KUBYRKA_SOAK_SEED", std::random_device{}());
  const unsigned long steps = EnvNumber("KUBYRKA_SOAK_STEPS", 10000);
  // Printed and flushed before play begins, so the seed is known even if the run crashes.
  std::printf("soak seed: %lu (KUBYRKA_SOAK_SEED=%lu repeats this run)\n", seed, seed);
  std::fflush(stdout);
  std::mt19937 random(static_cast<std::uint32_t>(seed));

  TWindowFixture fixture;
  int boxes = 0;
  // Answers each box it is handed by clicking Ok, so the box must have that button.
  const TErrorBoxWatch watch([&boxes](QMessageBox& box) {
    ++boxes;
    box.button(QMessageBox::Ok)->click();
  });
  STEP(fixture.Start());
  // The same seed goes to the interludes, so that one number repeats the whole run.
  TForm1Probe(fixture.Form()).SeedInterludes(static_cast<std::uint32_t>(seed));
  int restarts = 0;
  int lessons = 0;

  for (unsigned long step = 0; step < steps; ++step) {
    // Fetched anew at each step, because a restart further down stops and starts the fixture.
    TForm1& form = fixture.Form();
    const QStringList offered = Offered(form);
    // One draw from 0 to 99 sets the weights: 70 click, 12 type, 6 press F1, 8 press Esc, and 4
    // end the interlude or press a key. With no button on offer, the clicking share falls through
    // to typing.
    const int choice = std::uniform_int_distribution<int>(0, 99)(random);
    QString did;
    if (choice < 70 && !offered.isEmpty()) {
      did = offered[std::uniform_int_distribution<qsizetype>(0, offered.size() - 1)(random)];
      if (did == QLatin1String("Bt_proverka_da")) ++lessons;
      STEP(ClickAt(form, did));
    } else if (choice < 82) {
      did = QStringLiteral("typing");
      STEP(TypeText(form, RandomText(random)));
    } else if (choice < 88) {
      did = QStringLiteral("F1");
      // Within 82 to 87 the odd draws 83, 85 and 87 add Shift.
      STEP(Key(form, Qt::Key_F1, choice % 2 ? Qt::ShiftModifier : Qt::NoModifier));
    } else if (choice < 96) {
      did = QStringLiteral("Esc");
      STEP(Key(form, Qt::Key_Escape));
    } else if (TForm1Probe(form).InterludeRunning()) {
      did = QStringLiteral("timer");
      STEP(EndInterlude(form));
    } else {
      did = QStringLiteral("Tab");
      // Reached with 96 to 99 when no interlude runs: odd draws press Tab, even ones Space.
      STEP(Key(form, choice % 2 ? Qt::Key_Tab : Qt::Key_Space));
    }

    if (!form.isVisible()) {  // a closing НЕТ: the program ends, and is started again
      ++restarts;
      fixture.Stop();
      STEP(fixture.Start());
      // A step that closed the window skips the checks below; the next one begins on the restarted
      // program.
      continue;
    }
    const QByteArray where = QStringLiteral("step %1 (%2), seed %3")
                                 .arg(step).arg(did).arg(seed).toUtf8();
    const QString shown = ShownScreen(form);
    QVERIFY2(!shown.isEmpty(), where.constData());
    QVERIFY2(VisiblePanels(form) == (TForm1Probe(form).InterludeRunning() ? 1 : 0), where.constData());
    if (TForm1Probe(form).InterludeRunning()) QVERIFY2(shown == QLatin1String("GrBx_egik"), where.constData());
    // The file holds one 96-byte record per node, so 5 nodes make 480 bytes. A remainder means a
    // partly written record, and a different quotient means that file and tree have drifted apart.
    // QFile gives size 0 for a missing file, which then agrees only with an empty tree.
    const qint64 size = QFile(QStringLiteral("Voprosy.vpr")).size();
    QVERIFY2(size % 96 == 0, where.constData());
    QVERIFY2(size / 96 == TForm1Probe(form).Game().Tree().NodeCount(), where.constData());
  }
  std::printf("soak: %lu steps, %d restarts, %d lessons confirmed, %d nodes, %d error boxes\n",
              steps, restarts, lessons, TForm1Probe(fixture.Form()).Game().Tree().NodeCount(), boxes);
  // The run must have closed the window at least once, so a very small KUBYRKA_SOAK_STEPS can fail
  // here with every invariant kept.
  QVERIFY(restarts > 0);
  QVERIFY(TForm1Probe(fixture.Form()).Game().Tree().NodeCount() > 0);
}

KUBYRKA_TEST_MAIN(TSoakTest)
#include "soak_test.moc"
