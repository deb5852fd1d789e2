// espeak_voice_test.cpp: the Windows voice (eSpeak and waveOut) against its seam, under wine with
// a sound server: a line said to its end, Stop and a new line cutting at once, the rate heard in
// a line's length, a line hurried to end in its time, an unknown voice name, missing data, a close
// while speaking, and the words as eSpeak reads them in the voice's thread.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <speak_lib.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

#include "tests/common/children_words.h"
#include "voice/espeak_voice.h"

namespace {

constexpr int ConnectMs = 10000;
// A screen change or F2 must silence the old line at once.
constexpr qint64 CutMs = 150;
const QString LongLine = QStringLiteral(
    "Если хочешь знать, то я ещё больше тебя слов знаю! Например, этот... как его.. "
    "Сихро-фазо-трон!");
const QString ShortLine = QStringLiteral("Загадал?");

// A voice and the states it reported, with the time of each since it was made.
struct TVoiceRun {
  explicit TVoiceRun(TVoiceTuning tuning = {}) : Voice(std::make_unique<TEspeakVoice>(tuning)) {
    Clock.start();
    QObject::connect(Voice.get(), &TVoice::StateChanged, Voice.get(),
                     [this](TVoice::TState state) { States.push_back({state, Clock.elapsed()}); });
  }
  TVoice::TState Last() const {
    return States.empty() ? TVoice::TState::Silent : States.back().first;
  }
  // The time of the first `state` at or after entry `from`, within `timeoutMs`; -1 if none.
  qint64 WaitFor(TVoice::TState state, std::size_t from, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
      for (std::size_t i = from; i < States.size(); ++i)
        if (States[i].first == state) return States[i].second;
      if (waited.elapsed() > timeoutMs) return -1;
      QTest::qWait(5);
    }
  }
  bool Connect() {
    Voice->Connect();
    return WaitFor(TVoice::TState::Ready, 0, ConnectMs) >= 0;
  }
  // Says `text` to its end: how long it was heard, Speaking to Ready; -1 if it was not.
  qint64 SayToTheEnd(const QString& text) {
    const std::size_t from = States.size();
    Voice->Say(text);
    const qint64 began = WaitFor(TVoice::TState::Speaking, from, 5000);
    const qint64 ended = WaitFor(TVoice::TState::Ready, from, 30000);
    return began < 0 || ended < 0 ? -1 : ended - began;
  }

  std::unique_ptr<TEspeakVoice> Voice;
  QElapsedTimer Clock;
  std::vector<std::pair<TVoice::TState, qint64>> States;
};

// The phonemes of `word` as eSpeak reads them in a thread, as the voice does, once a voice has
// started it with the data beside the program; empty when it could not.
QString PhonemesInAThread(const QString& word) {
  TVoiceRun run;
  if (!run.Connect()) return {};
  QString read;
  const QByteArray utf8 = word.toUtf8();
  std::unique_ptr<QThread> reader(QThread::create([&] {
    const void* text = utf8.constData();
    read = QString::fromLatin1(espeak_TextToPhonemes(&text, espeakCHARS_UTF8, 0)).trimmed();
  }));
  reader->start();
  return reader->wait(5000) ? read : QString();
}

}  // namespace

class TEspeakVoiceTest : public QObject {
  Q_OBJECT

private slots:
  // Each line is heard to its end, no sooner than its sound could play: the greeting's 18
  // letters take more than half a second at any rate of the settings.
  void SaysALineToItsEnd() {
    TVoiceRun run;
    QVERIFY(run.Connect());
    const qint64 took = run.SayToTheEnd(QStringLiteral("Привет!!! Я Кубырка."));
    QVERIFY2(took > 500, qPrintable(QStringLiteral("said in %1 ms").arg(took)));
    QVERIFY(took < 5000);
    QCOMPARE(run.Last(), TVoice::TState::Ready);
  }

