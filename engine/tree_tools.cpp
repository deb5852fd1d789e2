// tree_tools.cpp: the listing, figures, check, edit and forget on a table of nodes.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tree_tools.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "engine/cp1251.h"
#include "engine/guess_game.h"

namespace {

// The link of `node` on a branch when it leads to a record of the table, else 0: the game
// follows no other link.
int Target(TNodeSpan nodes, int node, bool yes) noexcept {
  // Zero can mean "no link" because the root has index 0 and no link is followed back to it. In a
  // table of 3 records links 1 and 2 are followed, while 0, -1 and 3 all give 0. `node` itself
  // must be a valid index.
  const std::int32_t link = yes ? nodes[node].YesNext : nodes[node].NoNext;
  return link >= 1 && std::size_t(link) < nodes.size() ? link : 0;
}

// The records a path reaches from `from` (itself included), flagged by index.
std::vector<bool> ReachedFrom(TNodeSpan nodes, int from) {
  std::vector<bool> reached(nodes.size(), false);
  if (from < 0 || std::size_t(from) >= nodes.size()) return reached;
  std::vector<int> todo{from};
  // A record is flagged when it is pushed, not when it is popped, so it enters the stack once at
  // most and a loop of links ends.
  reached[from] = true;
  while (!todo.empty()) {
    const int n = todo.back();
    todo.pop_back();
    for (const bool yes : {true, false}) {
      const int next = Target(nodes, n, yes);
      if (next != 0 && !reached[next]) {
        reached[next] = true;
        todo.push_back(next);
      }
    }
  }
  return reached;
}

std::string Utf8(std::string_view cp1251) {
  return DecodeCp1251({reinterpret_cast<const std::uint8_t*>(cp1251.data()), cp1251.size()});
}

}  // namespace

// Lists the tree depth first with a stack of its own, so a long chain of questions does not deepen
// the call stack. The start word is at depth 0, the root question at 1, its answers at 2 and the
// questions behind them at 3. A record met again gets one Again row and is not expanded, which
// ends loops.
std::vector<TTreeRow> WalkTree(TNodeSpan nodes) {
  std::vector<TTreeRow> rows;
  rows.reserve(1 + nodes.size() * 3);
  rows.push_back({0, TRowKind::StartWord, -1});
  if (nodes.empty()) return rows;

  // A stack of things still to list: a row as it is, or a node to visit at a depth. A node is
  // marked when it is listed, so the first path to it in listing order shows it in full.
  struct TTodo {
    bool Visit;
    TTreeRow Row;
  };
  std::vector<bool> listed(nodes.size(), false);
  std::vector<TTodo> todo{{true, {1, TRowKind::Question, 0}}};
  while (!todo.empty()) {
    const TTodo item = todo.back();
    todo.pop_back();
    if (!item.Visit) {
      rows.push_back(item.Row);
      continue;
    }
    const int n = item.Row.Node;
    const int depth = item.Row.Depth;
    if (listed[n]) {
      rows.push_back({depth, TRowKind::Again, n});
      continue;
    }
    listed[n] = true;
    rows.push_back({depth, TRowKind::Question, n});
    // Pushed in reverse: the ДА answer and its question come out first.
    if (const int no = Target(nodes, n, false)) todo.push_back({true, {depth + 2, {}, no}});
    todo.push_back({false, {depth + 1, TRowKind::NoWord, n}});
    // The empty kind is a placeholder: a visit reads only the depth and the node, and picks
    // Question or Again when it is popped.
    if (const int yes = Target(nodes, n, true)) todo.push_back({true, {depth + 2, {}, yes}});
    todo.push_back({false, {depth + 1, TRowKind::YesWord, n}});
  }
  return rows;
}

// The row must come from a walk of the same table, since its node is used as an index unchecked.
// The start row carries -1 and touches no record.
std::string RowText(const TTreeRow& row, TNodeSpan nodes) {
  switch (row.Kind) {
    case TRowKind::StartWord:
      return Utf8(StartWordCp1251);
    case TRowKind::Question:
      return nodes[row.Node].Question.Utf8();
    case TRowKind::YesWord:
      return "Д А → " + nodes[row.Node].YesWord.Utf8();
    case TRowKind::NoWord:
      return "Н Е Т → " + nodes[row.Node].NoWord.Utf8();
    case TRowKind::Again:
      return "↻ снова вопрос " + std::to_string(row.Node) + ": " +
             nodes[row.Node].Question.Utf8();
  }
  return {};
}

