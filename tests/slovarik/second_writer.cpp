// second_writer.cpp: another program on the same store, for the Словарик's tests: learns a
// lesson the game's way, forgets a question as a second Словарик would, or holds the lock.
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Usage:
//   slovarik_second_writer learn STORE PARENT yes|no QUESTION YES-WORD NO-WORD
//   slovarik_second_writer forget STORE QUESTION
//   slovarik_second_writer hold STORE   (prints "held" once it has the lock, holds it until
//                                        standard input ends)
// Exit status 0 when done, 3 when another program holds the lock, 1 on any other failure.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "engine/store_document.h"
#include "engine/store_lock.h"
#include "engine/word_tree.h"
#include "tests/engine/test_support.h"

namespace {

int Learn(const std::string& store, int parent, bool yes, const char* question,
          const char* yesWord, const char* noWord) {
  const TStoreLock lock(store);
  if (!lock.Taken()) return 3;
  TWordTree tree(store);
  tree.SetLockHeld(true);
  tree.LoadStore();
  tree.AppendNode(Cp(question), Cp(yesWord), Cp(noWord), parent, yes);
  return 0;
}

int ForgetQuestion(const std::string& store, const std::string& question) {
  TStoreDocument document(store);
  document.Open();
  if (document.InUseByGame()) return 3;
  const TNodeSpan nodes = document.Nodes();
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    if (nodes[n].Question.Utf8() == question) {
      document.Replace(Forget(nodes, int(n)), false);
      return 0;
    }
  }
  return 1;
}

int Hold(const std::string& store) {
  const TStoreLock lock(store);
  if (!lock.Taken()) return 3;
  std::cout << "held" << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string command = argc > 2 ? argv[1] : "";
    if (command == "learn" && argc == 8) {
      return Learn(argv[2], std::stoi(argv[3]), std::string(argv[4]) == "yes", argv[5], argv[6],
                   argv[7]);
    }
    if (command == "forget" && argc == 4) return ForgetQuestion(argv[2], argv[3]);
    if (command == "hold" && argc == 3) return Hold(argv[2]);
    std::fputs("slovarik_second_writer: see the usage at the top of its source\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "slovarik_second_writer: %s\n", e.what());
  }
  return 1;
}
