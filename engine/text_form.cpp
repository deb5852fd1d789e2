// text_form.cpp: writing and reading the one-line-per-node text of a node table.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text_form.h"

#include <charconv>
#include <cstdint>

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

std::string_view Trim(std::string_view s) noexcept {
  const auto begin = s.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  return s.substr(begin, s.find_last_not_of(" \t") - begin + 1);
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
               std::string(field.substr(at, std::min<std::size_t>(4, field.size() - at))) +
               "»; можно \\\\, \\| и \\x с двумя шестнадцатеричными цифрами";
      }
      bytes += static_cast<char>(hi * 16 + lo);
      pos += 4;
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
  out.Assign(bytes);
  return std::nullopt;
}

std::optional<std::string> GetInt(std::string_view field, const char* name, std::int32_t& out) {
  const char* end = field.data() + field.size();
  const auto [ptr, ec] = std::from_chars(field.data(), end, out);
  if (field.empty() || ec != std::errc() || ptr != end) {
    return std::string(name) + ": нужно целое число, а не «" + std::string(field) + "»";
  }
  return std::nullopt;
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

TImported ImportText(std::string_view text) {
  TImported result;
  const auto fail = [&](int line, std::string reason) {
    result.Nodes.clear();
    result.Error = TImportError{line, std::move(reason)};
    return result;
  };
  constexpr std::string_view Bom = "\xEF\xBB\xBF";
  if (text.starts_with(Bom)) text.remove_prefix(Bom.size());

  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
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
      return fail(lineNumber, "номер «" + std::string(fields[0]) + "», а ожидался " +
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
  }
  return result;
}
