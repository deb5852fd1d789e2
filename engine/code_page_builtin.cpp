// code_page_builtin.cpp: the code page of a text where uchardet is not built (the Windows build):
// the one of the three in which the text reads best as Russian.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/code_page.h"

TCodePageGuess DetectCodePage(std::string_view bytes) { return BestRussianReading(bytes); }
