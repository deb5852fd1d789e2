// text_form.cpp: writing and reading the one-line-per-node text of a node table.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text_form.h"

#include <charconv>
#include <cstdint>

#include "engine/code_page.h"
#include "engine/cp1251.h"

namespace {

constexpr char Separator = '|';
constexpr const char* HexDigits = "0123456789ABCDEF";

// Bytes written as \xHH: invisible or unassigned. Spaces at either end are escaped as well, since
// fields are trimmed.
bool NeedsHex(std::uint8_t b) noexcept {
  return b < 0x20 || b == 0x7F || b == 0x98 || b == 0xA0 || b == 0xAD;
}

template <std::size_t Max>
void PutText(std::string& line, const TShortString<Max>& text) {
  const auto bytes = text.Bytes();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::uint8_t b = bytes[i];
    const bool edgeSpace = b == ' ' && (i == 0 || i + 1 == bytes.size());
    if (b == '\\' || b == Separator) {
      line += '\\';
      line += static_cast<char>(b);
    } else if (NeedsHex(b) || edgeSpace) {
      line += "\\x";
      line += HexDigits[b >> 4];
      line += HexDigits[b & 0xF];
    } else {
      line += DecodeCp1251({&b, 1});
    }
  }
}

// A no-break space, as a word processor puts it around a bar, in UTF-8.
constexpr std::string_view NoBreakSpace = "\xC2\xA0";

// Without the spaces, tabs and no-break spaces at either end.
std::string_view Trim(std::string_view s) noexcept {
  for (;;) {
    if (s.starts_with(' ') || s.starts_with('\t')) {
      s.remove_prefix(1);
    } else if (s.starts_with(NoBreakSpace)) {
      s.remove_prefix(NoBreakSpace.size());
    } else if (s.ends_with(' ') || s.ends_with('\t')) {
      s.remove_suffix(1);
    } else if (s.ends_with(NoBreakSpace)) {
      s.remove_suffix(NoBreakSpace.size());
    } else {
      return s;
    }
  }
}

// The fields of a line, split at bars that are not escaped, each trimmed.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\') {
      ++i;
    } else if (line[i] == Separator) {
      fields.push_back(Trim(line.substr(start, i - start)));
      start = i + 1;
    }
  }
  fields.push_back(Trim(line.substr(start)));
  return fields;
}

int HexValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A piece of the text as a reason quotes it: a broken UTF-8 sequence as U+FFFD, so that the
// reason is always UTF-8, and a long piece cut after a few characters.
std::string Shown(std::string_view piece) {
  constexpr int MaxShown = 24;
  std::string shown;
  int characters = 0;
  for (std::size_t pos = 0; pos < piece.size(); ++characters) {
    if (characters == MaxShown) return shown + "…";
    const std::size_t begin = pos;
    bool malformed = false;
    NextCp1251Char(piece, pos, &malformed);
    shown += malformed ? std::string_view("\xEF\xBF\xBD") : piece.substr(begin, pos - begin);
  }
  return shown;
}

constexpr const char* FieldNames[] = {"номер",      "вопрос",       "слово Д А", "слово Н Е Т",
                                      "дальше Д А", "дальше Н Е Т", "родитель"};
constexpr std::size_t FieldCount = std::size(FieldNames);

// Reads one text field into `out`; returns the reason when it cannot be stored as it is.
template <std::size_t Max>
std::optional<std::string> GetText(std::string_view field, const char* name,
                                   TShortString<Max>& out) {
  std::string bytes;
  for (std::size_t pos = 0; pos < field.size();) {
    if (field[pos] == '\\') {
      const std::size_t at = pos;
      if (pos + 1 < field.size() && (field[pos + 1] == '\\' || field[pos + 1] == Separator)) {
        bytes += field[pos + 1];
        pos += 2;
        continue;
      }
      const bool hex = pos + 4 <= field.size() && field[pos + 1] == 'x';
      const int hi = hex ? HexValue(field[pos + 2]) : -1;
      const int lo = hex ? HexValue(field[pos + 3]) : -1;
      if (hi < 0 || lo < 0) {
        return std::string(name) + ": непонятная замена «" +
               Shown(field.substr(at, std::min<std::size_t>(4, field.size() - at))) +
               "»; можно \\\\, \\| и \\x с двумя шестнадцатеричными цифрами";
      }
      bytes += static_cast<char>(hi * 16 + lo);
      pos += 4;
      continue;
    }
    // Typed between words, a no-break space is a space; the form writes a stored one as \xA0.
    if (field.substr(pos).starts_with(NoBreakSpace)) {
      bytes += ' ';
      pos += NoBreakSpace.size();
      continue;
    }
    const std::size_t begin = pos;
    bool malformed = false;
    const auto byte = NextCp1251Char(field, pos, &malformed);
    if (malformed) return std::string(name) + ": текст не в кодировке UTF-8";
    if (!byte) {
      return std::string(name) + ": знак «" + std::string(field.substr(begin, pos - begin)) +
             "» нельзя сохранить в файле игры";
    }
    bytes += static_cast<char>(*byte);
  }
  if (bytes.size() > Max) {
    return std::string(name) + ": " + CountText(int(bytes.size()), "знак", "знака", "знаков") +
           ", а можно не больше " + std::to_string(Max);
  }
  if (!HoldsALetter(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))) {
    return std::string(name) + ": нет ни одной буквы";
  }
  out.Assign(bytes);
  return std::nullopt;
}

