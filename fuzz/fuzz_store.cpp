// fuzz_store.cpp: arbitrary bytes as the store file, then arbitrary answers, texts and lessons.
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks that nothing leaves the table and that the file always mirrors the tree.
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/guess_game.h"
#include "engine/io_error.h"
#include "tests/engine/test_support.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t storeSize = (data[0] | std::size_t{data[1]} << 8) % (size - 1);
  const TBytes store(data + 2, data + 2 + storeSize);
  std::string_view ops(reinterpret_cast<const char*>(data + 2 + storeSize),
                       size - 2 - storeSize);

  TMemoryFiles files;
  files.Files["Voprosy.vpr"] = store;
  TWordTree tree("Voprosy.vpr", files);
  TGuessGame game(tree);
  game.InitGame();
  Check(tree.NodeCount() == int(std::min<std::size_t>(store.size() / RecordSize, 1001)));

  bool saved = false;
  std::bitset<TWordTree::MaxNodes> answered;  // the questions answered since the game began
  while (!ops.empty()) {
    const auto op = static_cast<unsigned char>(ops.front());
    ops.remove_prefix(1);
    // Texts take the next few bytes as they are: any UTF-8, valid or not.
    const std::size_t n = std::min<std::size_t>(op >> 3, ops.size());
    const std::string_view text = ops.substr(0, n);
    switch (op & 7) {
      case 0: game.NewGame(), answered.reset(); break;
      case 1:
        if (game.WrongGuess()) game.AskNextQuestion();
        break;
      case 2:
      case 3:
        // However the links go round, an answer never leads back to a question of this game.
        if (game.CurrentNode() >= 0) answered.set(std::size_t(game.CurrentNode()));
        game.AnswerQuestion((op & 7) == 2);
        Check(game.NextNode() == 0 || !answered.test(std::size_t(game.NextNode())));
        break;
      case 4: game.SetPlayerWord(text), ops.remove_prefix(n); break;
      case 5: game.SetPlayerQuestion(text), ops.remove_prefix(n); break;
      case 6: game.SetPlayerNoWord(text), ops.remove_prefix(n); break;
      case 7:
        try {
          // A lesson without a letter in each text is refused and leaves the tree as it was.
          const int before = tree.NodeCount();
          const bool learnt = game.CommitLesson();
          Check(tree.NodeCount() == before + (learnt ? 1 : 0));
          saved = saved || learnt;
        } catch (const ETreeFull&) {
          Check(tree.NodeCount() == TWordTree::MaxNodes);
        }
        break;
    }
    Check(game.CurrentNode() >= -1 && game.CurrentNode() < TWordTree::MaxNodes);
    Check(game.NextNode() >= 0 && game.NextNode() < std::max(tree.NodeCount(), 1));
    Check(game.CurrentWord().Size() <= 20 && game.PlayerQuestion().Size() <= 40);
  }

  // The file holds exactly the counted nodes, byte for byte, and loads back the same.
  const TBytes& file = files.Files.at("Voprosy.vpr");
  if (saved) Check(file.size() == std::size_t(tree.NodeCount()) * RecordSize);
  TWordTree again("Voprosy.vpr", files);
  again.LoadStore();
  Check(again.NodeCount() == tree.NodeCount());
  for (int i = 0; i < tree.NodeCount(); ++i) {
    Check(EncodeRecord(again.Node(i)) == EncodeRecord(tree.Node(i)));
  }
  return 0;
}
