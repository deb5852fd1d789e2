// spoken_text.cpp: what the host says: a screen's lines in reading order, the buttons' words, and
// the voice's own spellings of the game's words.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/spoken_text.h"

#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>

#include "ui/element_table.h"

namespace {

// Checked against espeak-ng's Russian voice (espeak-ng -v ru -x, on the text as speech-dispatcher
// hands it over): each fixed text whose phonemes came out wrong, and the spelling that puts it
// right. espeak-ng 1.51 reads no stress mark (U+0301 changes nothing) and speech-dispatcher's
// module takes no phoneme input, so a word its dictionary stresses wrongly is split by a hyphen
// before the syllable that must carry the stress (the markup keeps the word whole for the
// synthesiser). espeak-ng then stresses the first part too, unless that part joins a neighbour
// which is stressed anyway, as in «всесло-ва». Other voices read these spellings as meant.
constexpr TVoiceSpelling Spellings[] = {
    {"A", "А", "the Latin letter on the guess screen is read as the English letter name"},
    {"F4", "эф четыре", "the key's Latin letter is read as the English letter name"},
    {"ДА", "да", "a word in capitals is spelt out, дэ-а"},
    {"НЕТ", "нет", "a word in capitals is spelt out, эн-е-тэ"},
    {"Что-то", "Чтото", "stressed on -то; it is что́-то"},
    {"что-то", "чтото", "stressed on -то; it is что́-то"},
    {"что ли", "чтоли", "stressed on ли; it is что́ ли"},
    {"очень-то", "оченьто", "-то takes a stress of its own; it is о́чень-то"},
    {"немного", "немно́го", "the ending -ого is read -ово, немнова"},
    {"нашел", "нашёл", "е is read as written, нашэл"},
    {"Луны", "Лу-ны", "read as the plural лу́ны; it is луны́"},
    // Only the plural: "от слова" is the genitive, сло́ва, as read.
    {"разучить слова", "разучить сло-ва", "the plural is read сло́ва; it is слова́"},
    // Joined to «все», the one spelling that leaves слова́ a single stress: «все» keeps its own.
    {"все слова", "всесло-ва", "the plural is read сло́ва; it is слова́"},
    {"слова выучу", "сло-ва выучу", "the plural is read сло́ва; it is слова́"},
    {"ведра", "ве-дра", "read as the plural вёдра; из ведра́ it is"},
    {"из головы", "из голо-вы", "read as the plural голо́вы; из головы́ it is"},
    {"Сихро-фазотрон", "Сихро-фазо-трон", "stressed on фазо́-; it ends on -тро́н"},
};

// speech-dispatcher reads entities in the text as the marks they are made of, so only what XML
// cannot do without is escaped; quotes only inside an attribute.
QString XmlEscaped(const QString& text, bool attribute = false) {
  QString escaped;
  for (const QChar c : text) {
    if (c == QLatin1Char('&')) escaped += QStringLiteral("&amp;");
    else if (c == QLatin1Char('<')) escaped += QStringLiteral("&lt;");
    else if (c == QLatin1Char('>')) escaped += QStringLiteral("&gt;");
    else if (attribute && c == QLatin1Char('"')) escaped += QStringLiteral("&quot;");
    else escaped += c;
  }
  return escaped;
}

bool IsLetter(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('-'); }

// Whether `text` holds `word` at `at` as a whole word: no letter joins it on either side.
bool WholeWordAt(const QString& text, qsizetype at, qsizetype length) {
  return (at == 0 || !IsLetter(text.at(at - 1))) &&
         (at + length == text.size() || !IsLetter(text.at(at + length)));
}

bool EndsAPhrase(const QString& text) {
  static const QString Marks = QStringLiteral(".,!?:;-…");
  return !text.isEmpty() && Marks.contains(text.back());
}

// The window's table marks the labels that show a text of the game.
bool IsChanging(const QLabel* label) {
  const TElementRow* row = RowOf(label);
  return row && (row->Flags & GameText);
}

}  // namespace

const char* const VoiceOnWords = "Я буду говорить.";
const char* const VoiceOffWords = "Я буду молчать. Нажми F4, и я снова заговорю.";

std::span<const TVoiceSpelling> VoiceSpellings() { return Spellings; }