std::optional<std::string> GetInt(std::string_view field, const char* name, std::int32_t& out) {
  const char* end = field.data() + field.size();
  const auto [ptr, ec] = std::from_chars(field.data(), end, out);
  if (field.empty() || ec != std::errc() || ptr != end) {
    return std::string(name) + ": нужно целое число, а не «" + Shown(field) + "»";
  }
  return std::nullopt;
}

// The text as UTF-8, converted from what it was saved in.
struct TDecoded {
  std::string Utf8;
  std::string Encoding;
  std::optional<TImportError> Error;
};

// UTF-16 after its byte-order mark, to UTF-8; a lone half of a surrogate pair or an odd byte
// at the end is refused with its line.
TDecoded FromUtf16(std::string_view bytes, bool bigEndian) {
  TDecoded decoded;
  decoded.Encoding = "UTF-16";
  decoded.Utf8.reserve(bytes.size());
  int line = 1;
  const auto unit = [&](std::size_t at) -> char32_t {
    const auto b0 = static_cast<unsigned char>(bytes[at]);
    const auto b1 = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? char32_t(b0 << 8 | b1) : char32_t(b1 << 8 | b0);
  };
  const auto fail = [&] {
    decoded.Utf8.clear();
    decoded.Error = TImportError{line, "испорченный знак в кодировке UTF-16; сохраните файл в UTF-8"};
    return decoded;
  };
  std::size_t at = 0;
  for (; at + 2 <= bytes.size(); at += 2) {
    char32_t cp = unit(at);
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (at + 4 > bytes.size()) return fail();
      const char32_t low = unit(at + 2);
      if (low < 0xDC00 || low > 0xDFFF) return fail();
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
      at += 2;
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      return fail();
    }
    if (cp == '\n') ++line;
    AppendUtf8(decoded.Utf8, cp);
  }
  if (at != bytes.size()) return fail();
  return decoded;
}

// Finds what the text was saved in. UTF-8 is the form; a text that is not UTF-8 and has more
// malformed sequences than well-formed ones of two bytes or more was saved in a one-byte code
// page, which the detector names. A UTF-8 text with a few broken characters thus stays UTF-8,
// and its first broken line is named by the field reader. A code page is taken only when the
// text reads as Russian in it: other letters are refused, never imported.
TDecoded Decode(std::string_view text) {
  TDecoded decoded;
  constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
  if (text.starts_with(Utf8Bom)) {
    decoded.Utf8 = text.substr(Utf8Bom.size());
    return decoded;
  }
  if (text.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
      text.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
    decoded.Error = TImportError{0, "файл в кодировке UTF-32; сохраните его в UTF-8"};
    return decoded;
  }
  if (text.starts_with("\xFF\xFE")) return FromUtf16(text.substr(2), false);
  if (text.starts_with("\xFE\xFF")) return FromUtf16(text.substr(2), true);
  // The form writes a NUL byte as \x00; raw ones are the other half of UTF-16's characters.
  if (text.find('\0') != std::string_view::npos) {
    decoded.Error = TImportError{
        0, "файл, похоже, в кодировке UTF-16 без метки порядка байтов; сохраните его в UTF-8"};
    return decoded;
  }

  std::size_t malformed = 0, wellFormed = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t begin = pos;
    bool broken = false;
    NextCp1251Char(text, pos, &broken);
    if (broken) {
      ++malformed;
    } else if (pos - begin > 1) {
      ++wellFormed;
    }
  }
  if (malformed <= wellFormed) {
    decoded.Utf8 = text;
    return decoded;
  }
  constexpr const char* Readable =
      "; Словарик читает UTF-8, UTF-16, Windows-1251, KOI8-R и CP866: сохраните текст в UTF-8";
  TCodePageGuess guess = DetectCodePage(text);
  // A short text, or one of Latin letters but for a word or two, is too little for the
  // detector, which then names a Latin code page or none: the one of the three in which the
  // text reads as Russian is taken. Another Cyrillic code page, named, is refused.
  const bool cyrillic = guess.Other.find("CYRILLIC") != std::string::npos ||
                        guess.Other.starts_with("ISO-8859-5") || guess.Other.starts_with("IBM855") ||
                        guess.Other.starts_with("KOI8");
  if (!guess.Page && !cyrillic) guess = BestRussianReading(text);
  if (!guess.Page) {
    decoded.Error = TImportError{
        0, guess.Other.empty() ? std::string("кодировку текста не узнать") + Readable
                               : "текст, похоже, в кодировке " + guess.Other + Readable};
    return decoded;
  }
  const TCodePage page = *guess.Page;
  // A byte the code page lacks: most likely broken UTF-8, whose line the field reader names.
  for (const char c : text) {
    if (IsUnassigned(static_cast<unsigned char>(c), page)) {
      decoded.Utf8 = text;
      return decoded;
    }
  }
  if (!ReadAsRussian(text, page).Plausible()) {
    decoded.Error = TImportError{0, std::string("в кодировке ") + CodePageName(page) +
                                        " текст не читается по-русски" + Readable};
    return decoded;
  }
  decoded.Encoding = CodePageName(page);
  decoded.Utf8 = FromCodePage(text, page);
  return decoded;
}

}  // namespace

