// cp1251.cpp: the upper half of Windows-1251 and a strict UTF-8 reader.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/cp1251.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace {

// Unicode code points of the bytes 0x80..0xBF; 0 marks 0x98, which has none.
// 0xC0..0xFF are the contiguous range U+0410..U+044F (А..я).
constexpr std::array<char32_t, 64> UpperTable = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

constexpr std::uint8_t Unmappable = '?';

std::uint8_t ByteFor(char32_t cp) noexcept {
  if (cp < 0x80) return static_cast<std::uint8_t>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<std::uint8_t>(0xC0 + (cp - 0x0410));
  for (std::size_t i = 0; i < UpperTable.size(); ++i) {
    if (UpperTable[i] == cp && cp != 0) return static_cast<std::uint8_t>(0x80 + i);
  }
  return Unmappable;
}

bool IsContinuation(unsigned char b) noexcept { return (b & 0xC0) == 0x80; }

// Reads one character at `pos` and advances past it. Returns nothing for a malformed
// sequence, having skipped its maximal valid prefix (at least one byte), so that each
// malformed sequence costs exactly one replacement.
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& pos) noexcept {
  const auto lead = static_cast<unsigned char>(s[pos++]);
  if (lead < 0x80) return lead;

  std::size_t need = 0;
  char32_t cp = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the first continuation byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2, cp = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;  // overlong
    if (lead == 0xED) hi = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3, cp = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;  // overlong
    if (lead == 0xF4) hi = 0x8F;  // beyond U+10FFFF
  } else {
    return std::nullopt;
  }

  for (std::size_t i = 0; i < need; ++i) {
    if (pos >= s.size()) return std::nullopt;
    const auto b = static_cast<unsigned char>(s[pos]);
    const bool ok = i == 0 ? (b >= lo && b <= hi) : IsContinuation(b);
    if (!ok) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
    ++pos;
  }
  return cp;
}

}  // namespace

std::optional<std::uint8_t> NextCp1251Char(std::string_view utf8, std::size_t& pos,
                                           bool* malformed) noexcept {
  const auto cp = NextCodePoint(utf8, pos);
  if (malformed) *malformed = !cp;
  if (!cp) return std::nullopt;
  const std::uint8_t byte = ByteFor(*cp);
  if (byte == Unmappable && *cp != Unmappable) return std::nullopt;
  return byte;
}

std::size_t EncodeCp1251(std::string_view utf8, std::span<std::uint8_t> out) {
  std::size_t written = 0;
  std::size_t pos = 0;
  while (pos < utf8.size() && written < out.size()) {
    out[written++] = NextCp1251Char(utf8, pos).value_or(Unmappable);
  }
  return written;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string DecodeCp1251(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) AppendUtf8(out, Cp1251CodePoint(b));
  return out;
}

char32_t Cp1251CodePoint(std::uint8_t byte) noexcept {
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  if (byte < 0x80) return byte;
  const char32_t cp = UpperTable[byte - 0x80];
  return cp == 0 ? 0xFFFD : cp;
}

bool IsCp1251Letter(std::uint8_t byte) noexcept {
  if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte >= 0xC0) return true;
  // The Cyrillic letters of the other Slavic alphabets and Ё/ё, between 0x80 and 0xBF.
  static constexpr std::uint8_t Others[] = {0x80, 0x81, 0x83, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F,
                                            0x90, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xA1, 0xA2,
                                            0xA3, 0xA5, 0xA8, 0xAA, 0xAF, 0xB2, 0xB3, 0xB4,
                                            0xB8, 0xBA, 0xBC, 0xBD, 0xBE, 0xBF};
  return std::find(std::begin(Others), std::end(Others), byte) != std::end(Others);
}

bool HoldsALetter(std::string_view utf8) noexcept {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto byte = NextCp1251Char(utf8, pos);
    if (byte && IsCp1251Letter(*byte)) return true;
  }
  return false;
}

bool HoldsALetter(std::span<const std::uint8_t> cp1251) noexcept {
  return std::any_of(cp1251.begin(), cp1251.end(), IsCp1251Letter);
}
