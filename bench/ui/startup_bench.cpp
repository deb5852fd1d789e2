// startup_bench.cpp: start to the first painted frame, peak memory and idle CPU of the game's
// window, without and with the host's voice, against a bare Qt window with one label, each
// started as a process of its own.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: bench_ui_startup [--runs N] [--idle-seconds S]
// Measures the offscreen platform and xcb, in the X server named by DISPLAY or, without one, in
// an Xvfb of its own on a free display. Prints medians and the ratios window / bare.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "app/game_main.h"
#include "ui/main_window.h"

namespace {

// How long the child runs on after its first frame before it reports its peak memory: long
// enough for everything the window builds after that frame.
constexpr int SettleMs = 500;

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

// Reports the first paint of `window` once the loop has turned after it (the frame is out),
// then, SettleMs later, the peak memory, then idles `idleSeconds` and reports the CPU it took.
class TFirstPaint : public QObject {
public:
  TFirstPaint(QWidget& window, int idleSeconds) : FIdle(idleSeconds) {
    window.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !FPainted) {
      FPainted = true;
      // Posted now, so it runs as soon as this frame has been painted and flushed, before
      // anything else the paint event posts.
      QMetaObject::invokeMethod(this, [this] { Painted(); }, Qt::QueuedConnection);
    }
    return false;
  }

private:
  void Painted() {
    std::printf("painted\n");
    std::fflush(stdout);
    QTimer::singleShot(SettleMs, this, [this] { Settled(); });
  }
  void Settled() {
    std::printf("peak_kb %ld\n", PeakKb());
    std::fflush(stdout);
    if (FIdle == 0) {
      QCoreApplication::quit();
      return;
    }
    const double start = CpuMs();
    QTimer::singleShot(FIdle * 1000, this, [start] {
      std::printf("idle_cpu_ms %.1f\n", CpuMs() - start);
      std::fflush(stdout);
      QCoreApplication::quit();
    });
  }
  int FIdle;
  bool FPainted = false;
};

// Voice: the voice as the program has it, its settings included.
enum TKind { Bare, Game, Voice, KindCount };
const char* const KindNames[] = {"bare", "game", "voice"};

int Child(int argc, char** argv, TKind kind, int idleSeconds) {
  if (kind != Bare) {
    // The program's own start, as main() runs it, with --no-voice for the window alone (the
    // child's own arguments would be refused).
    char noVoice[] = "--no-voice";
    char* arguments[] = {argv[0], kind == Game ? noVoice : nullptr, nullptr};
    std::unique_ptr<TFirstPaint> watch;
    return GameMain(kind == Game ? 2 : 1, arguments, [&](TForm1& form) {
      watch = std::make_unique<TFirstPaint>(form, idleSeconds);
    });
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

TRun RunChild(const QString& self, const QProcessEnvironment& env, TKind kind, int idleSeconds,
              const QString& folder) {
  QProcess child;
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
    if (run.StartMs == 0 && out.contains("painted\n")) run.StartMs = double(clock.nsecsElapsed()) / 1e6;
    if (child.state() == QProcess::NotRunning && !child.bytesAvailable()) break;
  }
  child.waitForFinished(-1);
  for (const QByteArray& line : out.split('\n')) {
    if (line.startsWith("peak_kb ")) run.PeakKb = line.mid(8).toLong();
    if (line.startsWith("idle_cpu_ms ")) run.IdleCpuMs = line.mid(12).toDouble();
  }
  if (run.StartMs == 0 || run.PeakKb == 0)
    std::fprintf(stderr, "a %s child did not report: %s\n", KindNames[kind], out.constData());
  return run;
}

// A program just written by the linker sits in the page cache in the large blocks the writes
// made, and the kernel maps a whole block around a page a start touches: every start would
// count megabytes of its embedded pictures that an installed program, read from the disk,
// never maps. Dropped once, the file comes back as the system reads it for a player.
void ForgetHowTheFileWasWritten(const QString& path) {
  const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  if (file < 0) return;
  ::fdatasync(file);  // pages not yet on the disk stay in the cache
  ::posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
  ::close(file);
}

// The value below which `share` of the values lie (nearest rank).
double Quantile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

double Median(const std::vector<double>& values) { return Quantile(values, 0.5); }

// An Xvfb of our own on the first display that has neither a lock file nor a socket.
class TOwnXServer {
public:
  bool Start() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return false;
    for (int number = 90; number <= 160; ++number) {
      if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
          QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        continue;
      FServer.start(xvfb, {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"),
                           QStringLiteral("0"), QStringLiteral("1024x768x24"),
                           QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                           // As in a desktop session, where other clients keep the server up:
                           // without it each child's exit would reset the server.
                           QStringLiteral("-noreset")});
      FServer.waitForStarted();
      for (int wait = 0; wait < 100 && FServer.state() == QProcess::Running; ++wait) {
        if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
          FDisplay = QStringLiteral(":%1").arg(number);
          return true;
        }
        QThread::msleep(50);
      }
      FServer.kill();
      FServer.waitForFinished();
    }
    return false;
  }
  ~TOwnXServer() {
    if (FServer.state() == QProcess::NotRunning) return;
    FServer.terminate();
    if (!FServer.waitForFinished(3000)) FServer.kill();
    FServer.waitForFinished();
  }
  QString Display() const { return FDisplay; }

