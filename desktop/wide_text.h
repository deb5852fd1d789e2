// wide_text.h: Windows' UTF-16 text to and from the UTF-8 the game and the engine's files use.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Windows only. What Windows hands over (the command line, the environment, a folder's name)
// is UTF-16; everything past the program's edge is UTF-8, so that a profile such as
// C:\Users\Маша works on any ANSI code page. Text that is not valid UTF-16 or UTF-8 comes out
// with the replacement character where the faulty units were.
std::string Utf8FromWide(std::wstring_view wide);
std::wstring WideFromUtf8(std::string_view text);
