// voice_bench.cpp: how quickly the host speaks and goes: from the window to its first Speaking,
// from a screen change to Speaking, idle and interrupting, how long closing the window takes
// mid-line, and how long each interlude and screen takes to say, against the interlude's 7.5 s.
// Needs a speech service; voice_bench.sh gives it one of its own.
// Usage: bench_ui_voice [--changes N] [--windows N]
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "ui/fonts.h"
#include "ui/form1_probe.h"
#include "ui/kubyrka_application.h"
#include "ui/main_window.h"
#include "voice/host_voice.h"
#include "voice/spoken_text.h"

namespace {

// Every state the voice reports, with the time it came, since the voice was made.
class TStateLog : public QObject {
public:
  explicit TStateLog(TVoice& voice) {
    FClock.start();
    connect(&voice, &TVoice::StateChanged, this, [this](TVoice::TState state) {
      FStates.push_back({state, Now()});
      if (FLoop) FLoop->quit();
    });
  }
  double Now() const { return double(FClock.nsecsElapsed()) / 1e6; }
  TVoice::TState Current() const {
    return FStates.empty() ? TVoice::TState::Silent : FStates.back().first;
  }
  // The time of the first `wanted` at or after entry `from`, waiting up to `timeoutMs` for it;
  // -1 when none comes.
  double WaitFor(TVoice::TState wanted, std::size_t from, int timeoutMs) {
    const double until = Now() + timeoutMs;
    for (;;) {
      for (std::size_t i = from; i < FStates.size(); ++i)
        if (FStates[i].first == wanted) return FStates[i].second;
      if (Now() >= until) return -1;
      QEventLoop loop;
      FLoop = &loop;
      QTimer::singleShot(int(until - Now()) + 1, &loop, &QEventLoop::quit);
      loop.exec();
      FLoop = nullptr;
    }
  }
  // Waits until the voice has said what it is saying.
  void WaitUntilQuiet() {
    if (Current() == TVoice::TState::Speaking) WaitFor(TVoice::TState::Ready, FStates.size(), 60000);
  }
  std::size_t Size() const { return FStates.size(); }

private:
  QElapsedTimer FClock;
  std::vector<std::pair<TVoice::TState, double>> FStates;
  QEventLoop* FLoop = nullptr;
};

}  // namespace

namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

void Click(TForm1& form, const char* button) {
  form.findChild<QAbstractButton*>(QLatin1String(button))->click();
}

}  // namespace