std::string ExportText(TNodeSpan nodes) {
  std::string text(TextFormHeader);
  text.reserve(text.size() + nodes.size() * 96);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const TWordNode& node = nodes[i];
    std::string line = std::to_string(i);
    line += " | ";
    PutText(line, node.Question);
    line += " | ";
    PutText(line, node.YesWord);
    line += " | ";
    PutText(line, node.NoWord);
    line += " | " + std::to_string(node.YesNext) + " | " + std::to_string(node.NoNext) + " | " +
            std::to_string(node.Parent) + "\n";
    text += line;
  }
  return text;
}

TImported ImportText(std::string_view bytes) {
  TImported result;
  const auto fail = [&](int line, std::string reason) {
    result.Nodes.clear();
    result.Error = TImportError{line, std::move(reason)};
    return result;
  };
  TDecoded decoded = Decode(bytes);
  result.Encoding = decoded.Encoding;
  if (decoded.Error) return fail(decoded.Error->Line, decoded.Error->Reason);
  std::string_view text = decoded.Utf8;

  std::vector<int> lines;  // the line of each record
  int lineNumber = 0;
  // An old editor ends the text with Ctrl-Z, the end of a file in DOS.
  while (text.ends_with('\x1A')) text.remove_suffix(1);
  while (!text.empty()) {
    ++lineNumber;
    // A line ends in LF, CR LF or CR alone (an old Mac's or a converter's).
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end != std::string_view::npos && text[end] == '\r' && next < text.size() &&
        text[next] == '\n') {
      ++next;
    }
    text.remove_prefix(next);
    const std::string_view bare = Trim(line);
    if (bare.empty() || bare.front() == '#') continue;

    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() != FieldCount) {
      return fail(lineNumber, "нужно " + std::to_string(FieldCount) + " полей через «|», а их " +
                                  std::to_string(fields.size()));
    }
    const std::size_t expected = result.Nodes.size();
    if (expected >= std::size_t(TWordTree::MaxNodes)) {
      return fail(lineNumber, "больше " + std::to_string(TWordTree::MaxNodes) +
                                  " вопроса в файл игры не входит");
    }
    std::int32_t index = -1;
    if (GetInt(fields[0], FieldNames[0], index) || index != std::int32_t(expected)) {
      return fail(lineNumber, "номер «" + Shown(fields[0]) + "», а ожидался " +
                                  std::to_string(expected));
    }
    TWordNode node;
    std::optional<std::string> reason = GetText(fields[1], FieldNames[1], node.Question);
    if (!reason) reason = GetText(fields[2], FieldNames[2], node.YesWord);
    if (!reason) reason = GetText(fields[3], FieldNames[3], node.NoWord);
    if (!reason) reason = GetInt(fields[4], FieldNames[4], node.YesNext);
    if (!reason) reason = GetInt(fields[5], FieldNames[5], node.NoNext);
    if (!reason) reason = GetInt(fields[6], FieldNames[6], node.Parent);
    if (reason) return fail(lineNumber, *reason);
    result.Nodes.push_back(node);
    lines.push_back(lineNumber);
  }
  const std::vector<TTreeProblem> problems = CheckTree(result.Nodes);
  if (!problems.empty()) {
    const TTreeProblem& first = problems.front();
    return fail(lines[std::size_t(first.Node)], ProblemTextForLines(first, lines));
  }
  return result;
}