std::string ListingText(TNodeSpan nodes) {
  std::string text;
  for (const TTreeRow& row : WalkTree(nodes)) {
    text.append(std::size_t(row.Depth) * 2, ' ');
    text += RowText(row, nodes);
    text += '\n';
  }
  return text;
}

TTreeFigures Figures(TNodeSpan nodes) {
  TTreeFigures figures;
  figures.Questions = static_cast<int>(nodes.size());
  // Words are compared as stored bytes, so a word used in several answers counts once and two
  // spellings count as two. The start word is counted even for an empty table.
  std::set<std::string_view> words{StartWordCp1251};
  for (const TTreeRow& row : WalkTree(nodes)) {
    if (row.Kind == TRowKind::Question) {
      // Questions sit at odd depths, so depths 1, 3 and 5 mean the first, second and third
      // question of a game.
      figures.MostQuestions = std::max(figures.MostQuestions, (row.Depth + 1) / 2);
    } else if (row.Kind == TRowKind::YesWord || row.Kind == TRowKind::NoWord) {
      const TWordNode& node = nodes[row.Node];
      const std::string_view word =
          row.Kind == TRowKind::YesWord ? node.YesWord.View() : node.NoWord.View();
      if (!word.empty()) words.insert(word);
    }
  }
  figures.Words = static_cast<int>(words.size());
  // The start word is guessed before the first question, and each question leads to one more
  // guess: 3 questions make 4 guesses, and an empty table makes 1.
  figures.LongestGame = figures.MostQuestions + 1;
  figures.Unreachable = static_cast<int>(UnreachableNodes(nodes).size());
  return figures;
}

// Picks the Russian plural form by the last digit, except that 11 to 14 take `many`. So 21 takes
// `one`, 22 takes `few`, and 12 and 111 take `many`.
std::string CountText(int n, const char* one, const char* few, const char* many) {
  const int lastTwo = n % 100;
  const int last = n % 10;
  const char* form = many;
  if (lastTwo < 11 || lastTwo > 14) {
    if (last == 1) form = one;
    else if (last >= 2 && last <= 4) form = few;
  }
  return std::to_string(n) + " " + form;
}

std::string FiguresText(const TTreeFigures& figures) {
  std::string text = CountText(figures.Questions, "вопрос", "вопроса", "вопросов") + ", " +
                     CountText(figures.Words, "разное слово", "разных слова", "разных слов") +
                     ", самая длинная игра: " +
                     CountText(figures.LongestGame, "догадка", "догадки", "догадок") + ", в ней " +
                     CountText(figures.MostQuestions, "вопрос", "вопроса", "вопросов") + ".";
  if (figures.Unreachable > 0) {
    text += " Недоступных записей: " + std::to_string(figures.Unreachable) + ".";
  }
  return text;
}

// `node` must be an index of the table; it is not checked here.
std::string RecordText(TNodeSpan nodes, int node) {
  const TWordNode& n = nodes[node];
  return std::to_string(node) + ": " + n.Question.Utf8() + " | Д А → " + n.YesWord.Utf8() +
         " | Н Е Т → " + n.NoWord.Utf8() + " | дальше " + std::to_string(n.YesNext) + " и " +
         std::to_string(n.NoNext);
}

std::vector<int> UnreachableNodes(TNodeSpan nodes) {
  const std::vector<bool> reached = ReachedFrom(nodes, 0);
  std::vector<int> unreachable;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (!reached[i]) unreachable.push_back(static_cast<int>(i));
  }
  return unreachable;
}

