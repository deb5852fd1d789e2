// voice_pipeline.cpp: what reaches espeak-ng: each of a table of the game's texts said through the
// real voice and speech-dispatcher, the text the service hands its espeak-ng module read back
// from the service's log (level 5), and that text's phonemes from espeak-ng itself: the pauses,
// the words kept whole and the stresses. Run by voice_pipeline_test.sh, which starts the service
// with that log. Exit 0 when every row holds; 1 otherwise, with the rows that do not.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>

#include "voice/speech_voice.h"
#include "voice/spoken_text.h"

namespace {

struct TRow {
  const char* Name;
  const char* Shown;    // a fixed text of the game, as a screen shows it
  const char* Reaches;  // a part of what the module must be given
  const char* Sounds;   // a part of its phonemes; "|" stands for a pause between two clauses
};

// Phonemes as espeak-ng -x writes them: ' before a stressed vowel.
constexpr TRow Rows[] = {
    {"a sentence pause after Привет !!!", "Привет !!! Я Кубырка.", "Привет! Я", "p@-r;iv;'et|'ja"},
    {"a sentence pause after фантазёр!!!", "Ну ты и фантазёр!!! Будешь ещё играть?",
     "фантазёр! Будешь", "fVntaz;'8r|b,ud;iS"},
    {"Ха-ха as one laugh, and its pause", "Ха-ха !!! Я угадал!", "alias=\"Ха-ха\"", "x'Ax'A|'ja"},
    {"the pause of ..", "Например, этот... как его.. Сихро-фазотрон!", "как его...",
     "jIv'o|"},
    {"Сихро-фазо-трон whole, stressed on -трон", "Сихро-фазотрон!", "alias=\"Сихро-фазо-трон\"",
     "s;'ix@-rVf'AzVt@-r'on"},
    {"the pause of a dash", "такой сильный - как из ведра!", "сильный, как", "s;'ilnyj|k'Ak"},
    {"из ведра́", "как из ведра!", "alias=\"ве-дра\"", "v;'ed@-r'A"},
    {"Лу-ны whole, stressed on -ны", "от Луны кусок", "alias=\"Лу-ны\"", "l'un'y"},
    {"разучить слова́", "Поможешь мне разучить слова?", "alias=\"сло-ва\"", "sl'ov'A"},
    {"все слова́ из головы́", "Сразу все слова из головы вылетят!",
     "alias=\"всесло-ва\">всесло ва</sub> из <sub alias=\"голо-вы\"", "fs;'eslVv'A 'Is g'olVv'y"},
    {"все на свете слова́", "слова выучу,", "alias=\"сло-ва\"", "sl'ov'A"},
    {"нашёл", "Смотри, что я нашел!", "нашёл", "naS'ol"},
    {"немно́го with г", "Надо бы подкрепиться немного...", "немно\u0301го", "n;imn'og"},
    {"что́-то", "Что-то я проголодался", "Чтото", "St'otV"},
    {"F4 in Russian", "Нажми F4, и я снова заговорю.", "Нажми эф четыре,", "'Ef tS;it'yr;i"},
};

// The text of the last message the service sent its module, marks and all, after `from`.
QString LastToModule(const QString& log, qsizetype from) {
  static const QRegularExpression Sent(
      QStringLiteral("Command sent to output module: \\|(<speak>.*</speak>)\\|"));
  QString last;
  for (auto match = Sent.globalMatch(log, from); match.hasNext();) last = match.next().captured(1);
  return last;
}

// espeak-ng's phonemes for `markup`, one clause a line, the lines joined by "|".
QString Phonemes(const QString& markup) {
  QProcess espeak;
  espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("ru"),
                                             QStringLiteral("-m"), QStringLiteral("-q"),
                                             QStringLiteral("-x"), markup});
  if (!espeak.waitForFinished(30000)) return {};
  QStringList clauses;
  for (const QString& line : QString::fromUtf8(espeak.readAllStandardOutput()).split('\n'))
    if (!line.trimmed().isEmpty()) clauses << line.trimmed();
  return clauses.join(QLatin1Char('|')) + QLatin1Char('|');
}

// Waits until `voice` has said a line to its end: true, or false after `timeoutMs`.
bool SayToTheEnd(TSpeechVoice& voice, const QString& text, int timeoutMs) {
  bool began = false, ended = false;
  const auto connection =
      QObject::connect(&voice, &TVoice::StateChanged, [&](TVoice::TState state) {
        if (state == TVoice::TState::Speaking) began = true;
        if (state == TVoice::TState::Ready && began) ended = true;
      });
  voice.Say(text);
  QElapsedTimer clock;
  clock.start();
  while (!ended && clock.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  QObject::disconnect(connection);
  return ended;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QString logPath = qEnvironmentVariable("XDG_RUNTIME_DIR") +
                          QStringLiteral("/speech-dispatcher/log/speech-dispatcher.log");
  TSpeechVoice voice(TVoiceTuning{});
  voice.Connect();
  int failures = 0;
  for (const TRow& row : Rows) {
    QFile log(logPath);
    const qsizetype from = log.open(QIODevice::ReadOnly) ? log.size() : 0;
    log.close();
    const TSpokenLine line{QString::fromUtf8(row.Shown), false};
    const QString said = Utterance(std::span(&line, 1));
    if (!SayToTheEnd(voice, said, 30000)) {
      std::printf("FAIL %s: not said to its end\n", row.Name);
      ++failures;
      continue;
    }
    QFile read(logPath);
    read.open(QIODevice::ReadOnly);
    read.seek(from);
    const QString reached = LastToModule(QString::fromUtf8(read.readAll()), 0);
    const QString sounds = Phonemes(reached);
    static const QRegularExpression Mark(QStringLiteral("<mark name=\"[^\"]*\"/>"));
    const bool ok = QString(reached).remove(Mark).contains(QString::fromUtf8(row.Reaches)) &&
                    sounds.contains(QString::fromUtf8(row.Sounds));
    std::printf("%s %s\n  shown:   %s\n  reaches: %s\n  sounds:  %s\n", ok ? "ok  " : "FAIL",
                row.Name, row.Shown, qPrintable(reached), qPrintable(sounds));
    if (!ok) ++failures;
  }
  std::printf("%d of %zu rows do not hold\n", failures, std::size(Rows));
  return failures == 0 ? 0 : 1;
}
