// text_form.h: the node table as plain UTF-8 text, one node per line, to read, diff and share.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tree_tools.h"

// The header lines ExportText writes first; import skips them as it skips every comment.
inline constexpr std::string_view TextFormHeader =
    "# Словарик Кубырки: один вопрос на строку.\n"
    "# номер | вопрос | слово Д А | слово Н Е Т | дальше Д А | дальше Н Е Т | родитель\n";

// Every record as a line "0 | Он мяукает? | кот | ёжик | 1 | 0 | -1", in index order, after
// TextFormHeader. Texts are written as their characters up to their length; a backslash, a bar,
// control bytes, the unassigned byte 98, no-break space, soft hyphen and a space at either end
// of a text are written as \\, \| and \xHH, so that every significant byte comes back.
std::string ExportText(TNodeSpan nodes);

struct TImportError {
  int Line = 0;        // 1-based line of the text; 0 when the fault is the whole text's
  std::string Reason;  // Russian, one line
};

struct TImported {
  std::vector<TWordNode> Nodes;
  std::optional<TImportError> Error;  // set: the text is refused and Nodes is empty
  // What the text was converted from: "UTF-16", "Windows-1251", "KOI8-R" or "CP866"; empty
  // for UTF-8.
  std::string Encoding;
};

// Reads text written by ExportText or by hand: blank lines and lines starting with '#' are
// skipped, a byte-order mark, lines ended by LF, CR LF or CR alone and a trailing Ctrl-Z are
// allowed, a no-break space is read as a space (and trimmed at a field's ends), numbers must run
// 0, 1, 2, ... The first line that is malformed stops the import with its number and the reason:
// a wrong count of fields, a wrong number, a text without a letter, longer than its field or
// with a character the store cannot hold, a malformed escape or UTF-8, a number that is no
// 32-bit integer, more than 1001 records.
// The nodes must then form a sound tree (CheckTree): otherwise the line of the first record at
// fault is given with its reason, so that what is imported is a tree the game walks to its end.
// A text saved as UTF-16 with its byte-order mark (Notepad's «Юникод») or in a one-byte Russian
// code page (Windows-1251, KOI8-R, CP866: as DetectCodePage names it, and only when it reads as
// Russian there) is converted first; UTF-32, another code page and a text that reads as Russian
// in none is refused with the reason.
TImported ImportText(std::string_view text);