// A sound tree has every record reachable from the root and no record with two links into it.
// Together these rule out loops: a loop the root reaches has a record entered from two places, and
// a loop apart from the root is not reached. Only the forward links and the text lengths are
// judged.
std::vector<TTreeProblem> CheckTree(TNodeSpan nodes) {
  std::vector<TTreeProblem> problems;
  std::vector<int> incoming(nodes.size(), 0);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const TWordNode& node = nodes[i];
    const int n = static_cast<int>(i);
    const auto length = [&](const char* what, int value, std::size_t max) {
      if (std::size_t(value) > max) {
        problems.push_back({n, std::string(what) + ": длина " + std::to_string(value) +
                                   " больше " + std::to_string(max)});
      }
    };
    length("вопрос", node.Question.Length, TQuestionText::MaxLength);
    length("слово Д А", node.YesWord.Length, TWordText::MaxLength);
    length("слово Н Е Т", node.NoWord.Length, TWordText::MaxLength);
    for (const bool yes : {true, false}) {
      const std::int32_t link = yes ? node.YesNext : node.NoNext;
      if (link == 0) continue;
      if (Target(nodes, n, yes) == 0) {
        problems.push_back({n, std::string("ссылка ") + (yes ? "Д А" : "Н Е Т") +
                                   " ведёт за пределы таблицы: " + std::to_string(link)});
      } else {
        // Links are counted, not records, so both answers of one question leading to the same
        // record count as 2 places.
        ++incoming[link];
      }
    }
  }
  const std::vector<bool> reached = ReachedFrom(nodes, 0);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const int n = static_cast<int>(i);
    if (incoming[i] > 1) {
      problems.push_back(
          {n, "к записи ведут ссылки из " + std::to_string(incoming[i]) + " мест"});
    }
    if (!reached[i]) problems.push_back({n, "до записи не доходит ни один путь"});
  }
  // The first problem thus belongs to the lowest record at fault, which is the one ImportText
  // reports. Stability keeps a record's own length and link problems ahead of those about how it
  // is reached.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const TTreeProblem& a, const TTreeProblem& b) { return a.Node < b.Node; });
  return problems;
}

std::size_t MaxLength(TTextField field) noexcept {
  return field == TTextField::Question ? TQuestionText::MaxLength : TWordText::MaxLength;
}

// Splits the typed text into marked pieces and builds the bytes that would be stored, one byte per
// character. With a limit of 2, a storable character, an unstorable one and a third give pieces
// Kept, Unstorable and Cut, and Stored holds the first character and '?'.
TEditPreview PreviewText(std::string_view utf8, std::size_t maxLength) {
  TEditPreview preview;
  std::size_t characters = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t begin = pos;
    const auto byte = NextCp1251Char(utf8, pos);
    TPieceMark mark = TPieceMark::Kept;
    // The limit is tested first, so an unstorable character past it counts only as cut.
    if (characters >= maxLength) {
      mark = TPieceMark::Cut;
      ++preview.CutCharacters;
    } else {
      if (!byte) {
        mark = TPieceMark::Unstorable;
        ++preview.UnstorableCharacters;
      }
      preview.Stored += static_cast<char>(byte.value_or('?'));
    }
    ++characters;
    // Neighbours with the same mark share a piece, but each unstorable character gets its own.
    if (preview.Pieces.empty() || preview.Pieces.back().Mark != mark ||
        mark == TPieceMark::Unstorable) {
      preview.Pieces.push_back({{}, mark});
    }
    preview.Pieces.back().Utf8.append(utf8.substr(begin, pos - begin));
  }
  return preview;
}

// Works on a copy and leaves the links alone, so the caller's table is unchanged. An index outside
// the table gives back a plain copy.
std::vector<TWordNode> WithText(TNodeSpan nodes, int node, TTextField field,
                                std::string_view utf8) {
  std::vector<TWordNode> edited(nodes.begin(), nodes.end());
  if (node < 0 || std::size_t(node) >= edited.size()) return edited;
  TWordNode& n = edited[node];
  switch (field) {
    case TTextField::Question:
      n.Question.AssignUtf8(utf8);
      break;
    case TTextField::YesWord:
      n.YesWord.AssignUtf8(utf8);
      break;
    case TTextField::NoWord:
      n.NoWord.AssignUtf8(utf8);
      break;
  }
  return edited;
}