int main(int argc, char** argv) {
  TKubyrkaApplication application(argc, argv);
  InitFonts();
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  int changes = 20;
  int windows = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--changes") == 0) changes = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--windows") == 0) windows = std::atoi(argv[i + 1]);
  }

  QTemporaryDir folder;
  QDir::setCurrent(folder.path());
  // Windows come and go: the first Speaking after each is shown, and closing each 1 s into its
  // greeting (the window closed and the voice ended, as the program's end has them).
  application.setQuitOnLastWindowClosed(false);
  std::vector<double> firstWords, quits;
  for (int run = 0; run < windows; ++run) {
    auto window = std::make_unique<TForm1>();
    auto spoken = std::make_unique<TProgramVoice>(*window);
    TStateLog runLog(spoken->Speech());
    window->show();
    window->activateWindow();
    const double first = runLog.WaitFor(TVoice::TState::Speaking, 0, 30000);
    if (first < 0) break;
    firstWords.push_back(first);
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    QElapsedTimer closing;
    closing.start();
    window->close();
    spoken.reset();
    window.reset();
    quits.push_back(double(closing.nsecsElapsed()) / 1e6);
  }
  // voice_bench.sh starts with no service: the first window spawns it.
  if (!firstWords.empty()) {
    std::printf("first window to its first Speaking (the service spawned): %.0f ms\n",
                firstWords.front());
    firstWords.erase(firstWords.begin());
  }
  std::printf("window to its first Speaking (the service running): median %.0f ms, max %.0f ms "
              "(%zu)\n",
              Median(firstWords),
              firstWords.empty() ? -1 : *std::max_element(firstWords.begin(), firstWords.end()),
              firstWords.size());
  std::printf("  each:");
  for (const double first : firstWords) std::printf(" %.0f", first);
  std::printf("\n");
  std::printf("closing the window mid-line: median %.1f ms, max %.1f ms (%zu)\n", Median(quits),
              quits.empty() ? -1 : *std::max_element(quits.begin(), quits.end()), quits.size());
  application.setQuitOnLastWindowClosed(true);

  TForm1 form;
  TProgramVoice voice(form);
  TVoice& speech = voice.Speech();
  TStateLog log(speech);
  form.show();
  form.activateWindow();
  const double greeting = log.WaitFor(TVoice::TState::Speaking, 0, 30000);
  if (greeting < 0) {
    std::printf("no speech service answered: nothing to measure\n");
    return 1;
  }
  std::printf("start to the greeting's Speaking: %.0f ms (connecting to the service included)\n",
              greeting);
  log.WaitUntilQuiet();

  // Screen changes round the loop think -> go on -> scared -> think ..., every other one while
  // the last screen is still being said.
  const char* const round[] = {"Bt_zagadal_net", "Bt_zagadyvaj_net", "Bt_igrat_dalshe_da"};
  std::vector<double> idle, interrupting;
  Click(form, "Bt_igra_da");
  log.WaitFor(TVoice::TState::Speaking, log.Size(), 30000);
  for (int change = 0; change < changes; ++change) {
    const bool interrupt = change % 2 == 1;
    if (!interrupt) log.WaitUntilQuiet();
    double shownAt = -1;
    const auto connection =
        QObject::connect(&form, &TForm1::ScreenShown, [&] { shownAt = log.Now(); });
    const std::size_t from = log.Size();
    Click(form, round[change % 3]);
    // The click's handler runs from the event loop; Speaking comes after it.
    double speaking = -1;
    for (std::size_t at = from;; ++at) {
      speaking = log.WaitFor(TVoice::TState::Speaking, at, 30000);
      if (speaking < 0 || (shownAt >= 0 && speaking >= shownAt)) break;
    }
    QObject::disconnect(connection);
    if (speaking < 0 || shownAt < 0) continue;
    (interrupt ? interrupting : idle).push_back(speaking - shownAt);
  }
  log.WaitUntilQuiet();
  std::printf("screen change to Speaking: idle median %.1f ms, max %.1f ms (%zu); "
              "interrupting median %.1f ms, max %.1f ms (%zu)\n",
              Median(idle), idle.empty() ? -1 : *std::max_element(idle.begin(), idle.end()),
              idle.size(), Median(interrupting),
              interrupting.empty() ? -1
                                   : *std::max_element(interrupting.begin(), interrupting.end()),
              interrupting.size());

  // How long each text takes, Speaking to Ready: the words and the silence the service plays
  // after them (about 0.35 s more with SSML than without); when an interlude's words end is
  // tested against espeak-ng itself (tests/dialogue/spoken_length_test.cpp).
  std::vector<std::pair<QString, QWidget*>> shown;
  for (QWidget* panel : TForm1Probe(form).Panels()) shown.emplace_back(panel->objectName(), panel);
  for (QWidget* screen : TForm1Probe(form).Screens()) shown.emplace_back(screen->objectName(), screen);
  double longestPanel = 0;
  for (const auto& [name, widget] : shown) {
    const std::size_t from = log.Size();
    // As the host says it: an interlude within its time.
    speech.SayWithin(Utterance(widget), SpokenTimeLimitMs(widget));
    const double began = log.WaitFor(TVoice::TState::Speaking, from, 30000);
    const double ended = log.WaitFor(TVoice::TState::Ready, from, 60000);
    if (began < 0 || ended < 0) continue;
    const double took = ended - began;
    const bool panel = name.startsWith(QLatin1String("GrBx_K_"));
    if (panel) longestPanel = std::max(longestPanel, took);
    std::printf("%-20s %6.0f ms%s\n", qPrintable(name), took,
                panel && took > TForm1::InterludeMs ? "  longer than the interlude" : "");
  }
  std::printf("longest interlude said in %.0f ms of %d\n", longestPanel, TForm1::InterludeMs);
  return 0;
}
