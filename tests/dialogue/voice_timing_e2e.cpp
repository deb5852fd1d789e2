// voice_timing_e2e.cpp: the voice against the real speech-dispatcher, heard on the sound server's
// monitor: the first word after the window (the service spawned, then already running), the game
// quitting at once at 0.2 s and 2 s after its start, silence soon after SIGTERM mid-line, another
// program's speech (a screen reader's message, a text at the default priority) not cut by the
// game's lines, cues or stops, and the voice back after the service was killed and came
// back. Run by voice_e2e_test.sh after voice_e2e.
// Usage: voice_timing_e2e PATH_TO_KUBYRKA. Exit 0 when every check holds; 1 otherwise.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <signal.h>

#include "ui/fonts.h"
#include "ui/kubyrka_application.h"
#include "ui/main_window.h"
#include "voice/host_voice.h"

namespace {

constexpr int Loud = 1000;  // of 32767: well above the null sink's silence, which is 0
constexpr int Rate = 16000;
constexpr int BlockSamples = Rate / 100;  // 10 ms

// The bounds the voice promises, with room for a machine shared with other builds.
constexpr double FirstWordSpawnedMs = 1500;
constexpr double FirstWordRunningMs = 500;
constexpr double SilentAfterSignalMs = 200;
constexpr double QuitMs = 100;
constexpr double QuitRoomMs = 400;  // a loaded machine's own share of starting and ending a process

QElapsedTimer Clock;
double Now() { return double(Clock.nsecsElapsed()) / 1e6; }

int Failures = 0;
void Check(bool ok, const char* what, double value = -1) {
  std::printf("voice timing: %s %s", ok ? "ok  " : "FAIL", what);
  if (value >= 0) std::printf(" (%.0f ms)", value);
  std::printf("\n");
  std::fflush(stdout);
  if (!ok) ++Failures;
}

void Wait(double ms) {
  QEventLoop loop;
  QTimer::singleShot(int(ms), &loop, &QEventLoop::quit);
  loop.exec();
}

// Waits until `done` holds or `ms` have passed; whether it holds.
bool WaitFor(const std::function<bool()>& done, double ms) {
  const double until = Now() + ms;
  while (!done() && Now() < until) Wait(5);
  return done();
}

// The sound server's monitor, recorded from the start: for each 10 ms, its loudest sample and
// when it was played, as near as the recording's arrival tells.
class TRecording : public QObject {
public:
  bool Start() {
    const QString monitor =
        qEnvironmentVariable("KUBYRKA_MONITOR", QStringLiteral("kubyrka_null.monitor"));
    FParec.start(QStringLiteral("parec"),
                 {QStringLiteral("-d"), monitor, QStringLiteral("--raw"),
                  QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(Rate),
                  QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10")});
    connect(&FParec, &QProcess::readyReadStandardOutput, this, &TRecording::Read);
    return FParec.waitForStarted();
  }
  ~TRecording() override {
    FParec.terminate();
    FParec.waitForFinished(2000);
  }

  // The time of the first loud block at or after `fromMs`; -1 when none.
  double FirstLoud(double fromMs) const {
    for (const auto& [at, peak] : FBlocks)
      if (at >= fromMs && peak > Loud) return at;
    return -1;
  }
  // The time of the last loud block before `untilMs`; -1 when none.
  double LastLoud(double fromMs, double untilMs) const {
    double last = -1;
    for (const auto& [at, peak] : FBlocks)
      if (at >= fromMs && at < untilMs && peak > Loud) last = at;
    return last;
  }

private:
  void Read() {
    FPending += FParec.readAllStandardOutput();
    const double arrived = Now();
    const qsizetype blocks = FPending.size() / (2 * BlockSamples);
    const auto* samples = reinterpret_cast<const qint16*>(FPending.constData());
    for (qsizetype block = 0; block < blocks; ++block) {
      int peak = 0;
      for (int i = 0; i < BlockSamples; ++i)
        peak = std::max(peak, std::abs(int(samples[block * BlockSamples + i])));
      FBlocks.emplace_back(arrived - double(blocks - block) * 10.0, peak);
    }
    FPending.remove(0, blocks * 2 * BlockSamples);
  }

  QProcess FParec;
  QByteArray FPending;
  std::vector<std::pair<double, int>> FBlocks;
};

pid_t ServicePid() {
  QFile file(qEnvironmentVariable("XDG_RUNTIME_DIR") +
             QStringLiteral("/speech-dispatcher/pid/speech-dispatcher.pid"));
  return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
}

// A window of the game with the program's own voice, in a folder of its own.
struct TGame {
  QTemporaryDir Folder;
  std::unique_ptr<TForm1> Form;
  std::unique_ptr<TProgramVoice> Voice;
  double ShownAt = -1;

  void Start() {
    QDir::setCurrent(Folder.path());
    Form = std::make_unique<TForm1>();
    Voice = std::make_unique<TProgramVoice>(*Form);
    ShownAt = Now();
    Form->show();
    Form->activateWindow();
  }
  // Closes the window and ends the voice, as the program's end does; how long that took.
  double Close() {
    const double from = Now();
    Form->close();
    Voice.reset();
    Form.reset();
    return Now() - from;
  }
};

// Runs the real program for `afterMs`, then sends it SIGTERM: how long until it was gone, and
// the time of the signal.
std::pair<double, double> TerminateAfter(const QString& program, double afterMs) {
  QTemporaryDir folder;
  QProcess game;
  game.setWorkingDirectory(folder.path());
  game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  game.start(program, {});
  if (!game.waitForStarted()) return {-1, -1};
  Wait(afterMs);
  const double signalled = Now();
  kill(pid_t(game.processId()), SIGTERM);
  if (!game.waitForFinished(10000)) {
    game.kill();
    game.waitForFinished();
    return {-1, signalled};
  }
  return {Now() - signalled, signalled};
}

// How long another program's `spd-say -w` takes to say `text`, while `meanwhile` runs a moment
// after it began.
double SpdSay(const QStringList& options, const QString& text,
              const std::function<void()>& meanwhile = {}) {
  QProcess say;
  say.start(QStringLiteral("spd-say"), options + QStringList{QStringLiteral("-w"), text});
  const double from = Now();
  if (!say.waitForStarted()) return -1;
  if (meanwhile) {
    Wait(700);
    meanwhile();
  }
  while (say.state() != QProcess::NotRunning) Wait(5);
  return Now() - from;
}

}  // namespace

int main(int argc, char** argv) {
  TKubyrkaApplication application(argc, argv);
  // The windows come and go; the waits between run event loops of their own.
  application.setQuitOnLastWindowClosed(false);
  InitFonts();
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Clock.start();
  if (argc < 2) {
    std::fprintf(stderr, "usage: voice_timing_e2e PATH_TO_KUBYRKA\n");
    return 1;
  }
  const QString program = QString::fromLocal8Bit(argv[1]);
  TRecording recording;
  if (!recording.Start()) {
    std::fprintf(stderr, "voice timing: parec did not start\n");
    return 1;
  }
  Wait(300);
  // The first word is timed with the service spawned by the game: one left by an earlier run
  // under this test's runtime folder goes first.
  if (const pid_t left = ServicePid(); left > 0 && kill(left, SIGTERM) == 0) {
    WaitFor([&] { return kill(left, 0) != 0; }, 5000);
  }

  {  // The first word, the service spawned by the game.
    TGame game;
    game.Start();
    WaitFor([&] { return recording.FirstLoud(game.ShownAt) >= 0; }, 10000);
    const double first = recording.FirstLoud(game.ShownAt);
    Check(first >= 0 && first - game.ShownAt <= FirstWordSpawnedMs,
          "the first word after the window, the service spawned", first - game.ShownAt);
    Wait(1000);
    const double closedAt = Now();
    const double closing = game.Close();
    Check(closing <= QuitMs, "closing mid-line ends the window and its voice at once", closing);
    Wait(SilentAfterSignalMs + 500);
    const double lastSound = recording.LastLoud(closedAt, Now());
    Check(lastSound < closedAt + SilentAfterSignalMs, "silent soon after the close",
          lastSound < 0 ? 0 : lastSound - closedAt);
  }
  {  // The first word, the service running (and settled: a service just spawned spends its
     // first seconds listing its modules' voices, and answers late meanwhile).
    Wait(2000);
    TGame game;
    game.Start();
    WaitFor([&] { return recording.FirstLoud(game.ShownAt) >= 0; }, 10000);
    const double first = recording.FirstLoud(game.ShownAt);
    Check(first >= 0 && first - game.ShownAt <= FirstWordRunningMs,
          "the first word after the window, the service running", first - game.ShownAt);
    Wait(3000);  // the greeting is over
    // Another program speaks, as a screen reader does (message) and as spd-say does (text); the
    // game starts a line (F2 says the screen again) and stops it (the help).
    const QString text = QStringLiteral("Раз два три четыре пять шесть семь восемь девять десять");
    const QStringList message = {QStringLiteral("-P"), QStringLiteral("message")};
    const double alone = SpdSay(message, text);
    const double besideTheGame = SpdSay(message, text, [&] {
      game.Voice->Speech().Say(QStringLiteral("Привет! Я Кубырка."));
      Wait(300);
      game.Voice->Speech().Stop();
    });
    Check(alone > 1000 && besideTheGame >= alone - 200,
          "another program's message is not cut by the game's line or its stop", besideTheGame);
    const double textAlone = SpdSay({}, text);
    const double textBeside = SpdSay({}, text, [&] { game.Voice->Speech().Stop(); });
    Check(textAlone > 1000 && textBeside >= textAlone - 200,
          "another program's text is not cut by the game's stop", textBeside);
    // The default priority, as spd-say and most programs speak: the host's cue beside it.
    const double textBesideCue = SpdSay({}, text, [&] {
      game.Voice->Speech().Say(QStringLiteral("да?"));
      Wait(300);
    });
    Check(textAlone > 1000 && textBesideCue >= textAlone - 200,
          "another program's text is not cut by the game's line or cue", textBesideCue);
    game.Close();
  }
  {  // The real program, ended by SIGTERM: at once whatever it is doing, and silent.
    const auto [early, earlyAt] = TerminateAfter(program, 200);
    Check(early >= 0 && early <= QuitMs + QuitRoomMs, "SIGTERM 0.2 s after the start ends the game",
          early);
    Wait(500);
    const double start = Now();
    const auto [mid, midAt] = TerminateAfter(program, 2000);
    Check(recording.FirstLoud(start) >= 0 && recording.FirstLoud(start) < midAt,
          "the game was speaking when SIGTERM came");
    Check(mid >= 0 && mid <= QuitMs + QuitRoomMs, "SIGTERM 2 s after the start ends the game", mid);
    Wait(SilentAfterSignalMs + 500);
    const double lastSound = recording.LastLoud(midAt, Now());
    Check(lastSound < midAt + SilentAfterSignalMs, "silent soon after SIGTERM mid-line",
          lastSound < 0 ? 0 : lastSound - midAt);
  }
  {  // The service killed, and back: the voice follows it.
    TGame game;
    game.Start();
    bool silent = false;
    QObject::connect(&game.Voice->Speech(), &TVoice::StateChanged, [&](TVoice::TState state) {
      silent = silent || state == TVoice::TState::Silent;
    });
    WaitFor([&] { return recording.FirstLoud(game.ShownAt) >= 0; }, 10000);
    const pid_t service = ServicePid();
    Check(service > 0 && kill(service, SIGKILL) == 0, "the service killed");
    WaitFor([&] { return kill(service, 0) != 0; }, 5000);
    Check(WaitFor([&] { return silent; }, 2000), "the voice falls silent with the service gone");
    Wait(1500);  // the pause before connecting again
    const double asked = Now();
    game.Form->findChild<QAbstractButton*>(QStringLiteral("Bt_igra_da"))->click();
    WaitFor([&] { return recording.FirstLoud(asked) >= 0; }, 10000);
    Check(recording.FirstLoud(asked) >= 0, "the next screen is heard, the service spawned again",
          recording.FirstLoud(asked) - asked);
    game.Close();
  }
  const pid_t service = ServicePid();
  if (service > 0) kill(service, SIGTERM);
  std::printf("voice timing: %d checks failed\n", Failures);
  return Failures == 0 ? 0 : 1;
}
