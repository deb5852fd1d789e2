// command_line.cpp: --print, --export, --import, --check, --help and --version.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "slovarik/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "desktop/session.h"
#include "engine/store_document.h"
#include "engine/text_form.h"
#include "engine/tree_tools.h"

namespace {

// Turns an option and its file names into one action on a store and an exit status. RunCommandLine
// picks the action by the first argument, and Operands checks the number of names before anything
// is opened. Print, Export, Import and Check each build their own TStoreDocument, so they share no
// state. The three that only read a store go through OpenExisting first, while Import parses its
// text before it opens the store. Results go to `out` and complaints to `err`; wrong usage travels
// as TUsageError to the one handler in RunCommandLine.
constexpr const char* HelpText =
    "Словарик Кубырки: посмотреть, исправить и дополнить то, чему научился Кубырка.\n"
    "\n"
    "Запуск:\n"
    "  kubyrka-slovarik [ФАЙЛ]                 окно; без ФАЙЛА открывается файл игры\n"
    "                                          из меню (~/.local/share/kubyrka/Voprosy.vpr)\n"
    "  kubyrka-slovarik --print ФАЙЛ           дерево вопросов, как в окне\n"
    "  kubyrka-slovarik --export ФАЙЛ ТЕКСТ    файл игры в текст (UTF-8)\n"
    "  kubyrka-slovarik --import ТЕКСТ ФАЙЛ    текст в файл игры; старый файл\n"
    "                                          остаётся рядом как ФАЙЛ.bak\n"
    "  kubyrka-slovarik --check ФАЙЛ           проверить, цело ли дерево\n"
    "  kubyrka-slovarik --help                 эта справка\n"
    "  kubyrka-slovarik --version              версия\n"
    "\n"
    "ТЕКСТ «-» означает стандартный вывод или ввод.\n"
    "Код выхода: 0 готово (для --check: дерево цело), 1 --check нашёл неполадки,\n"
    "2 ошибка (ничего не записано).\n";

// Not derived from std::exception, so a handler for that type lets it pass. Text carries no
// program name, because the handler in RunCommandLine puts it in front.
struct TUsageError {
  std::string Text;
};

// Opens a store that must exist, to read it: scripts that name a file expect that very file.
int OpenExisting(TStoreDocument& document, std::ostream& err) {
  document.Open(false);
  if (!document.Existed()) {
    err << document.Path() << ": " << RussianIoText(IoFileNotFound) << ".\n";
    return ExitError;
  }
  return ExitOk;
}

// A store that was read only in part is still printed as far as it goes, with the reason on `err`.
// The status is then ExitError, so a script must look at the status and not at whether a tree came
// out.
int Print(const std::string& store, std::ostream& out, std::ostream& err) {
  TStoreDocument document(store);
  // ExitOk is 0, so the condition holds only for a failure, and that status is passed on
  // unchanged. Export and Check rely on the same value.
  if (const int status = OpenExisting(document, err)) return status;
  if (document.ReadErrorCode() != 0) {
    err << document.Path() << ": " << document.ReadOnlyReason() << "\n";
  }
  out << PrintedTree(document);
  return document.ReadErrorCode() != 0 ? ExitError : ExitOk;
}

int Export(const std::string& store, const std::string& textPath, std::ostream& out,
           std::ostream& err) {
  TStoreDocument document(store);
  if (const int status = OpenExisting(document, err)) return status;
  // Stricter than Print: a text made from half a store would look whole to whoever imports it
  // later, so none is written.
  if (document.ReadErrorCode() != 0) {
    err << document.Path() << ": " << document.ReadOnlyReason() << " Текст не записан.\n";
    return ExitError;
  }
  const std::string text = ExportText(document.Nodes());
  if (textPath == "-") {
    out << text;
    return out ? ExitOk : ExitError;
  }
  // Written beside the target first and renamed over it, so that a failed export leaves no
  // half-written text where a script expects a whole one.
  const std::string temp = textPath + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file << text;
    // Closed before the test, because buffered bytes may reach the disk only now; a full disk can
    // show up here and not at the write above.
    file.close();
    if (!file) {
      std::remove(temp.c_str());
      err << textPath << ": не удалось записать текст.\n";
      return ExitError;
    }
  }
  if (std::rename(temp.c_str(), textPath.c_str()) != 0) {
    // The temporary file is removed on this path as well, so a failed export leaves no .tmp file
    // beside the target.
    std::remove(temp.c_str());
    err << textPath << ": не удалось записать текст.\n";
    return ExitError;
  }
  return ExitOk;
}

int Import(const std::string& textPath, const std::string& store, std::istream& in,
           std::ostream& out, std::ostream& err) {
  std::string text;
  if (textPath == "-") {
    // Stream buffer iterators take every byte as it is, blanks and line ends included, where >>
    // would skip them; the empty braces are the end-of-stream iterator.
    text.assign(std::istreambuf_iterator<char>(in), {});
  } else {
    std::ifstream file(PathFromUtf8(textPath), std::ios::binary);
    if (!file) {
      err << textPath << ": не удалось прочитать текст.\n";
      return ExitError;
    }
    text.assign(std::istreambuf_iterator<char>(file), {});
  }
  const TImported imported = ImportText(text);
  if (imported.Error) {
    err << textPath << ", строка " << imported.Error->Line << ": " << imported.Error->Reason
        << ". Ничего не записано.\n";
    return ExitError;
  }
  TStoreDocument document(store);
  document.Open();
  // Covers Replace only. An exception from Open above goes past this function and past
  // RunCommandLine, which catches nothing but TUsageError.
  try {
    const std::string backup = document.Replace(imported.Nodes, true);
    out << document.Path() << ": записано "
        << CountText(int(imported.Nodes.size()), "вопрос", "вопроса", "вопросов") << ".";
    if (!backup.empty()) out << " Прежний файл сохранён как " << backup << ".";
    out << "\n";
  } catch (const std::exception& e) {
    err << document.Path() << ": " << RussianErrorText(e) << " Ничего не записано.\n";
    return ExitError;
  }
  return ExitOk;
}

