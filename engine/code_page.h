// code_page.h: the code page of a text that is not UTF-8: which one a detector names, the text
// in its letters, and whether those letters read as Russian.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one-byte code pages a Russian text is saved in: Windows' own, the Unix one and DOS's.
enum class TCodePage { Windows1251, Koi8R, Cp866 };

struct TCodePageGuess {
  std::optional<TCodePage> Page;  // set: one that is read
  std::string Other;              // else the name of the one the detector found, if any
};

// What a text of one-byte characters (not UTF-8, not UTF-16) was saved in, as this build's
// detector tells: uchardet on Linux (code_page_uchardet.cpp), or on a build without it the
// code page in which the text reads best as Russian (code_page_builtin.cpp).
TCodePageGuess DetectCodePage(std::string_view bytes);

// "Windows-1251", "KOI8-R", "CP866".
const char* CodePageName(TCodePage page) noexcept;

// The text in UTF-8, read in `page`; the byte Windows-1251 lacks (98) reads as U+FFFD.
std::string FromCodePage(std::string_view bytes, TCodePage page);

// Whether a byte of the upper half has no character in `page`.
bool IsUnassigned(unsigned char byte, TCodePage page) noexcept;

// How well the text reads as Russian in `page`: its letters of the upper half, less what the
// wrong code page gives: capitals inside a word after a small letter ("пОП ЦЙЧПЕ"), Russian
// and Latin letters in one word ("cafй"), and frames, signs or letters of other alphabets among
// the letters. A text in another code page scores low or below zero.
struct TRussianReading {
  int Letters = 0;      // letters of the Russian alphabet read from the upper half
  int Misplaced = 0;    // capitals right after a small letter, Russian next to Latin
  int NotLetters = 0;   // upper-half bytes that read as frames, signs, other letters or nothing
  bool Plausible() const noexcept;
  int Score() const noexcept { return Letters - 4 * Misplaced - 2 * NotLetters; }
};
TRussianReading ReadAsRussian(std::string_view bytes, TCodePage page) noexcept;

// The code page of the three in which the text reads best as Russian, if it reads so in any:
// the detector of a build without uchardet.
TCodePageGuess BestRussianReading(std::string_view bytes);
