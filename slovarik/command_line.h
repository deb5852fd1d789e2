// command_line.h: the Словарик without a window, for teachers' scripts: print, export, import and
// check a store. Standard C++ only, so that it runs where there is no display.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <iosfwd>
#include <string>
#include <vector>

// The store the game uses when it is started from the menu: $XDG_DATA_HOME/kubyrka/Voprosy.vpr,
// ~/.local/share/kubyrka/Voprosy.vpr when XDG_DATA_HOME is not set or not absolute; on Windows
// %APPDATA%\Kubyrka\Voprosy.vpr, where its installer puts them.
std::string DefaultStorePath();

// True when `args` (without the program's name) ask for work without a window: any argument
// that starts with '-' ("-h", "--check", also a mistyped option, which is then refused rather
// than opened as a file).
bool WantsCommandLine(const std::vector<std::string>& args);

// Exit statuses: 0 done (for --check: a sound tree), 1 --check found faults, 2 an error (in
// Russian on `err`; nothing was written).
enum TExitStatus : int { ExitOk = 0, ExitUnsound = 1, ExitError = 2 };

// Runs one of --print STORE, --export STORE TEXT, --import TEXT STORE [--empty-ok],
// --check STORE, -h or --help, --version. TEXT "-" is standard output or input (`out`, `in`);
// any other argument that starts with '-' and is no option is refused. An import refuses a text
// that is no sound tree, and one without questions unless --empty-ok is given.
int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

// The Russian text of any exception that reaches the program's entry, ending in a full stop.
std::string RussianExceptionText(std::exception_ptr error);

// The listing of the window: the tree as the host walks it, the records no path reaches, and
// the figures, as UTF-8 text.
std::string PrintedTree(const class TStoreDocument& document);

// What keeps a store read by `document` from being a sound tree the game walks, one Russian
// line each ("запись 3: вопрос: нет ни одной буквы"): a read stopped part-way, bytes the game
// does not read, and every fault CheckTree finds. Empty for a sound store.
std::vector<std::string> StoreFaults(const class TStoreDocument& document);

// The report of --check, as the window shows it too: "<store>: дерево цело, 5 вопросов." or
// "<store>: 2 неполадки:" and the faults, one a line, indented.
std::string CheckReport(const class TStoreDocument& document);
// The same for the faults StoreFaults(document) has found already.
std::string CheckReport(const class TStoreDocument& document,
                        const std::vector<std::string>& faults);