// Gathers all the faults before it reports, so one run lists them together. A store read only in
// part counts as a fault and gives ExitUnsound; ExitError is returned here only for a store that
// does not exist.
int Check(const std::string& store, std::ostream& out, std::ostream& err) {
  TStoreDocument document(store);
  if (const int status = OpenExisting(document, err)) return status;
  std::vector<std::string> faults;
  if (document.ReadErrorCode() != 0) {
    faults.push_back("файл прочитан не до конца: " + RussianIoText(document.ReadErrorCode()));
  }
  if (const std::uintmax_t extra = document.ExtraBytes()) {
    // Clamped before the cast, since a count above the range of int would come out wrong:
    // 3000000000 extra bytes are reported as 1073741824.
    const std::string bytes = CountText(int(std::min<std::uintmax_t>(extra, 1u << 30)), "байт",
                                        "байта", "байт");
    // With room left for more records, the extra bytes are a tail too short to form one; with
    // MaxNodes records already read, they lie beyond the last record that counts.
    faults.push_back(document.Nodes().size() < std::size_t(TWordTree::MaxNodes)
                         ? "файл: " + bytes + " в конце не составляют записи; игра их не читает"
                         : "файл: " + bytes + " после 1001-й записи; игра их не читает");
  }
  for (const TTreeProblem& p : CheckTree(document.Nodes())) {
    faults.push_back("запись " + std::to_string(p.Node) + ": " + p.Text);
  }
  if (faults.empty()) {
    out << document.Path() << ": дерево цело, "
        << CountText(int(document.Nodes().size()), "вопрос", "вопроса", "вопросов") << ".\n";
    return ExitOk;
  }
  out << document.Path() << ": "
      << CountText(int(faults.size()), "неполадка", "неполадки", "неполадок") << ":\n";
  for (const std::string& f : faults) out << "  " << f << "\n";
  return ExitUnsound;
}

// The operands an option takes, checked before anything is opened.
std::vector<std::string> Operands(const std::vector<std::string>& args, std::size_t count) {
  // args[0] is the option itself, hence the one more: --export needs three arguments, and both a
  // missing and a surplus name are refused. A count of 0 serves --help and --version, which call
  // this only for the check.
  if (args.size() != count + 1) {
    throw TUsageError{"ключ " + args[0] + " ждёт " +
                      CountText(int(count), "имя файла", "имени файла", "имён файлов") +
                      ". Подробнее: kubyrka-slovarik --help"};
  }
  return {args.begin() + 1, args.end()};
}

}  // namespace

std::string DefaultStorePath() { return InDataFolder(StoreFileName); }

// Looks at every argument, not just the first. With "a.vpr --check" the answer is true, and
// RunCommandLine then refuses "a.vpr" as an unknown option.
bool WantsCommandLine(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a.starts_with("--")) return true;
  }
  return false;
}

std::string PrintedTree(const TStoreDocument& document) {
  const TNodeSpan nodes = document.Nodes();
  std::string text = ListingText(nodes);
  // These records are listed apart so that they are not lost from sight; the heading appears only
  // when there are some.
  const std::vector<int> unreachable = UnreachableNodes(nodes);
  if (!unreachable.empty()) {
    text += "\nЗаписи, до которых не доходит ни один путь:\n";
    for (const int n : unreachable) text += "  " + RecordText(nodes, n) + "\n";
  }
  text += "\n" + FiguresText(Figures(nodes)) + "\n";
  return text;
}

int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  try {
    // Must come before args[0] is read, which would be out of bounds for an empty list.
    if (args.empty()) throw TUsageError{"не указан ключ. Подробнее: kubyrka-slovarik --help"};
    const std::string& option = args[0];
    if (option == "--help" || option == "-h") {
      Operands(args, 0);
      out << HelpText;
      return ExitOk;
    }
    if (option == "--version") {
      Operands(args, 0);
      out << "kubyrka-slovarik " << KUBYRKA_VERSION << "\n";
      return ExitOk;
    }
    // The vector from Operands is a temporary, but it lives until the end of the full expression,
    // so the reference to its first name stays valid throughout the call.
    if (option == "--print") return Print(Operands(args, 1)[0], out, err);
    if (option == "--check") return Check(Operands(args, 1)[0], out, err);
    if (option == "--export") {
      const auto files = Operands(args, 2);
      return Export(files[0], files[1], out, err);
    }
    if (option == "--import") {
      // The order is source first, as in --export: here files[0] is the text and files[1] the
      // store that is replaced.
      const auto files = Operands(args, 2);
      return Import(files[0], files[1], in, out, err);
    }
    throw TUsageError{"неизвестный ключ " + option + ". Подробнее: kubyrka-slovarik --help"};
  } catch (const TUsageError& e) {
    err << "kubyrka-slovarik: " << e.Text << "\n";
    return ExitError;
  }
}
