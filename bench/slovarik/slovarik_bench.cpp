// slovarik_bench.cpp: a full 1001-question store opened and shown, expanded, to the first
// painted frame (goal: under 100 ms), a search on it (goal: within one frame, 16.7 ms), and a
// forget or an edit on it with its backup, save and the listing shown anew (goal: under 50 ms).
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: bench_slovarik [benchmark options]; offscreen unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdlib>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/store_document.h"
#include "slovarik/slovarik_window.h"

namespace {

// A full table shaped as the game would grow it: node k hangs from (k-1)/2, odd ones on ДА;
// or a single chain, the deepest listing there is.
std::vector<TWordNode> FullTable(bool chain) {
  std::vector<TWordNode> nodes(TWordTree::MaxNodes);
  for (int k = 0; k < TWordTree::MaxNodes; ++k) {
    nodes[k].Question.AssignUtf8("Это вопрос номер " + std::to_string(k) + ", он длинный?");
    nodes[k].YesWord.AssignUtf8("слово-да " + std::to_string(k));
    nodes[k].NoWord.AssignUtf8("слово-нет " + std::to_string(k));
    if (k == 0) {
      nodes[k].Parent = -1;
      continue;
    }
    const int parent = chain ? k - 1 : (k - 1) / 2;
    nodes[k].Parent = parent;
    (chain || k % 2 == 0 ? nodes[parent].NoNext : nodes[parent].YesNext) = k;
  }
  return nodes;
}

QString FullStore(QTemporaryDir& dir, bool chain) {
  const QString path = QDir(dir.path()).filePath(chain ? QStringLiteral("chain.vpr")
                                                       : QStringLiteral("tree.vpr"));
  TStoreDocument document(path.toStdString());
  document.Open();
  document.Replace(FullTable(chain), false);
  return path;
}

// Counts paints of any widget: the first frame, or the frame that shows a search's answer
// (the listing, or only the search box when nothing is found).
class TPaintCounter : public QObject {
public:
  // Counts the paints of `widget`, or of every widget when it is null.
  explicit TPaintCounter(QObject* widget = qApp) : FWatched(widget) { widget->installEventFilter(this); }
  ~TPaintCounter() override { FWatched->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
  int Paints = 0;

private:
  QObject* FWatched;
};

void WaitForPaint(const TPaintCounter& counter, int before) {
  while (counter.Paints == before) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void OpenAndShow(benchmark::State& state, bool chain) {
  QTemporaryDir dir;
  const QString store = FullStore(dir, chain);
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    auto window = std::make_unique<TSlovarikWindow>(store);
    TPaintCounter painted(window->Tree()->viewport());  // painted in the same frame as the rest
    window->show();
    WaitForPaint(painted, 0);
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
  }
}

void BM_OpenAndShowFullTree(benchmark::State& state) { OpenAndShow(state, false); }
void BM_OpenAndShowFullChain(benchmark::State& state) { OpenAndShow(state, true); }

void SearchIn(benchmark::State& state, bool chain) {
  QTemporaryDir dir;
  TSlovarikWindow window(FullStore(dir, chain));
  TPaintCounter painted;
  window.show();
  WaitForPaint(painted, 0);
  // Each search lands far from the last one, so the view scrolls and paints anew.
  const QStringList words{QStringLiteral("слово-нет 1000"), QStringLiteral("номер 3,"),
                          QStringLiteral("слово-да 777"), QStringLiteral("ничего такого")};
  int i = 0;
  for (auto _ : state) {
    const int before = painted.Paints;
    QElapsedTimer timer;
    timer.start();
    window.SearchBox()->setText(words[i++ % words.size()]);
    WaitForPaint(painted, before);
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
  }
}

void BM_SearchFullTree(benchmark::State& state) { SearchIn(state, false); }
void BM_SearchFullChain(benchmark::State& state) { SearchIn(state, true); }

// Answers every box with yes, and every editor with the other of two words.
class TYesPrompts final : public TSlovarikPrompts {
public:
  bool Confirm(QWidget*, const QString&, const QString&, const QString&) override { return true; }
  std::optional<QString> EditText(QWidget*, const QString&, const QString& text,
                                  std::size_t) override {
    return text == QStringLiteral("слово-да") ? QStringLiteral("другое-да")
                                              : QStringLiteral("слово-да");
  }
  void ShowError(QWidget*, const QString& text) override {
    qFatal("%s", qPrintable(text));  // a refused write would time nothing
  }
};

// Forgets one question of the full table: the last lesson (one record goes) or the question
// in the middle with everything below it. The table is full again before each forget.
void ForgetIn(benchmark::State& state, bool chain, int node) {
  QTemporaryDir dir;
  const QString store = FullStore(dir, chain);
  TYesPrompts prompts;
  TSlovarikWindow window(store, &prompts);
  window.show();
  const QString question = QStringLiteral("Это вопрос номер %1, он длинный?").arg(node);
  for (auto _ : state) {
    {
      TStoreDocument full(store.toStdString());
      full.Open();
      full.Replace(FullTable(chain), false);
    }
    window.Reload();
    window.Search(question);  // selects its row
    QElapsedTimer timer;
    timer.start();
    window.ForgetCurrent();
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    if (window.Document().Nodes().size() == std::size_t(TWordTree::MaxNodes)) {
      state.SkipWithError("nothing was forgotten");
    }
  }
}

void BM_ForgetLastLessonOfFullTree(benchmark::State& state) { ForgetIn(state, false, 1000); }
void BM_ForgetHalfOfFullChain(benchmark::State& state) { ForgetIn(state, true, 500); }

// Edits one word of the full table back and forth; the table stays full.
void EditIn(benchmark::State& state, bool chain) {
  QTemporaryDir dir;
  TYesPrompts prompts;
  TSlovarikWindow window(FullStore(dir, chain), &prompts);
  window.show();
  window.Search(QStringLiteral("слово-да 1000"));
  window.EditCurrent();  // now "слово-да", which the editor turns into the other word and back
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    window.EditCurrent();
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
  }
}

void BM_EditWordOfFullTree(benchmark::State& state) { EditIn(state, false); }
void BM_EditWordOfFullChain(benchmark::State& state) { EditIn(state, true); }

BENCHMARK(BM_ForgetLastLessonOfFullTree)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ForgetHalfOfFullChain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_EditWordOfFullTree)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_EditWordOfFullChain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_OpenAndShowFullTree)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenAndShowFullChain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SearchFullTree)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_SearchFullChain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
