// spoken_length_test.cpp: every interlude's words, rendered by espeak-ng's Russian voice as the
// game hands them to speech-dispatcher (the same markup, the rate it chooses, the service's rate
// mapping), end at least SpokenMarginMs before the question comes back, at the default rate and
// at a slower one; and the table of a child's words that the Windows voice is held to is what
// espeak-ng reads here.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <cstdlib>

#include "dialogue_support.h"
#include "tests/common/children_words.h"
#include "ui/form1_probe.h"
#include "ui/interludes.h"
#include "voice/speech_voice.h"
#include "voice/spoken_text.h"

namespace {

constexpr int WavHeader = 44;
constexpr int Silence = 200;  // of 32767: espeak-ng's pauses are written as zeros

// How long espeak-ng takes to say `markup` at `rate` (-1..1, as the service is given it): from
// the start to its last sound, in milliseconds; -1 when espeak-ng does not run.
double SpokenMs(const QString& markup, double rate, double pitch) {
  // espeak-ng opens PulseAudio's client even to write a file, and the client keeps its state
  // (a link to its runtime folder) in the home: here in a folder of the test's own.
  static const QTemporaryDir pulse;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("PULSE_STATE_PATH"), pulse.filePath(QStringLiteral("state")));
  environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), pulse.filePath(QStringLiteral("runtime")));
  QProcess espeak;
  espeak.setProcessEnvironment(environment);
  espeak.start(QStringLiteral("espeak-ng"),
               {QStringLiteral("-v"), QStringLiteral("ru"), QStringLiteral("-m"),
                QStringLiteral("-s"), QString::number(std::lround(WordsPerMinute(rate))),
                QStringLiteral("-p"), QString::number(std::lround(50 + pitch * 50)),
                QStringLiteral("--stdout"), markup});
  if (!espeak.waitForFinished(30000) || espeak.exitCode() != 0) return -1;
  const QByteArray wav = espeak.readAllStandardOutput();
  if (wav.size() <= WavHeader) return -1;
  const auto* samples = reinterpret_cast<const qint16*>(wav.constData() + WavHeader);
  qsizetype last = (wav.size() - WavHeader) / 2;
  while (last > 0 && std::abs(int(samples[last - 1])) < Silence) --last;
  const int sampleRate = qFromLittleEndian<qint32>(wav.constData() + 24);
  return 1000.0 * double(last) / sampleRate;
}

}  // namespace

class TSpokenLengthTest : public QObject {
  Q_OBJECT

private slots:
  void everyInterludeEndsBeforeItsQuestion_data();
  void everyInterludeEndsBeforeItsQuestion();
  void aScreenIsSaidAtTheSetRate();
  void aChildsWordsAreReadAsTheTableSays();
};

void TSpokenLengthTest::everyInterludeEndsBeforeItsQuestion_data() {
  QTest::addColumn<int>("number");
  QTest::addColumn<double>("rate");
  for (const double rate : {TVoiceTuning::DefaultRate, -0.3}) {
    for (int number = 0; number < TForm1::InterludeCount; ++number) {
      QTest::addRow("%s at %.1f", InterludeNames[number], rate) << number << rate;
    }
  }
}

void TSpokenLengthTest::everyInterludeEndsBeforeItsQuestion() {
  QFETCH(int, number);
  QFETCH(double, rate);
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  QWidget* panel = TForm1Probe(form).Panels()[number];
  const int limit = SpokenTimeLimitMs(panel);
  QCOMPARE(limit, TForm1::InterludeMs - SpokenMarginMs);
  const QString said = Utterance(panel);
  const double chosen = RateToFit(said, rate, limit);
  QVERIFY(chosen >= rate);
  const double took = SpokenMs(SpeechMarkup(said), chosen, TVoiceTuning::DefaultPitch);
  QVERIFY2(took > 0, "espeak-ng did not run (scripts/setup.sh test installs it)");
  const double atTheSetRate = SpokenMs(SpeechMarkup(said), rate, TVoiceTuning::DefaultPitch);
  qInfo("%s: %.0f ms at %.2f, %.0f ms at %.2f", InterludeNames[number], atTheSetRate, rate, took,
        chosen);
  QVERIFY2(took <= limit, qPrintable(QStringLiteral("%1 ms").arg(took)));
  // Just enough faster: the rate comes from an estimate of the length that errs long by up to
  // a fifth, so a text that fits by more keeps the set rate, and one said faster is not made
  // shorter than that.
  if (atTheSetRate <= limit * 0.8) QCOMPARE(chosen, rate);
  if (chosen > rate) QVERIFY2(took > limit * 0.8, qPrintable(QStringLiteral("%1 ms").arg(took)));
}

// Only an interlude has a time to keep: a screen waits for the child, and is said at the rate
// the settings give, however long.
void TSpokenLengthTest::aScreenIsSaidAtTheSetRate() {
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  for (QWidget* screen : TForm1Probe(form).Screens()) {
    QCOMPARE(SpokenTimeLimitMs(screen), 0);
    QCOMPARE(RateToFit(Utterance(screen), -0.3, SpokenTimeLimitMs(screen)), -0.3);
  }
}

// The table the Windows voice is compared with (tests/windows/espeak_voice_test.cpp), read by
// espeak-ng here: a word at a time, as the phonemes of one word.
void TSpokenLengthTest::aChildsWordsAreReadAsTheTableSays() {
  for (const TChildWord& word : ChildrenWords) {
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("ru"),
                                               QStringLiteral("-q"), QStringLiteral("-x"),
                                               QString::fromUtf8(word.Word)});
    QVERIFY2(espeak.waitForFinished(30000) && espeak.exitCode() == 0, "espeak-ng did not run");
    QCOMPARE(QString::fromUtf8(espeak.readAllStandardOutput()).trimmed(),
             QString::fromUtf8(word.Phonemes));
  }
}

KUBYRKA_TEST_MAIN(TSpokenLengthTest)
#include "spoken_length_test.moc"
