// fuzz_text_form.cpp: arbitrary bytes as a text to import, in any encoding or none.
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks that a text taken is a sound tree that every game walks to its end, and that exports
// and imports back to itself and through the store unchanged; and that a text refused gives
// nothing to write and one line of reason.
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/cp1251.h"
#include "engine/guess_game.h"
#include "engine/text_form.h"
#include "engine/tree_tools.h"
#include "tests/engine/test_support.h"
#include "tests/engine/tree_fixture.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool IsUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    bool malformed = false;
    NextCp1251Char(text, pos, &malformed);
    if (malformed) return false;
  }
  return true;
}

// Plays one game, answering by `answer(step)`, rejecting every guess: it must end before any
// question comes twice.
template <typename TAnswer>
void PlayToTheEnd(TGuessGame& game, TAnswer answer) {
  game.NewGame();
  std::bitset<TWordTree::MaxNodes> asked;
  for (int step = 0; game.WrongGuess(); ++step) {
    Check(step < game.Tree().NodeCount());
    game.AskNextQuestion();
    Check(!asked.test(std::size_t(game.CurrentNode())));
    asked.set(std::size_t(game.CurrentNode()));
    game.AnswerQuestion(answer(step));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TImported imported = ImportText(text);
  if (imported.Error) {
    Check(imported.Nodes.empty());
    Check(!imported.Error->Reason.empty() && IsUtf8(imported.Error->Reason));
    Check(imported.Error->Reason.find('\n') == std::string::npos);
    Check(imported.Error->Line >= 0 && std::size_t(imported.Error->Line) <= size + 1);
    return 0;
  }
  const std::vector<TWordNode>& nodes = imported.Nodes;
  Check(nodes.size() <= std::size_t(TWordTree::MaxNodes));
  Check(CheckTree(nodes).empty());

  // Export, then import: the same records, the same text.
  const std::string exported = ExportText(nodes);
  const TImported back = ImportText(exported);
  Check(!back.Error && back.Encoding.empty() && back.Nodes.size() == nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    Check(SignificantBytes(back.Nodes[i]) == SignificantBytes(nodes[i]));
  }
  Check(ExportText(back.Nodes) == exported);

  // Saved as a store and loaded again, the same records; the game plays every branch out.
  TMemoryFiles files;
  files.Files["Voprosy.vpr"] = StoreFromText(TwoNodes);
  TWordTree tree("Voprosy.vpr", files);
  tree.LoadStore();
  tree.ReplaceNodes(nodes);
  TWordTree loaded("Voprosy.vpr", files);
  loaded.LoadStore();
  Check(loaded.NodeCount() == int(nodes.size()));
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    Check(EncodeRecord(loaded.Node(int(i))) == EncodeRecord(nodes[i]));
  }
  TGuessGame game(loaded);
  game.InitGame();
  PlayToTheEnd(game, [](int) { return true; });
  PlayToTheEnd(game, [](int) { return false; });
  PlayToTheEnd(game, [&](int step) { return (data[std::size_t(step) % size] & 1) != 0; });
  return 0;
}
