// code_page.cpp: the upper halves of KOI8-R and CP866 beside Windows-1251's, and how Russian a
// text reads in each.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/code_page.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/cp1251.h"

namespace {

// Unicode code points of the bytes 0x80..0xFF.
constexpr std::array<char32_t, 128> Koi8RTable = {
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524,  // 80
    0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590,  // 88
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248,  // 90
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7,  // 98
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556,  // A0
    0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,  // A8
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565,  // B0
    0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9,  // B8
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,  // C0
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E,  // C8
    0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432,  // D0
    0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,  // D8
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413,  // E0
    0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E,  // E8
    0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412,  // F0
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,  // F8
};

constexpr std::array<char32_t, 128> Cp866Table = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 80
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 88
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 90
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 98
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // A0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // E0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // E8
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,  // F8
};

char32_t CodePoint(unsigned char byte, TCodePage page) {
  if (byte < 0x80) return byte;
  switch (page) {
    case TCodePage::Koi8R: return Koi8RTable[byte - 0x80u];
    case TCodePage::Cp866: return Cp866Table[byte - 0x80u];
    case TCodePage::Windows1251: break;
  }
  return Cp1251CodePoint(byte);
}

// The Russian alphabet: а..я and ё, А..Я and Ё. The other Cyrillic letters of the upper halves
// are a sign of the wrong code page in a Russian text.
bool IsSmall(char32_t cp) noexcept { return (cp >= 0x0430 && cp <= 0x044F) || cp == 0x0451; }
bool IsCapital(char32_t cp) noexcept { return (cp >= 0x0410 && cp <= 0x042F) || cp == 0x0401; }
bool IsLatinSmall(char32_t cp) noexcept { return cp >= 'a' && cp <= 'z'; }
bool IsLatin(char32_t cp) noexcept { return IsLatinSmall(cp) || (cp >= 'A' && cp <= 'Z'); }

// Signs a Russian text holds in its upper half besides letters: quotes, dashes, the number sign,
// the no-break space and the ellipsis.
bool IsTextSign(char32_t cp) noexcept {
  switch (cp) {
    case 0x00A0: case 0x00AB: case 0x00BB: case 0x2013: case 0x2014: case 0x2116:
    case 0x2026: case 0x201C: case 0x201D: case 0x201E: case 0x2018: case 0x2019:
    case 0x00B0:
      return true;
    default:
      return false;
  }
}

}  // namespace

const char* CodePageName(TCodePage page) noexcept {
  switch (page) {
    case TCodePage::Koi8R: return "KOI8-R";
    case TCodePage::Cp866: return "CP866";
    case TCodePage::Windows1251: break;
  }
  return "Windows-1251";
}

bool IsUnassigned(unsigned char byte, TCodePage page) noexcept {
  return page == TCodePage::Windows1251 && byte == 0x98;
}

std::string FromCodePage(std::string_view bytes, TCodePage page) {
  if (page == TCodePage::Windows1251) {
    return DecodeCp1251({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  }
  std::string utf8;
  utf8.reserve(bytes.size() * 2);
  for (const char c : bytes) AppendUtf8(utf8, CodePoint(static_cast<unsigned char>(c), page));
  return utf8;
}

bool TRussianReading::Plausible() const noexcept {
  // A few capitals after small letters happen (an abbreviation, «ДА» after «Кот»); whole words
  // of them, or frames among the letters, are another code page's letters.
  return Letters > 0 && Misplaced * 8 <= Letters && NotLetters * 4 <= Letters;
}

TRussianReading ReadAsRussian(std::string_view bytes, TCodePage page) noexcept {
  TRussianReading reading;
  char32_t before = ' ';
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    const char32_t cp = CodePoint(byte, page);
    const bool russian = IsSmall(cp) || IsCapital(cp);
    if (byte >= 0x80) {
      if (russian) {
        ++reading.Letters;
      } else if (!IsTextSign(cp)) {
        ++reading.NotLetters;
      }
    }
    // A capital after a small letter, or Russian and Latin letters in one word («cafй»).
    if ((IsCapital(cp) && (IsSmall(before) || IsLatinSmall(before))) ||
        (russian && IsLatin(before)) || (IsLatin(cp) && (IsSmall(before) || IsCapital(before)))) {
      ++reading.Misplaced;
    }
    before = cp;
  }
  return reading;
}

TCodePageGuess BestRussianReading(std::string_view bytes) {
  TCodePageGuess guess;
  int best = 0;
  for (const TCodePage page : {TCodePage::Windows1251, TCodePage::Koi8R, TCodePage::Cp866}) {
    if (std::any_of(bytes.begin(), bytes.end(),
                    [page](char c) { return IsUnassigned(static_cast<unsigned char>(c), page); })) {
      continue;
    }
    const TRussianReading reading = ReadAsRussian(bytes, page);
    if (reading.Plausible() && (!guess.Page || reading.Score() > best)) {
      guess.Page = page;
      best = reading.Score();
    }
  }
  return guess;
}
