// tree_tools.h: looking at a node table as the host walks it, and mending it: the listing, its
// figures, records no path reaches, the soundness check, editing a text and forgetting a lesson
// or a word.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cp1251.h"
#include "engine/word_tree.h"

// The nodes in use, in index order: a link is sound when it is 0 (none) or 1..size-1.
using TNodeSpan = std::span<const TWordNode>;

// One line of the listing. The first guess comes first; each question is followed by its two
// answers, and each answer by the question asked after that word is rejected.
enum class TRowKind {
  StartWord,  // "ёжик", the first guess of every game; Node is -1
  Question,   // the question of Node
  YesWord,    // "да → " and the YesWord of Node
  NoWord,     // "нет → " and the NoWord of Node
  Again,      // a link to Node, whose question is listed already (a damaged file)
};

struct TTreeRow {
  int Depth = 0;
  TRowKind Kind = TRowKind::StartWord;
  int Node = -1;
};

// The listing of the tree from the first guess, depth first, ДА before НЕТ. Every node a path
// reaches is listed once; a second link to it (a loop or a shared record) gives an Again row.
// Links outside the table lead nowhere, as they do in a game.
std::vector<TTreeRow> WalkTree(TNodeSpan nodes);

// The row's text as the listing shows it, UTF-8: "ёжик", the question, "да → кот",
// "нет → ёжик", "↻ снова вопрос «Он мяукает?»". A control byte or the unassigned byte 0x98
// of a damaged record shows as "·".
std::string RowText(const TTreeRow& row, TNodeSpan nodes);

// A Windows-1251 text of a record as UTF-8 to read, as RowText shows it: a control byte or the
// unassigned byte 0x98 as "·".
std::string ShownText(std::string_view cp1251);

// The listing as text: one row per line, two spaces of indent per level.
std::string ListingText(TNodeSpan nodes);

struct TTreeFigures {
  int Questions = 0;     // records in the table
  int Words = 0;         // different words the host may name, the first guess included
  int LongestGame = 0;   // guesses in the longest game, the first guess included
  int MostQuestions = 0; // questions the host asks at most in one game
  int Unreachable = 0;   // records no path reaches
  int Blank = 0;         // questions and words without a letter: lessons to mend or forget
};

TTreeFigures Figures(TNodeSpan nodes);

// The figures in one Russian line: "29 вопросов, 59 разных слов, самая длинная игра: 8 догадок,
// в ней 7 вопросов." and, when there are any, the records no path reaches and the texts
// without a letter; for an empty table
// "Вопросов пока нет: Кубырка назовёт «ёжика» и сдастся."
std::string FiguresText(const TTreeFigures& figures);

// A record shown on its own, for the records no path reaches:
// "7: Оно делает мёд? | да → пчела | нет → комар | дальше 0 и 0", texts shown as RowText shows
// them.
std::string RecordText(TNodeSpan nodes, int node);

// "1 вопрос", "2 вопроса", "5 вопросов": `one`, `few` and `many` are the forms for 1, 2 and 5.
std::string CountText(int n, const char* one, const char* few, const char* many);

// The records no path from the root reaches, in index order.
std::vector<int> UnreachableNodes(TNodeSpan nodes);

// What keeps a table from being a sound tree, the one tree the game walks and learns.
enum class TTreeFault {
  Length,       // a length byte above its field's maximum
  Blank,        // a question or word without a letter: the game would ask or name nothing
  OutOfRange,   // a link to no record of the table
  Loop,         // a link back to a question on the path to it: the game would ask it again
  Shared,       // a link to a record that another link reaches already
  Unreachable,  // no path from the first question leads to the record
};

// A question or word with no letter, which the game would ask or name as nothing; a length
// above its field's maximum is a fault of its own, and its bytes are not read.
template <std::size_t Max>
bool IsBlank(const TShortString<Max>& text) noexcept {
  return text.Length <= Max && !HoldsALetter(text.Bytes());
}