// Describes a record by its contents and the answers that lead to it from the root, so FindPlace
// can look for it in another table where its index may differ.
TNodePlace PlaceOf(TNodeSpan nodes, int node) {
  TNodePlace place;
  if (node < 0 || std::size_t(node) >= nodes.size()) {
    place.Record.Question.Length = 0xff;  // no record has it in a table that is found again
    return place;
  }
  place.Record = nodes[std::size_t(node)];
  // The way each record was first reached in listing order (as WalkTree lists it): -1 for the
  // root, else its parent * 2 + 1 for ДА, + 0 for НЕТ; -2 for a record not reached.
  std::vector<int> via(nodes.size(), -2);
  std::vector<std::pair<int, int>> todo{{0, -1}};
  while (!todo.empty()) {
    const auto [n, from] = todo.back();
    todo.pop_back();
    // Marked when popped, unlike in ReachedFrom: a record pushed from two places keeps the path
    // that comes first in listing order, matching WalkTree.
    if (via[std::size_t(n)] != -2) continue;
    via[std::size_t(n)] = from;
    if (const int no = Target(nodes, n, false)) todo.push_back({no, n * 2});
    if (const int yes = Target(nodes, n, true)) todo.push_back({yes, n * 2 + 1});
  }
  if (via[std::size_t(node)] == -2) return place;
  place.Reachable = true;
  // Climbs from the record to the root, so the answers come out last first and are reversed below.
  // If 0 leads by НЕТ to 2 and 2 by ДА to 5, via[2] is 0 and via[5] is 5. The climb from 5 gives
  // true, then false, and the result is НЕТ, ДА.
  for (int n = node; via[std::size_t(n)] != -1; n = via[std::size_t(n)] / 2) {
    place.Branches.push_back(via[std::size_t(n)] % 2 == 1);
  }
  std::reverse(place.Branches.begin(), place.Branches.end());
  return place;
}

int FindPlace(TNodeSpan nodes, const TNodePlace& place) {
  if (nodes.empty()) return -1;
  if (!place.Reachable) {
    for (const int n : UnreachableNodes(nodes)) {
      // With no path to follow, the whole record has to match; among equal records the lowest
      // index wins.
      if (nodes[std::size_t(n)] == place.Record) return n;
    }
    return -1;
  }
  int n = 0;
  for (const bool yes : place.Branches) {
    n = Target(nodes, n, yes);
    if (n == 0) return -1;
  }
  // Only the question is compared, so the place is still found after its words or links have
  // changed. An empty path means the root.
  return nodes[std::size_t(n)].Question == place.Record.Question ? n : -1;
}

// Uses the same reach as Forget, so it lists exactly the records Forget would remove, in index
// order. An index outside the table gives an empty set.
std::vector<int> ForgetSet(TNodeSpan nodes, int node) {
  const std::vector<bool> gone = ReachedFrom(nodes, node);
  std::vector<int> set;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (gone[i]) set.push_back(static_cast<int>(i));
  }
  return set;
}

// Removes a record with everything reached from it and closes the gaps, keeping the order of the
// rest. All new indexes are settled before any link is rewritten, because a link may lead to a
// later record. With 5 records, if 1 leads to 3 and 1 is forgotten, then 0, 2 and 4 become 0, 1
// and 2.
std::vector<TWordNode> Forget(TNodeSpan nodes, int node) {
  const std::vector<bool> gone = ReachedFrom(nodes, node);
  std::vector<int> renumbered(nodes.size(), -1);
  std::vector<TWordNode> kept;
  kept.reserve(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (!gone[i]) {
      renumbered[i] = static_cast<int>(kept.size());
      kept.push_back(nodes[i]);
    }
  }
  const auto inTable = [&](std::int32_t index) {
    return index >= 1 && std::size_t(index) < nodes.size();
  };
  for (TWordNode& n : kept) {
    for (std::int32_t* link : {&n.YesNext, &n.NoNext}) {
      // A link to a removed record becomes 0, which ends the branch there; links outside the table
      // stay as they are.
      if (inTable(*link)) *link = gone[*link] ? 0 : renumbered[*link];
    }
    // A parent of 0 or -1 is outside the range tested by inTable and keeps its value.
    if (inTable(n.Parent) && !gone[n.Parent]) n.Parent = renumbered[n.Parent];
  }
  return kept;
}