QString ForTheVoice(const QString& text) {
  QString spoken = text;
  for (const TVoiceSpelling& spelling : Spellings) {
    const QString shown = QString::fromUtf8(spelling.Shown);
    const QString replacement = QString::fromUtf8(spelling.Spoken);
    for (qsizetype at = spoken.indexOf(shown); at >= 0; at = spoken.indexOf(shown, at)) {
      if (WholeWordAt(spoken, at, shown.size())) {
        spoken.replace(at, shown.size(), replacement);
        at += replacement.size();
      } else {
        at += shown.size();
      }
    }
  }
  return spoken;
}

std::vector<TSpokenLine> ShownLines(const QWidget* shown) {
  struct TPlaced {
    QPoint At;
    TSpokenLine Line;
  };
  std::vector<TPlaced> placed;
  for (const QLabel* label : shown->findChildren<QLabel*>()) {
    if (!label->isVisibleTo(shown)) continue;
    placed.push_back({label->mapTo(shown, QPoint(0, 0)), {label->text(), IsChanging(label)}});
  }
  std::stable_sort(placed.begin(), placed.end(), [](const TPlaced& a, const TPlaced& b) {
    return a.At.y() != b.At.y() ? a.At.y() < b.At.y() : a.At.x() < b.At.x();
  });
  std::vector<TSpokenLine> lines;
  for (TPlaced& line : placed) lines.push_back(std::move(line.Line));
  return lines;
}

QString Utterance(std::span<const TSpokenLine> lines) {
  QString said;
  bool previousChanging = false;
  for (const TSpokenLine& line : lines) {
    const QString text = line.Text.simplified();
    if (text.isEmpty()) continue;
    if (!said.isEmpty()) {
      if (!EndsAPhrase(said)) {
        if (line.Changing || (previousChanging && !text.front().isUpper())) {
          said += QLatin1Char(',');
        } else if (text.front().isUpper()) {
          said += QLatin1Char('.');
        }
      }
      said += QLatin1Char(' ');
    }
    said += line.Changing ? text : ForTheVoice(text);
    previousChanging = line.Changing;
  }
  return said;
}

QString Utterance(const QWidget* shown) {
  const std::vector<TSpokenLine> lines = ShownLines(shown);
  return Utterance(lines);
}

QString ButtonWord(const QWidget* button) {
  const TElementRow* row = RowOf(button);
  switch (row ? row->Role : TButtonRole::None) {
    case TButtonRole::Yes: return QStringLiteral("да");
    case TButtonRole::No: return QStringLiteral("нет");
    case TButtonRole::Ok: return QStringLiteral("хорошо");
    case TButtonRole::None: break;
  }
  return {};
}

QString SpeechMarkup(const QString& utterance) {
  QString text = utterance;
  // A run of marks counts once, joined to its word: "Привет !!!" -> "Привет!".
  static const QRegularExpression Marks(QStringLiteral("\\s*([!?])[!?]*"));
  text.replace(Marks, QStringLiteral("\\1"));
  static const QRegularExpression Dots(QStringLiteral("\\s*(?:\\.{2,}|…)"));
  text.replace(Dots, QStringLiteral("…"));
  static const QRegularExpression Dash(QStringLiteral("\\s+[-–—](?=\\s|$)"));
  text.replace(Dash, QStringLiteral(","));
  static const QRegularExpression Hyphenated(QStringLiteral("\\w+(?:-\\w+)+"),
                                             QRegularExpression::UseUnicodePropertiesOption);
  static const QString Ends = QStringLiteral(".,!?…;:");
  QString markup = QStringLiteral("<speak>");
  qsizetype from = 0;
  for (auto match = Hyphenated.globalMatch(text); match.hasNext();) {
    const QRegularExpressionMatch word = match.next();
    markup += XmlEscaped(text.mid(from, word.capturedStart() - from));
    markup += QStringLiteral("<sub alias=\"%1\">%2</sub>")
                  .arg(XmlEscaped(word.captured(), true), XmlEscaped(word.captured()));
    from = word.capturedEnd();
    // espeak-ng loses the mark after an alias that begins a clause, and its pause with it.
    const QString said = text.left(word.capturedStart()).trimmed();
    const bool beginsAClause = said.isEmpty() || Ends.contains(said.back());
    if (beginsAClause && from < text.size() && Ends.contains(text.at(from))) {
      markup += XmlEscaped(QString(text.at(from)));
      markup += QStringLiteral("<break strength=\"strong\"/>");
      ++from;
    }
  }
  markup += XmlEscaped(text.mid(from));
  markup += QStringLiteral("</speak>");
  return markup;
}

int SpokenTimeLimitMs(const QWidget* shown) {
  const TElementRow* row = RowOf(shown);
  return row && row->ShownMs > 0 ? row->ShownMs - SpokenMarginMs : 0;
}
