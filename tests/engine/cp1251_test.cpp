// cp1251_test.cpp: the Windows-1251 conversion against the system's own, and hostile typed text.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <array>
#include <ostream>
#include <string>

#include "engine/cp1251.h"
#include "engine/word_tree.h"

namespace {

#ifdef _WIN32
// Windows' own code page 1251, an independent witness for ours.
std::string SystemToUtf8(std::uint8_t byte) {
  const char in = static_cast<char>(byte);
  wchar_t wide[4] = {};
  // The flag makes a byte with no mapping fail instead of turning into a default character. The
  // failure comes back as an empty string.
  const int n = MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &in, 1, wide, 4);
  if (n <= 0) return std::string();
  char out[8] = {};
  const int m = WideCharToMultiByte(CP_UTF8, 0, wide, n, out, sizeof out, nullptr, nullptr);
  return std::string(out, static_cast<std::size_t>(m > 0 ? m : 0));
}
#else
// glibc's own CP1251 table, an independent witness for ours.
std::string SystemToUtf8(std::uint8_t byte) {
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inp = in;
  char* outp = out;
  std::size_t inLeft = 1, outLeft = sizeof out;
  const std::size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  // iconv moves outp past what it wrote, so out to outp is exactly the converted text, with no
  // terminator needed.
  return r == static_cast<std::size_t>(-1) ? std::string() : std::string(out, outp);
}
#endif

// Encodes into a buffer of max bytes and trims it to the count EncodeCp1251 returns. One character
// takes one byte, so max is also the limit in characters, however long the UTF-8 is.
std::string Encode(std::string_view utf8, std::size_t max) {
  std::string out(max, '\0');
  out.resize(EncodeCp1251(utf8, {reinterpret_cast<std::uint8_t*>(out.data()), max}));
  return out;
}

TEST(Cp1251, EveryByteDecodesAsTheSystemDoesAndEncodesBack) {
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    const std::array<std::uint8_t, 1> one = {byte};
    const std::string utf8 = DecodeCp1251(one);
    if (byte == 0x98) {  // unassigned in Windows-1251
      EXPECT_EQ(utf8, "\uFFFD");
      // The replacement character has no byte of its own, so this one byte does not come back as
      // itself and skips the comparisons below.
      EXPECT_EQ(Encode(utf8, 1), "?");
      continue;
    }
    EXPECT_EQ(utf8, SystemToUtf8(byte)) << "byte " << b;
    // Room for one byte is enough even where the UTF-8 is longer: "я" is two bytes there and the
    // single byte 0xFF here.
    EXPECT_EQ(Encode(utf8, 1), std::string(1, static_cast<char>(byte))) << "byte " << b;
  }
}

// Max is the room for the output in bytes, and Cp1251 holds the exact bytes expected, so a result
// that is too long fails as well as a wrong one.
struct TEncodeCase {
  const char* Name;
  std::string Utf8;
  std::size_t Max;
  std::string Cp1251;
};

class Cp1251Encode : public testing::TestWithParam<TEncodeCase> {};

// A case prints as its name, in test names and failure messages alike.
void PrintTo(const TEncodeCase& c, std::ostream* out) { *out << c.Name; }

TEST_P(Cp1251Encode, StoresOneByteOrOneQuestionMarkPerCharacter) {
  EXPECT_EQ(Encode(GetParam().Utf8, GetParam().Max), GetParam().Cp1251);
}

// Malformed input is marked by sequence, not always by byte. E2 82 starts a three-byte character
// that "x" breaks off, which gives one mark and keeps the "x". ED A0 80 spells a surrogate and
// gives three marks.
INSTANTIATE_TEST_SUITE_P(
    HostileText, Cp1251Encode,
    testing::Values(
        TEncodeCase{"StartWord", "ёжик", 20, "\xB8\xE6\xE8\xEA"},
        TEncodeCase{"CapitalYoAndLatin", "Ёлка и Cat", 20, "\xA8\xEB\xEA\xE0 \xE8 Cat"},
        TEncodeCase{"PunctuationOfTheUpperHalf", "«—№»", 20, "\xAB\x97\xB9\xBB"},
        TEncodeCase{"EmojiIsOneMark", "кот🐱!", 20, "\xEA\xEE\xF2?!"},
        TEncodeCase{"CjkIsOneMarkEach", "猫と犬", 20, "???"},
        TEncodeCase{"CombiningMarkHasNoForm", "е\u0308ж", 20, "\xE5?\xE6"},
        TEncodeCase{"InvalidLeadByte", "a\xFF" "b", 20, "a?b"},
        TEncodeCase{"LoneContinuationByte", "\x80x", 20, "?x"},
        TEncodeCase{"TruncatedSequenceIsOneMark", "\xE2\x82x", 20, "?x"},
        TEncodeCase{"TruncatedAtTheEnd", "да\xD0", 20, "\xE4\xE0?"},
        TEncodeCase{"EncodedSurrogate", "\xED\xA0\x80", 20, "???"},
        TEncodeCase{"CutToFortyCharactersNotBytes", std::string(110, 'x') + "я", 40,
                    std::string(40, 'x')},
        TEncodeCase{"EmojiAreCutAsCharacters", [] {
                      // Thirty emoji are 120 bytes of UTF-8. The cut falls after 20 characters, so
                      // 20 marks remain.
                      std::string s;
                      for (int i = 0; i < 30; ++i) s += "🐱";
                      return s;
                    }(),
                    20, std::string(20, '?')},
        TEncodeCase{"TenThousandCharacters", [] {
                      std::string s;
                      for (int i = 0; i < 10000; ++i) s += "я";
                      return s;
                    }(),
                    40, std::string(40, '\xFF')},
        TEncodeCase{"Empty", "", 20, ""}),
    [](const auto& c) { return std::string(c.param.Name); });

TEST(Cp1251, ShortStringRoundTripsWhatWindows1251CanHold) {
  TWordText word;
  word.AssignUtf8("Ёжик-№1 «ЇЎ»");
  EXPECT_EQ(word.Utf8(), "Ёжик-№1 «ЇЎ»");
  // The second text is shorter than the first, 4 characters after 12, so this also shows that no
  // tail of the old text survives an assignment.
  word.AssignUtf8("кот🐱");
  EXPECT_EQ(word.Utf8(), "кот?");
}

}  // namespace

// A lesson is a real one only when its text holds a letter: the blanks a child sends by pressing
// OK on an empty box, or after a few spaces, are not.
TEST(Cp1251, HoldsALetterOnlyWhenALetterIsThere) {
  struct Case { const char* Text; bool Letter; };
  const Case cases[] = {
      {"", false},          {"   ", false},        {"\t \u00A0", false}, {"?!", false},
      {"123", false},       {"\u4E2D\u6587", false} /* no Windows-1251 form */,
      {"\xFF\xFE", false} /* malformed */,          {"кот", true},        {"  ёж ", true},
      {"Ё", true},          {"x", true},          {"7 гномов", true},   {"Її", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HoldsALetter(std::string_view(c.Text)), c.Letter) << '"' << c.Text << '"';
    std::array<std::uint8_t, 64> bytes{};
    const auto size = EncodeCp1251(c.Text, bytes);
    EXPECT_EQ(HoldsALetter(std::span<const std::uint8_t>(bytes.data(), size)), c.Letter)
        << '"' << c.Text << "\" in Windows-1251";
  }
}
