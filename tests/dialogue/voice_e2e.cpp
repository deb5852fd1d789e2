// voice_e2e.cpp: the greeting spoken for real: the window with the program's own voice (settings
// file, speech-dispatcher's client library, the service), recorded from the sound server while
// it speaks; then speech-dispatcher ends mid-game, and the next screen comes as ever, the voice
// silent.
// Run by voice_e2e_test.sh, which gives it a sound server of its own. Exit 0 when the voice
// went Speaking and then Ready, the recording holds sound, and the game went on after the
// service had gone; 1 otherwise.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include <signal.h>

#include "ui/fonts.h"
#include "ui/form1_probe.h"
#include "ui/kubyrka_application.h"
#include "ui/main_window.h"
#include "voice/host_voice.h"

namespace {

constexpr int TimeoutMs = 60000;
constexpr int Loud = 1000;       // of 32767: well above the null sink's silence, which is 0
constexpr int Rate = 16000;

const char* Name(TVoice::TState state) {
  switch (state) {
    case TVoice::TState::Silent: return "Silent";
    case TVoice::TState::Ready: return "Ready";
    case TVoice::TState::Speaking: return "Speaking";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  TKubyrkaApplication application(argc, argv);
  InitFonts();
  const QString monitor = qEnvironmentVariable("KUBYRKA_MONITOR", QStringLiteral("kubyrka_null.monitor"));
  QProcess recorder;
  recorder.start(QStringLiteral("parec"),
                 {QStringLiteral("-d"), monitor, QStringLiteral("--raw"),
                  QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(Rate),
                  QStringLiteral("--channels=1")});
  if (!recorder.waitForStarted()) {
    std::fprintf(stderr, "voice e2e: parec did not start\n");
    return 1;
  }
  QByteArray recording;
  QObject::connect(&recorder, &QProcess::readyReadStandardOutput,
                   [&] { recording += recorder.readAllStandardOutput(); });

  QTemporaryDir folder;  // the store goes here
  QDir::setCurrent(folder.path());
  TForm1 form;
  TProgramVoice voice(form);
  QElapsedTimer clock;
  clock.start();
  bool spoke = false, done = false;
  const auto greeting = QObject::connect(&voice.Speech(), &TVoice::StateChanged, [&](TVoice::TState state) {
    std::printf("voice e2e: %6lld ms %s\n", clock.elapsed(), Name(state));
    std::fflush(stdout);
    if (state == TVoice::TState::Speaking) spoke = true;
    if ((state == TVoice::TState::Ready && spoke) || state == TVoice::TState::Silent) {
      done = spoke;
      QTimer::singleShot(300, &application, &QCoreApplication::quit);  // the sound's tail
    }
  });
  QTimer greetingTimeout;
  greetingTimeout.setSingleShot(true);
  QObject::connect(&greetingTimeout, &QTimer::timeout, [&] {
    std::fprintf(stderr, "voice e2e: no Speaking then Ready within %d ms\n", TimeoutMs);
    QCoreApplication::quit();
  });
  greetingTimeout.start(TimeoutMs);
  form.show();
  form.activateWindow();
  application.exec();
  greetingTimeout.stop();
  QObject::disconnect(greeting);

  recorder.terminate();
  recorder.waitForFinished(5000);
  recording += recorder.readAllStandardOutput();
  const auto* samples = reinterpret_cast<const qint16*>(recording.constData());
  const qsizetype count = recording.size() / 2;
  qsizetype loud = 0;
  int peak = 0;
  for (qsizetype i = 0; i < count; ++i) {
    const int level = std::abs(int(samples[i]));
    peak = std::max(peak, level);
    if (level > Loud) ++loud;
  }
  std::printf("voice e2e: recorded %.2f s, peak %d, %.2f s above %d\n", double(count) / Rate, peak,
              double(loud) / Rate, Loud);
  if (!done) {
    std::fprintf(stderr, "voice e2e: the greeting was not spoken to its end\n");
    return 1;
  }
  if (loud < Rate / 10) {
    std::fprintf(stderr, "voice e2e: the recording is silence\n");
    return 1;
  }
  std::printf("voice e2e: the greeting was spoken and heard\n");

  // The service goes away (the one this run spawned, under the test's own runtime folder).
  QFile pidFile(qEnvironmentVariable("XDG_RUNTIME_DIR") +
                QStringLiteral("/speech-dispatcher/pid/speech-dispatcher.pid"));
  const pid_t service = pidFile.open(QIODevice::ReadOnly) ? pidFile.readAll().trimmed().toInt() : 0;
  if (service <= 0 || kill(service, SIGTERM) != 0) {
    std::fprintf(stderr, "voice e2e: no speech-dispatcher of this run to stop\n");
    return 1;
  }
  for (int wait = 0; wait < 100 && kill(service, 0) == 0; ++wait) QThread::msleep(50);
  bool silent = false;
  QObject::connect(&voice.Speech(), &TVoice::StateChanged, [&](TVoice::TState state) {
    if (state != TVoice::TState::Silent) return;
    silent = true;
    QCoreApplication::quit();
  });
  QTimer::singleShot(TimeoutMs, &application, &QCoreApplication::quit);
  form.findChild<QAbstractButton*>(QStringLiteral("Bt_igra_da"))->click();
  application.exec();
  const QString shown = TForm1Probe(form).CurrentScreen()->objectName();
  std::printf("voice e2e: after the service stopped: %s shown, voice %s\n", qPrintable(shown),
              silent ? "silent" : "not silent");
  return shown == QLatin1String("GrBx_zagadal_1") && silent ? 0 : 1;
}
