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

// A text as a person reads it: the control bytes of a damaged record and the unassigned byte
// 0x98 would draw as boxes or nothing at all, so each shows as a middle dot.
std::string ShownText(std::string_view cp1251) {
  std::string text;
  text.reserve(cp1251.size() * 2);
  std::size_t from = 0;
  for (std::size_t i = 0; i <= cp1251.size(); ++i) {
    const bool end = i == cp1251.size();
    const auto byte = end ? 0 : static_cast<unsigned char>(cp1251[i]);
    if (!end && byte >= 0x20 && byte != 0x7F && byte != 0x98) continue;
    text += Utf8(cp1251.substr(from, i - from));
    if (!end) text += "·";
    from = i + 1;
  }
  return text;
}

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

std::string RowText(const TTreeRow& row, TNodeSpan nodes) {
  switch (row.Kind) {
    case TRowKind::StartWord:
      return Utf8(StartWordCp1251);
    case TRowKind::Question:
      return ShownText(nodes[row.Node].Question.View());
    case TRowKind::YesWord:
      return "да → " + ShownText(nodes[row.Node].YesWord.View());
    case TRowKind::NoWord:
      return "нет → " + ShownText(nodes[row.Node].NoWord.View());
    case TRowKind::Again:
      // By its text: a record's number is nothing the parent sees anywhere else.
      return "↻ снова вопрос «" + ShownText(nodes[row.Node].Question.View()) + "»";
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
  std::set<std::string_view> words{StartWordCp1251};
  for (const TTreeRow& row : WalkTree(nodes)) {
    if (row.Kind == TRowKind::Question) {
      figures.MostQuestions = std::max(figures.MostQuestions, (row.Depth + 1) / 2);
    } else if (row.Kind == TRowKind::YesWord || row.Kind == TRowKind::NoWord) {
      const TWordNode& node = nodes[row.Node];
      const std::string_view word =
          row.Kind == TRowKind::YesWord ? node.YesWord.View() : node.NoWord.View();
      if (!word.empty()) words.insert(word);
    }
  }
  figures.Words = static_cast<int>(words.size());
  figures.LongestGame = figures.MostQuestions + 1;
  figures.Unreachable = static_cast<int>(UnreachableNodes(nodes).size());
  for (const TWordNode& n : nodes) {
    figures.Blank += int(IsBlank(n.Question)) + int(IsBlank(n.YesWord)) + int(IsBlank(n.NoWord));
  }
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
  // An empty table has no game to describe beyond its first guess.
  if (figures.Questions == 0) return "Вопросов пока нет: Кубырка назовёт «ёжика» и сдастся.";
  // One word alone is not "разное"; 21 or 31 of them are, in the singular.
  const std::string words = figures.Words == 1 ? "1 слово"
                            : CountText(figures.Words, "разное слово", "разных слова",
                                        "разных слов");
  std::string text = CountText(figures.Questions, "вопрос", "вопроса", "вопросов") + ", " +
                     words +
                     ", самая длинная игра: " +
                     CountText(figures.LongestGame, "догадка", "догадки", "догадок") + ", в ней " +
                     CountText(figures.MostQuestions, "вопрос", "вопроса", "вопросов") + ".";
  if (figures.Unreachable > 0) {
    text += " Недоступных записей: " + std::to_string(figures.Unreachable) + ".";
  }
  if (figures.Blank > 0) {
    text += " Без единой буквы: " +
            CountText(figures.Blank, "вопрос или слово", "вопроса или слова", "вопросов или слов") +
            ", их нужно исправить или забыть.";
  }
  return text;
}

std::string RecordText(TNodeSpan nodes, int node) {
  const TWordNode& n = nodes[node];
  return std::to_string(node) + ": " + ShownText(n.Question.View()) + " | да → " +
         ShownText(n.YesWord.View()) + " | нет → " + ShownText(n.NoWord.View()) + " | дальше " +
         std::to_string(n.YesNext) + " и " +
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

namespace {

// How a reason names a record: by its number in the table, or by its line in a text.
struct TPlaces {
  std::span<const int> Lines;  // empty: by number

  std::string At(int node) const {  // "на запись 3" / "на строку 5"
    return Lines.empty() ? "на запись " + std::to_string(node)
                         : "на строку " + std::to_string(Lines[std::size_t(node)]);
  }
  std::string From(int node) const {  // "ссылка из записи 2" / "строка 4"
    return Lines.empty() ? "ссылка из записи " + std::to_string(node)
                         : "строка " + std::to_string(Lines[std::size_t(node)]);
  }
  std::string Link(bool yes) const {
    return std::string(Lines.empty() ? "ссылка " : "дальше ") + (yes ? "Д А" : "Н Е Т");
  }
};

std::string Reason(const TTreeProblem& p, const TPlaces& places, std::size_t count) {
  constexpr const char* TwoPlaces = ": урок под ней появился бы в двух местах";
  switch (p.Fault) {
    case TTreeFault::Length:
    case TTreeFault::Blank:
      return p.Text;
    case TTreeFault::OutOfRange:
      if (places.Lines.empty()) {
        return places.Link(p.Yes) + " ведёт за пределы таблицы: " + std::to_string(p.Link);
      }
      return places.Link(p.Yes) + ": вопроса с номером " + std::to_string(p.Link) +
             " нет, последний номер " + std::to_string(count - 1);
    case TTreeFault::Loop:
      if (p.Link == p.Node) {
        return places.Link(p.Yes) + " ведёт " +
               (places.Lines.empty() ? "на саму эту запись" : "на эту же строку") +
               ": игра спрашивала бы это без конца";
      }
      return places.Link(p.Yes) + " ведёт назад, " + places.At(p.Link) +
             ": игра спрашивала бы это без конца";
    case TTreeFault::Shared:
      if (p.Other == p.Node) {
        return (places.Lines.empty() ? std::string("ссылки Д А и Н Е Т ведут на одну ")
                                     : std::string("дальше Д А и дальше Н Е Т ведут на одну ")) +
               places.At(p.Link).substr(std::string_view("на ").size()) + TwoPlaces;
      }
      return places.Link(p.Yes) + " ведёт " + places.At(p.Link) + ", а к ней уже ведёт " +
             places.From(p.Other) + TwoPlaces;
    case TTreeFault::Unreachable:
      return places.Lines.empty()
                 ? "до записи не доходит ни один путь"
                 : "до этого вопроса не доходит ни один путь от первого: игра его не задаст";
  }
  return {};
}

// Where a problem stands among those of its record: lengths, then links ДА before НЕТ, then
// the record as a whole.
int Rank(const TTreeProblem& p) noexcept {
  switch (p.Fault) {
    case TTreeFault::Length:
    case TTreeFault::Blank: return 0;
    case TTreeFault::Unreachable: return 3;
    default: return p.Yes ? 1 : 2;
  }
}

}  // namespace

std::vector<TTreeProblem> CheckTree(TNodeSpan nodes) {
  std::vector<TTreeProblem> problems;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const TWordNode& node = nodes[i];
    const int n = static_cast<int>(i);
    const auto length = [&](const char* what, int value, std::size_t max) {
      if (std::size_t(value) > max) {
        problems.push_back({n, TTreeFault::Length, false, 0, -1,
                            std::string(what) + ": длина " + std::to_string(value) + " больше " +
                                std::to_string(max)});
      }
    };
    length("вопрос", node.Question.Length, TQuestionText::MaxLength);
    length("слово Д А", node.YesWord.Length, TWordText::MaxLength);
    length("слово Н Е Т", node.NoWord.Length, TWordText::MaxLength);
    const auto blank = [&](const char* what, const auto& text) {
      if (!IsBlank(text)) return;
      std::string reason = std::string(what) + ": нет ни одной буквы";
      if (text.Length > 0) reason += " («" + ShownText(text.View()) + "»)";
      problems.push_back({n, TTreeFault::Blank, false, 0, -1, reason});
    };
    blank("вопрос", node.Question);
    blank("слово Д А", node.YesWord);
    blank("слово Н Е Т", node.NoWord);
    for (const bool yes : {true, false}) {
      const std::int32_t link = yes ? node.YesNext : node.NoNext;
      if (link != 0 && Target(nodes, n, yes) == 0) {
        problems.push_back({n, TTreeFault::OutOfRange, yes, link, -1, {}});
      }
    }
  }

  // Walked depth first from the root as the game walks it: a link to a record on the path
  // that leads to it goes round; a link to a record finished already is a second way there.
  enum : std::uint8_t { Unseen, OnPath, Done };
  std::vector<std::uint8_t> state(nodes.size(), Unseen);
  std::vector<int> reachedFrom(nodes.size(), -1);
  struct TStep {
    int Node;
    int Branch;  // 0 ДА next, 1 НЕТ next, 2 finished
  };
  std::vector<TStep> path;
  if (!nodes.empty()) {
    path.push_back({0, 0});
    state[0] = OnPath;
  }
  while (!path.empty()) {
    TStep& step = path.back();
    if (step.Branch == 2) {
      state[std::size_t(step.Node)] = Done;
      path.pop_back();
      continue;
    }
    const int n = step.Node;
    const bool yes = step.Branch++ == 0;
    const int next = Target(nodes, n, yes);
    if (next == 0) continue;
    if (state[std::size_t(next)] == OnPath) {
      problems.push_back({n, TTreeFault::Loop, yes, next, -1, {}});
    } else if (state[std::size_t(next)] == Done) {
      problems.push_back({n, TTreeFault::Shared, yes, next, reachedFrom[std::size_t(next)], {}});
    } else {
      reachedFrom[std::size_t(next)] = n;
      state[std::size_t(next)] = OnPath;
      path.push_back({next, 0});  // `step` is not used past this point
    }
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (state[i] == Unseen) problems.push_back({int(i), TTreeFault::Unreachable, false, 0, -1, {}});
  }

  std::stable_sort(problems.begin(), problems.end(),
                   [](const TTreeProblem& a, const TTreeProblem& b) {
                     return a.Node != b.Node ? a.Node < b.Node : Rank(a) < Rank(b);
                   });
  for (TTreeProblem& p : problems) p.Text = Reason(p, {}, nodes.size());
  return problems;
}

std::string ProblemTextForLines(const TTreeProblem& problem, std::span<const int> lines) {
  return Reason(problem, {lines}, lines.size());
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

bool StoresALetter(std::string_view utf8, std::size_t maxLength) {
  const std::string stored = PreviewText(utf8, maxLength).Stored;
  return HoldsALetter(std::span(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size()));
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

namespace {

// The table without the records flagged in `gone`, rewritten compactly in index order, `first`
// (when it is not -1) moved to record 0: links to gone records become 0, the others and Parent
// values that name a kept record are renumbered.
std::vector<TWordNode> Compact(TNodeSpan nodes, const std::vector<bool>& gone, int first = -1) {
  std::vector<int> renumbered(nodes.size(), -1);
  std::vector<TWordNode> kept;
  kept.reserve(nodes.size());
  const auto keep = [&](std::size_t i) {
    renumbered[i] = static_cast<int>(kept.size());
    kept.push_back(nodes[i]);
  };
  if (first >= 0) keep(std::size_t(first));
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (!gone[i] && int(i) != first) keep(i);
  }
  const auto inTable = [&](std::int32_t index) {
    return index >= 1 && std::size_t(index) < nodes.size();
  };
  for (TWordNode& n : kept) {
    for (std::int32_t* link : {&n.YesNext, &n.NoNext}) {
      if (inTable(*link)) *link = gone[*link] ? 0 : renumbered[*link];
    }
    if (inTable(n.Parent) && !gone[n.Parent]) n.Parent = renumbered[n.Parent];
  }
  return kept;
}

}  // namespace

std::vector<TWordNode> Forget(TNodeSpan nodes, int node) {
  return Compact(nodes, ReachedFrom(nodes, node));
}

std::vector<TWordNode> ForgetWord(TNodeSpan nodes, int node, bool yes) {
  if (node < 0 || std::size_t(node) >= nodes.size()) return {nodes.begin(), nodes.end()};
  const int below = Target(nodes, node, yes);
  std::vector<bool> gone =
      below != 0 ? ReachedFrom(nodes, below) : std::vector<bool>(nodes.size(), false);
  gone[std::size_t(node)] = true;
  // In a damaged table the other answer's question may sit below the forgotten word too.
  int other = Target(nodes, node, !yes);
  if (other != 0 && gone[std::size_t(other)]) other = 0;
  const TWordNode& taught = nodes[std::size_t(node)];
  const TWordText& otherWord = yes ? taught.NoWord : taught.YesWord;

  std::vector<TWordNode> edited(nodes.begin(), nodes.end());
  // No link leads to the first question (a link 0 is none).
  for (std::size_t i = 0; i < nodes.size() && node != 0; ++i) {
    if (gone[i]) continue;
    for (const bool branch : {true, false}) {
      if (Target(nodes, int(i), branch) != node) continue;
      (branch ? edited[i].YesNext : edited[i].NoNext) = other;
      (branch ? edited[i].YesWord : edited[i].NoWord) = otherWord;
    }
  }
  int first = -1;
  if (node == 0) {
    // Nothing leads to the first question: what followed the other answer is asked first now,
    // and without it nothing of the tree is left to ask.
    if (other != 0) {
      edited[std::size_t(other)].Parent = taught.Parent;
      first = other;
    } else {
      gone = ReachedFrom(nodes, 0);
    }
  } else if (other != 0) {
    edited[std::size_t(other)].Parent = taught.Parent;
  }
  return Compact(edited, gone, first);
}

namespace {

// The words a table names, in listing order, as RowText shows them.
std::vector<std::string> NamedWords(TNodeSpan nodes) {
  std::vector<std::string> words;
  for (const TTreeRow& row : WalkTree(nodes)) {
    if (row.Kind != TRowKind::YesWord && row.Kind != TRowKind::NoWord) continue;
    const TWordNode& n = nodes[std::size_t(row.Node)];
    words.push_back(ShownText(row.Kind == TRowKind::YesWord ? n.YesWord.View() : n.NoWord.View()));
  }
  return words;
}

}  // namespace

std::vector<std::string> GoneWords(TNodeSpan before, TNodeSpan after) {
  const std::vector<std::string> now = NamedWords(after);
  std::set<std::string> kept(now.begin(), now.end());
  kept.insert(Utf8(StartWordCp1251));
  std::vector<std::string> gone;
  for (std::string& word : NamedWords(before)) {
    if (kept.insert(word).second) gone.push_back(std::move(word));
  }
  return gone;
}