  // Stop, or a new line, silences the one being said at once; the new one is then said.
  void StopAndANewLineCutAtOnce_data() {
    QTest::addColumn<bool>("stop");
    QTest::newRow("stop") << true;
    QTest::newRow("a new line") << false;
  }
  void StopAndANewLineCutAtOnce() {
    QFETCH(bool, stop);
    TVoiceRun run;
    QVERIFY(run.Connect());
    std::size_t from = run.States.size();
    run.Voice->Say(LongLine);
    QVERIFY(run.WaitFor(TVoice::TState::Speaking, from, 5000) >= 0);
    QTest::qWait(700);
    from = run.States.size();
    const qint64 cut = run.Clock.elapsed();
    if (stop) {
      run.Voice->Stop();
      const qint64 ready = run.WaitFor(TVoice::TState::Ready, from, 2000);
      QVERIFY(ready >= 0);
      QVERIFY2(ready - cut < CutMs,
               qPrintable(QStringLiteral("stopped in %1 ms").arg(ready - cut)));
    } else {
      run.Voice->Say(ShortLine);
      // Ready once, when the short line has been said: the old line's 7 s are not waited for,
      // and the switch is no Ready, which would tell the host that the new line was said.
      const qint64 ready = run.WaitFor(TVoice::TState::Ready, from, 10000);
      QVERIFY(ready >= 0);
      QVERIFY2(ready - cut > 300 && ready - cut < 3000,
               qPrintable(QStringLiteral("Ready %1 ms after the new line").arg(ready - cut)));
      QTest::qWait(200);
      QCOMPARE(run.States.back().first, TVoice::TState::Ready);
    }
  }

  // The settings' rate reaches eSpeak: the slowest takes far longer than the fastest.
  void TheRateIsHeard() {
    TVoiceTuning slow;
    slow.Rate = -1;
    TVoiceTuning fast;
    fast.Rate = 1;
    qint64 slowMs = 0, fastMs = 0;
    {
      TVoiceRun run(slow);
      QVERIFY(run.Connect());
      slowMs = run.SayToTheEnd(ShortLine + QStringLiteral(" Я угадал?"));
    }
    {
      TVoiceRun run(fast);
      QVERIFY(run.Connect());
      fastMs = run.SayToTheEnd(ShortLine + QStringLiteral(" Я угадал?"));
    }
    QVERIFY(fastMs > 0);
    QVERIFY2(slowMs > 2 * fastMs,
             qPrintable(QStringLiteral("%1 ms, %2 ms").arg(slowMs).arg(fastMs)));
  }

  // An interlude's words given their time (SayWithin) are said fast enough to end within it.
  void ALineGivenItsTimeEndsWithinIt() {
    TVoiceRun run;
    QVERIFY(run.Connect());
    const qint64 normal = run.SayToTheEnd(LongLine);
    QVERIFY(normal > 0);
    const int within = int(normal * 2 / 3);
    const std::size_t from = run.States.size();
    run.Voice->SayWithin(LongLine, within);
    const qint64 began = run.WaitFor(TVoice::TState::Speaking, from, 5000);
    const qint64 ended = run.WaitFor(TVoice::TState::Ready, from, 30000);
    QVERIFY(began >= 0 && ended >= 0);
    // The end is reported once the device has played the last piece: a little after the sound.
    QVERIFY2(ended - began <= within + 300,
             qPrintable(QStringLiteral("%1 ms for %2 ms (%3 ms at the set rate)")
                            .arg(ended - began).arg(within).arg(normal)));
  }