// One fault of a table that the game could not have written itself.
struct TTreeProblem {
  int Node = 0;
  TTreeFault Fault = TTreeFault::Unreachable;
  bool Yes = false;       // the branch of the faulty link
  std::int32_t Link = 0;  // the faulty link as written
  int Other = -1;         // Shared: the record whose link reached Link first
  std::string Text;       // Russian, one line, without the node's number; records by number
};

// Everything that keeps the table from being a sound tree: every link 0 or a record of the
// table, no record reached by two links, no loop, every record reachable from the first, no
// length above its maximum, a letter in every question and word. Empty for a tree the game could have learnt. In index order; a
// record's loops and shared links are found walking as the game does, ДА before НЕТ.
std::vector<TTreeProblem> CheckTree(TNodeSpan nodes);

// The problem's reason with the records named by the lines of a text that hold them
// (`lines[i]` is the 1-based line of record i), as an import tells it.
std::string ProblemTextForLines(const TTreeProblem& problem, std::span<const int> lines);

// The three texts of a node.
enum class TTextField { Question, YesWord, NoWord };
std::size_t MaxLength(TTextField field) noexcept;

// How a typed text will be stored, piece by piece, before anything is saved.
enum class TPieceMark {
  Kept,        // stored as typed
  Unstorable,  // has no Windows-1251 form: stored as '?'
  Cut,         // beyond the field's maximum: dropped
};
struct TTextPiece {
  std::string Utf8;
  TPieceMark Mark = TPieceMark::Kept;
};
struct TEditPreview {
  std::vector<TTextPiece> Pieces;  // the typed text in runs of the same mark; one piece for
                                   // each unstorable character
  std::string Stored;              // the Windows-1251 bytes that will be stored
  int CutCharacters = 0;
  int UnstorableCharacters = 0;
};

// Stores UTF-8 text by the rules of the game: converted to Windows-1251, cut to `maxLength`.
TEditPreview PreviewText(std::string_view utf8, std::size_t maxLength);
// Whether the text keeps a letter once stored as PreviewText stores it: else it is no question
// or word the game could ask or name.
bool StoresALetter(std::string_view utf8, std::size_t maxLength);

// The table with one text of `node` replaced by `utf8`, stored as PreviewText says. The other
// bytes of every record stay as they were.
std::vector<TWordNode> WithText(TNodeSpan nodes, int node, TTextField field,
                                std::string_view utf8);

// Where a record sits, so that it can be found again in the table as it is on disk later
// (renumbered by a forget, grown by a lesson, replaced by another program): the answers that
// lead to it from the root in the listing, and the record as it was. A record no path reaches
// is found by its whole contents.
struct TNodePlace {
  bool Reachable = false;
  std::vector<bool> Branches;  // from the root: true for the ДА answer
  TWordNode Record;
};
// The place of `node`; an index outside the table gives a place found nowhere.
TNodePlace PlaceOf(TNodeSpan nodes, int node);
// The record at `place` whose question is still the one it had, or -1 when it is gone.
int FindPlace(TNodeSpan nodes, const TNodePlace& place);

// The records that go when `node` is forgotten: it and everything a path reaches below it on
// both its branches, in index order.
std::vector<int> ForgetSet(TNodeSpan nodes, int node);

// The table without ForgetSet(node), rewritten compactly in index order: links to forgotten
// records become 0, the others and Parent values that name a kept record are renumbered;
// Parent -1 and 0, links out of range and Parents of no kept record stay as they were.
std::vector<TWordNode> Forget(TNodeSpan nodes, int node);

// The table without the word `node` names on its ДА (`yes`) or НЕТ branch: the question that
// taught it and everything learnt below that word go, and the other answer takes the question's
// place. The link that led to `node` leads on to what followed the other answer, and the word
// named there becomes the other word, so the other answer's words stay. When `node` is the first
// question, the question after the other answer becomes the first (record 0); with none, the
// tree is empty. Records are renumbered as Forget does. An index outside the table changes
// nothing.
std::vector<TWordNode> ForgetWord(TNodeSpan nodes, int node, bool yes);

// The words `before` names that `after` names nowhere, as RowText shows them, each once, in
// listing order: what a parent must be told before agreeing to a change.
std::vector<std::string> GoneWords(TNodeSpan before, TNodeSpan after);