private:
  QProcess FServer;
  QString FDisplay;
};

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
  ForgetHowTheFileWasWritten(self);
  QTemporaryDir folder;  // the game's store goes here, not into the current folder
  // Settings of their own, which draw the window at scale 1, as large as the bare one: the
  // automatic scale would pick a larger one for the screen of the X server.
  QTemporaryDir config;
  QDir(config.path()).mkpath(QStringLiteral("kubyrka"));
  QFile settings(QDir(config.path()).filePath(QStringLiteral("kubyrka/kubyrka.conf")));
  if (!settings.open(QIODevice::WriteOnly) || settings.write("[window]\nscale=1\n") < 0)
    std::fprintf(stderr, "cannot write %s\n", qPrintable(settings.fileName()));
  settings.close();

  TOwnXServer ownServer;
  QString display = qEnvironmentVariable("DISPLAY");
  if (display.isEmpty() && ownServer.Start()) display = ownServer.Display();
  if (display.isEmpty()) std::printf("xcb: no X server and no Xvfb; offscreen only\n");

  QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
  base.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
  for (const char* variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                               "QT_SCALE_FACTOR_ROUNDING_POLICY"})
    base.remove(QLatin1String(variable));
  QStringList platforms = {QStringLiteral("offscreen")};
  if (!display.isEmpty()) platforms << QStringLiteral("xcb");

  for (const QString& platform : platforms) {
    QProcessEnvironment env = base;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (platform == QLatin1String("xcb")) env.insert(QStringLiteral("DISPLAY"), display);
    std::vector<double> start[KindCount];
    std::vector<double> peak[KindCount];
    // Not counted: the first start of each reads the program and its libraries from the disk.
    for (int kind = Bare; kind < KindCount; ++kind)
      RunChild(self, env, TKind(kind), 0, folder.path());
    for (int run = 0; run < runs; ++run) {
      // Each run begins with another kind, so that none is always the one that follows a
      // pause or a particular other start.
      for (int step = 0; step < KindCount; ++step) {
        const int kind = (run + step) % KindCount;
        const TRun result = RunChild(self, env, TKind(kind), 0, folder.path());
        start[kind].push_back(result.StartMs);
        peak[kind].push_back(double(result.PeakKb));
      }
    }
    const double bareStart = Median(start[Bare]), barePeak = Median(peak[Bare]);
    for (TKind kind : {Game, Voice}) {
      const char* what = kind == Game ? "window" : "with voice";
      const double kindStart = Median(start[kind]), kindPeak = Median(peak[kind]);
      // On a shared machine the same start takes one of two quite different times, and the
      // machine's state drifts over a minute. The ratio of the runs' medians is the figure;
      // the median of each run's own ratio (its starts are seconds apart) and the ratio of
      // the fastest quarters show how much of it is the machine.
      std::vector<double> paired;
      for (int run = 0; run < runs; ++run) paired.push_back(start[kind][run] / start[Bare][run]);
      std::printf("%-9s start to first frame: %s %.1f ms, bare %.1f ms, ratio %.2f; per run "
                  "%.2f, fastest quarter %.2f (%d runs)\n",
                  qPrintable(platform), what, kindStart, bareStart, kindStart / bareStart,
                  Median(paired), Quantile(start[kind], 0.25) / Quantile(start[Bare], 0.25),
                  runs);
      std::printf("%-9s peak memory:          %s %.0f KiB, bare %.0f KiB, +%.1f MiB\n",
                  qPrintable(platform), what, kindPeak, barePeak, (kindPeak - barePeak) / 1024);
    }
    if (idleSeconds > 0) {
      const TRun bare = RunChild(self, env, Bare, idleSeconds, folder.path());
      const TRun game = RunChild(self, env, Game, idleSeconds, folder.path());
      std::printf("%-9s idle CPU over %d s:    window %.1f ms, bare %.1f ms, ratio %.2f\n",
                  qPrintable(platform), idleSeconds, game.IdleCpuMs, bare.IdleCpuMs,
                  bare.IdleCpuMs > 0 ? game.IdleCpuMs / bare.IdleCpuMs : 0.0);
    }
    std::fflush(stdout);
  }
  return 0;
}