  // In a thread, as the voice reads them, capitals and small letters are Russian letters (not
  // spelt out one by one), and the game's words take the stress of its list.
  void WordsAreReadAsWords_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("phonemes");
    QTest::newRow("a capital") << QStringLiteral("Привет") << QStringLiteral("p@-r;iv;'et");
    QTest::newRow("all capitals") << QStringLiteral("ГОВОРИ") << QStringLiteral("gVvVr;'i");
    QTest::newRow("the host's name") << QStringLiteral("Кубырка") << QStringLiteral("kub'yrka#");
    QTest::newRow("listed: какой") << QStringLiteral("какой") << QStringLiteral("kak'oj");
    QTest::newRow("listed: загадал") << QStringLiteral("Загадал") << QStringLiteral("zVgad'Al");
  }
  void WordsAreReadAsWords() {
    QFETCH(QString, word);
    QFETCH(QString, phonemes);
    QCOMPARE(PhonemesInAThread(word), phonemes);
  }

  // A child's own words, stressed and read as the Linux voice reads them (the table is checked
  // against espeak-ng there): eSpeak's full Russian dictionary is built in.
  void AChildsWordsAreReadAsOnLinux_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("phonemes");
    for (const TChildWord& word : ChildrenWords)
      QTest::newRow(word.Word) << QString::fromUtf8(word.Word)
                               << QString::fromUtf8(word.Windows ? word.Windows : word.Phonemes);
  }
  void AChildsWordsAreReadAsOnLinux() {
    QFETCH(QString, word);
    QFETCH(QString, phonemes);
    // One phoneme has another name in eSpeak 1.48's Russian table: the soft l, espeak-ng's "l;".
    const QString read = PhonemesInAThread(word);
    QCOMPARE(QString(read).replace(QStringLiteral("l^"), QStringLiteral("l;")), phonemes);
  }

  // Without its data beside the program (an install left half done) the voice is silent, and
  // the program goes on: eSpeak itself would end it.
  void WithoutItsDataTheVoiceIsSilent() {
    QDir folder(QCoreApplication::applicationDirPath());
    QVERIFY(folder.rename(QStringLiteral("espeak-data"), QStringLiteral("espeak-data.away")));
    TVoiceRun run;
    run.Voice->Connect();
    const qint64 silent = run.WaitFor(TVoice::TState::Silent, 0, ConnectMs);
    run.Voice->Say(ShortLine);
    QTest::qWait(300);
    QVERIFY(folder.rename(QStringLiteral("espeak-data.away"), QStringLiteral("espeak-data")));
    QVERIFY(silent >= 0);
    QCOMPARE(run.Last(), TVoice::TState::Silent);
  }

  // A name eSpeak does not have (another machine's voice) still speaks Russian.
  void AnUnknownVoiceNameSpeaksRussian() {
    TVoiceTuning tuning;
    tuning.Name = QStringLiteral("Elena (ru-RU)");
    TVoiceRun run(tuning);
    QVERIFY(run.Connect());
    QVERIFY(run.SayToTheEnd(ShortLine) > 0);
  }

  // Closing the game while the host speaks does not wait for the line, a screen's or an
  // interlude's (said faster to end in its time). That the game's process then ends is
  // scripts/windows/close_test.sh's to show.
  void ACloseWhileSpeakingIsQuick_data() {
    QTest::addColumn<int>("withinMs");
    QTest::newRow("a screen's line") << 0;
    QTest::newRow("an interlude's line") << 3000;
  }
  void ACloseWhileSpeakingIsQuick() {
    QFETCH(int, withinMs);
    TVoiceRun run;
    QVERIFY(run.Connect());
    const std::size_t from = run.States.size();
    if (withinMs > 0) {
      run.Voice->SayWithin(LongLine, withinMs);
    } else {
      run.Voice->Say(LongLine);
    }
    QVERIFY(run.WaitFor(TVoice::TState::Speaking, from, 5000) >= 0);
    QTest::qWait(300);
    QElapsedTimer closing;
    closing.start();
    run.Voice.reset();
    QVERIFY2(closing.elapsed() < 300, qPrintable(QStringLiteral("%1 ms").arg(closing.elapsed())));
  }
};

QTEST_GUILESS_MAIN(TEspeakVoiceTest)
#include "espeak_voice_test.moc"
