// startup_bench.cpp: start to the first painted frame, peak memory and idle CPU of the game's
// window, without and with the host's voice, against a bare Qt window with one label, each
// started as a process of its own.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: bench_ui_startup [--runs N] [--idle-seconds S]
// Measures the offscreen platform always, and xcb too when DISPLAY is set (e.g. under
// xvfb-run -a). Prints medians and the ratios window / bare.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "ui/fonts.h"
#include "ui/host_voice.h"
#include "ui/kubyrka_application.h"
#include "ui/main_window.h"

namespace {

double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const long long micros = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                           usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
  return static_cast<double>(micros) / 1e3;
}

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Reports the first paint of `window` once it is flushed, then idles `idleSeconds` (0: quits).
class TFirstPaint : public QObject {
public:
  TFirstPaint(QWidget& window, int idleSeconds) : Window(window), Idle(idleSeconds) {
    window.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !Painted) {
      Painted = true;
      QTimer::singleShot(0, this, [this] { Report(); });
    }
    return false;
  }

private:
  void Report() {
    std::printf("painted %ld\n", PeakKb());
    std::fflush(stdout);
    if (Idle == 0) {
      QCoreApplication::quit();
      return;
    }
    const double start = CpuMs();
    QTimer::singleShot(Idle * 1000, this, [start] {
      std::printf("idle_cpu_ms %.1f\n", CpuMs() - start);
      std::fflush(stdout);
      QCoreApplication::quit();
    });
  }
  QWidget& Window;
  int Idle;
  bool Painted = false;
};

enum TKind { Bare, Game, Voice };  // the voice as the program has it, its settings included

int Child(int argc, char** argv, TKind kind, int idleSeconds) {
  if (kind != Bare) {
    TKubyrkaApplication application(argc, argv);
    InitFonts();
    TForm1 Form1;
    std::unique_ptr<TProgramVoice> voice;
    if (kind == Voice) voice = std::make_unique<TProgramVoice>(Form1);
    TFirstPaint watch(Form1, idleSeconds);
    Form1.show();
    Form1.activateWindow();
    return application.exec();
  }
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("Кубырка"));
  label.resize(479, 391);
  TFirstPaint watch(label, idleSeconds);
  label.show();
  label.activateWindow();
  return application.exec();
}

struct TRun {
  double StartMs = 0;
  long PeakKb = 0;
  double IdleCpuMs = -1;
};

const char* const KindNames[] = {"bare", "game", "voice"};

TRun RunChild(const QString& self, const QString& platform, TKind kind, int idleSeconds,
              const QString& folder) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
  child.setProcessEnvironment(env);
  child.setWorkingDirectory(folder);
  QElapsedTimer clock;
  clock.start();
  child.start(self, {QStringLiteral("--child"), QString::fromLatin1(KindNames[kind]),
                     QString::number(idleSeconds)});
  TRun run;
  QByteArray out;
  while (child.state() != QProcess::NotRunning || child.bytesAvailable()) {
    child.waitForReadyRead(100);
    out += child.readAll();
    if (run.StartMs == 0 && out.contains("painted ")) {
      run.StartMs = double(clock.nsecsElapsed()) / 1e6;
    }
    if (child.state() == QProcess::NotRunning && !child.bytesAvailable()) break;
  }
  child.waitForFinished(-1);
  for (const QByteArray& line : out.split('\n')) {
    if (line.startsWith("painted ")) run.PeakKb = line.mid(8).toLong();
    if (line.startsWith("idle_cpu_ms ")) run.IdleCpuMs = line.mid(12).toDouble();
  }
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--child") == 0)
    for (int kind = Bare; kind <= Voice; ++kind)
      if (std::strcmp(argv[2], KindNames[kind]) == 0)
        return Child(argc, argv, TKind(kind), std::atoi(argv[3]));

  int runs = 15;
  int idleSeconds = 60;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--idle-seconds") == 0) idleSeconds = std::atoi(argv[i + 1]);
  }
  QCoreApplication application(argc, argv);
  const QString self = QCoreApplication::applicationFilePath();
  QTemporaryDir folder;  // the game's store goes here, not into the current folder
  QStringList platforms = {QStringLiteral("offscreen")};
  if (!qEnvironmentVariableIsEmpty("DISPLAY")) platforms << QStringLiteral("xcb");

  for (const QString& platform : platforms) {
    std::vector<double> start[3];
    std::vector<double> peak[3];
    for (int run = 0; run < runs; ++run) {
      for (int kind = Bare; kind <= Voice; ++kind) {
        const TRun result = RunChild(self, platform, TKind(kind), 0, folder.path());
        start[kind].push_back(result.StartMs);
        peak[kind].push_back(double(result.PeakKb));
      }
    }
    const double bareStart = Median(start[Bare]), barePeak = Median(peak[Bare]);
    for (TKind kind : {Game, Voice}) {
      const char* what = kind == Game ? "window" : "with voice";
      const double kindStart = Median(start[kind]), kindPeak = Median(peak[kind]);
      std::printf("%-9s start to first frame: %s %.1f ms, bare %.1f ms, ratio %.2f (%d runs)\n",
                  qPrintable(platform), what, kindStart, bareStart, kindStart / bareStart, runs);
      std::printf("%-9s peak memory:          %s %.0f KiB, bare %.0f KiB, ratio %.2f\n",
                  qPrintable(platform), what, kindPeak, barePeak, kindPeak / barePeak);
    }
    if (idleSeconds > 0) {
      const TRun bare = RunChild(self, platform, Bare, idleSeconds, folder.path());
      const TRun game = RunChild(self, platform, Game, idleSeconds, folder.path());
      std::printf("%-9s idle CPU over %d s:    window %.1f ms, bare %.1f ms, ratio %.2f\n",
                  qPrintable(platform), idleSeconds, game.IdleCpuMs, bare.IdleCpuMs,
                  bare.IdleCpuMs > 0 ? game.IdleCpuMs / bare.IdleCpuMs : 0.0);
    }
    std::fflush(stdout);
  }
  return 0;
}
