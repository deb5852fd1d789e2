// help_text_test.cpp: the help text keeps its 63 hard-broken lines, its fixed lines word for
// word, the keys of the voice after it, and lines that the help view shows without breaking
// them again.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>

#include "tests/layout/built_window.h"
#include "ui/controls.h"
#include "ui/help_overlay.h"

namespace {

QStringList HelpLines() { return QString::fromUtf8(HelpText()).split(QLatin1Char('\n')); }

const QString Rule = QStringLiteral("=============================================");

}  // namespace

class THelpTextTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { RequireTahoma(); }

  void hasSixtyThreeLines() {
    QVERIFY(!QString::fromUtf8(HelpText()).endsWith(QLatin1Char('\n')));
    QCOMPARE(HelpLines().size(), 63);
  }

  void fixedLineReadsWordForWord_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::newRow("title") << 1 << QStringLiteral("Кубырка - это учебно-игровая программа.");
    QTest::newRow("rule above the store") << 57 << Rule;
    QTest::newRow("store file")
        << 59
        << QStringLiteral(
               "Все накопленные программой слова и вопросы хранятся в файле Voprosy.vpr");
    QTest::newRow("bored, with its trailing space")
        << 60
        << QStringLiteral("в том же каталоге. И если вам уже надоело играть со слишком умным ");
    QTest::newRow("how to start afresh")
        << 61
        << QStringLiteral("Кубыркой, то просто удалите этот файл, и его обучение начнется заново.");
    QTest::newRow("closing rule") << 63 << Rule;
    QTest::newRow("single space") << 25 << QStringLiteral(" ");
  }
  void fixedLineReadsWordForWord() {
    QFETCH(int, line);
    QFETCH(QString, text);
    QCOMPARE(HelpLines().at(line - 1), text);
  }

  // Paragraphs are parted by one empty line; the text's two parts by two.
  void emptyLinesPartTheParagraphs() {
    const QList<int> empty = {2, 6, 8, 13, 16, 19, 29, 33, 39, 40, 43, 50, 53, 56, 58, 62};
    const QStringList lines = HelpLines();
    for (int n = 1; n <= lines.size(); ++n) {
      const bool blank = lines.at(n - 1).trimmed().isEmpty();
      QVERIFY2(blank == (empty.contains(n) || n == 25), qPrintable(QString::number(n)));
    }
  }

  // The view shows the text as it stands, read-only, and after it, parted by an empty line, the
  // keys of the voice; a line wider than the view would be broken again in the middle and spoil
  // the hard breaks.
  void helpViewShowsEveryLineWhole() {
    TBuiltWindow window;
    auto* memo = window.Find<TMemo>(QStringLiteral("Memo_Help"));
    QVERIFY(memo);
    QVERIFY(memo->isReadOnly());
    const QString keys = QString::fromUtf8(HelpKeysText());
    QCOMPARE(memo->toPlainText(), QString::fromUtf8(HelpText()) + QStringLiteral("\n\n") + keys);
    QVERIFY(keys.contains(QLatin1String("F2")) && keys.contains(QLatin1String("F4")));
    QVERIFY(!keys.startsWith(QLatin1Char('\n')) && !keys.endsWith(QLatin1Char('\n')));
    const int room = memo->viewport()->width() - 2 * int(memo->document()->documentMargin());
    const QFontMetrics metrics(memo->font());
    for (const QString& line : memo->toPlainText().split(QLatin1Char('\n'))) {
      QVERIFY2(metrics.horizontalAdvance(line) < room, qPrintable(line));
    }
    QVERIFY2(memo->verticalScrollBar()->maximum() > 0, "the text is expected to scroll");
  }
};

QTEST_MAIN(THelpTextTest)
#include "help_text_test.moc"
