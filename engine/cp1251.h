// cp1251.h: conversion between UTF-8 and the Windows-1251 bytes the store file holds.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Converts UTF-8 to Windows-1251, one byte per character, stopping when `out` is full.
// A character with no Windows-1251 form, and every malformed UTF-8 sequence, becomes one '?'.
// Returns the number of bytes written. Allocates nothing.
std::size_t EncodeCp1251(std::string_view utf8, std::span<std::uint8_t> out);

// Reads the one character of UTF-8 text that starts at `pos`, as EncodeCp1251 counts characters
// (a malformed sequence is one character), and moves `pos` past it. Returns its Windows-1251
// byte, or nothing when it has none and would be stored as '?'; `malformed`, when given, tells
// whether that was a malformed sequence rather than a character outside Windows-1251.
// Requires pos < utf8.size().
std::optional<std::uint8_t> NextCp1251Char(std::string_view utf8, std::size_t& pos,
                                           bool* malformed = nullptr) noexcept;

// Appends the code point `cp` (at most U+10FFFF, no surrogate) as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// Converts Windows-1251 bytes to UTF-8. The one unassigned byte, 0x98, reads as U+FFFD.
std::string DecodeCp1251(std::span<const std::uint8_t> bytes);

// The code point of one Windows-1251 byte; the unassigned 0x98 gives U+FFFD.
char32_t Cp1251CodePoint(std::uint8_t byte) noexcept;

// Whether a Windows-1251 byte is a letter (Latin, Russian or another Cyrillic one).
bool IsCp1251Letter(std::uint8_t byte) noexcept;

// Whether the text holds at least one letter the store can keep: a word, a question or a НЕТ
// word of spaces, punctuation or digits only is no lesson. Reads UTF-8 as EncodeCp1251 does.
bool HoldsALetter(std::string_view utf8) noexcept;
// The same for bytes already in Windows-1251, as a record holds them.
bool HoldsALetter(std::span<const std::uint8_t> cp1251) noexcept;
