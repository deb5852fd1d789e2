// command_line.cpp: --print, --export, --import, --check, --help and --version.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "slovarik/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <ios>
#include <iostream>
#include <iterator>
#include <new>
#include <sstream>

#include "desktop/session.h"
#include "engine/store_document.h"
#include "engine/text_file.h"
#include "engine/text_form.h"
#include "engine/tree_tools.h"

namespace {

constexpr const char* HelpText =
    "Словарик Кубырки: посмотреть, исправить и дополнить то, чему научился Кубырка.\n"
    "\n"
    "Запуск:\n"
    "  kubyrka-slovarik [ФАЙЛ]                 окно; без ФАЙЛА открывается файл игры\n"
    "                                          из меню (~/.local/share/kubyrka/Voprosy.vpr)\n"
    "  kubyrka-slovarik --print ФАЙЛ           дерево вопросов, как в окне\n"
    "  kubyrka-slovarik --export ФАЙЛ ТЕКСТ    файл игры в текст (UTF-8)\n"
    "  kubyrka-slovarik --import ТЕКСТ ФАЙЛ    текст в файл игры; текст без вопросов\n"
    "                                          опустошил бы файл, и это делается\n"
    "                                          только с --empty-ok\n"
    "  kubyrka-slovarik --check ФАЙЛ           проверить, цело ли дерево\n"
    "  kubyrka-slovarik --picture ФАЙЛ КАРТИНКА  дерево картинкой: .pdf (листы A4),\n"
    "                                          .png или .svg (один плакат)\n"
    "  kubyrka-slovarik -h, --help             эта справка\n"
    "  kubyrka-slovarik --version              версия\n"
    "\n"
    "ТЕКСТ «-» означает стандартный вывод или ввод. Текст не пишется поверх файла\n"
    "Кубырки, папки или устройства.\n"
    "\n"
    "Копии: перед каждым изменением (импорт здесь; в окне ещё «Забыть», «Изменить»,\n"
    "первые слова, «Начать заново» и «Вернуть копию») прежний файл копируется рядом\n"
    "как ФАЙЛ.ГГГГ-ММ-ДД-ЧЧММСС.bak (с -2, -3… для копий одной секунды). Хранятся\n"
    "10 последних копий, более старые удаляются. Вернуть копию можно в окне:\n"
    "Файл → «Вернуть копию…».\n"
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
  if (document.ReadErrorCode() != 0) {
    err << document.Path() << ": " << document.ReadOnlyReason() << " Текст не записан.\n";
    return ExitError;
  }
  // Most often the two names swapped: a text given where the store should be.
  if (document.NotAStore()) {
    err << document.Path() << ": это не файл Кубырки, а, похоже, текст; текст не записан. "
                              "Сначала указывается файл Кубырки, потом текст.\n";
    return ExitError;
  }
  const std::string text = ExportText(document.Nodes());
  if (textPath == "-") {
    out << text;
    // A full disk or a closed output shows only when the buffer is flushed.
    out.flush();
    if (!out) {
      err << "kubyrka-slovarik: стандартный вывод не принял текст; текст не записан.\n";
      return ExitError;
    }
    return ExitOk;
  }
  try {
    WriteTextFile(textPath, text, document.Path());
  } catch (const std::exception& e) {
    err << textPath << ": " << e.what() << "\n";
    return ExitError;
  }
  return ExitOk;
}

// Standard input, by its name too: scripts write either.
bool IsStandardInput(const std::string& textPath) {
  return textPath == "-" || textPath == "/dev/stdin";
}

int Import(const std::string& textPath, const std::string& store, bool emptyOk, std::istream& in,
           std::ostream& out, std::ostream& err) {
  const TTextFile file = IsStandardInput(textPath) ? ReadTextStream(in) : ReadTextFile(textPath);
  if (!file.Error.empty()) {
    err << textPath << ": " << file.Error << ". Ничего не записано.\n";
    return ExitError;
  }
  const TImported imported = ImportText(file.Bytes);
  if (imported.Error) {
    err << textPath;
    if (imported.Error->Line > 0) err << ", строка " << imported.Error->Line;
    err << ": " << imported.Error->Reason << ". Ничего не записано.\n";
    return ExitError;
  }
  if (imported.Nodes.empty() && !emptyOk) {
    err << textPath << ": в тексте нет ни одного вопроса, и Кубырка забыл бы всё. Если так и "
                       "нужно, добавьте --empty-ok. Ничего не записано.\n";
    return ExitError;
  }
  TStoreDocument document(store);
  document.Open();
  try {
    const std::string backup = document.Replace(imported.Nodes, true);
    out << document.Path() << ": записано "
        << CountText(int(imported.Nodes.size()), "вопрос", "вопроса", "вопросов") << ".";
    if (!imported.Encoding.empty()) {
      out << " Текст был в кодировке " << imported.Encoding << ".";
    }
    if (!backup.empty()) out << " Прежний файл сохранён как " << backup << ".";
    out << "\n";
  } catch (const std::exception& e) {
    err << document.Path() << ": " << RussianErrorText(e) << " Ничего не записано.\n";
    return ExitError;
  }
  return ExitOk;
}

int Check(const std::string& store, std::ostream& out, std::ostream& err) {
  TStoreDocument document(store);
  if (const int status = OpenExisting(document, err)) return status;
  const std::vector<std::string> faults = StoreFaults(document);
  out << CheckReport(document, faults);
  return faults.empty() ? ExitOk : ExitUnsound;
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

constexpr const char* Commands[] = {"--help", "-h",      "--version", "--print",
                                    "--check", "--export", "--import"};
constexpr const char* EmptyOk = "--empty-ok";

bool IsCommand(const std::string& arg) {
  return std::find(std::begin(Commands), std::end(Commands), arg) != std::end(Commands);
}

// A name that starts with '-' is taken for an option, so that a mistyped one never becomes a
// file's name; "-" alone is standard input or output.
bool LooksLikeOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

[[noreturn]] void Refuse(const std::string& text) {
  throw TUsageError{text + ". Подробнее: kubyrka-slovarik --help"};
}

// "-" stands for a text only; a store is always a file.
void CheckStandardStream(const std::vector<std::string>& files, std::size_t textAt) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i] == "-" && i != textAt) {
      Refuse("«-» (стандартный ввод или вывод) годится только вместо ТЕКСТА, а не вместо "
             "файла игры");
    }
  }
}

}  // namespace

std::string DefaultStorePath() { return InDataFolder(StoreFileName); }

bool WantsCommandLine(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a.starts_with("-")) return true;
  }
  return false;
}

std::string RussianExceptionText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return "Не хватило памяти.";
  } catch (const EKubyrkaError& e) {
    return RussianErrorText(e);
  } catch (const std::ios_base::failure& e) {
    return "Ошибка ввода-вывода (" + std::string(e.what()) + ").";
  } catch (const std::exception& e) {
    return "Непредвиденная ошибка (" + std::string(e.what()) + ").";
  } catch (...) {
  }
  return "Непредвиденная ошибка.";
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
    bool emptyOk = false;
    std::vector<std::string> rest;
    for (const std::string& a : args) {
      if (a == EmptyOk) {
        emptyOk = true;
      } else if (LooksLikeOption(a) && !IsCommand(a)) {
        Refuse("неизвестный ключ " + a);
      } else {
        rest.push_back(a);
      }
    }
    if (rest.empty() || !IsCommand(rest[0])) {
      if (emptyOk && !rest.empty()) Refuse("ключ --empty-ok бывает только с --import");
      Refuse(rest.empty() ? "не указан ключ" : "сначала ключ, потом файлы");
    }
    const std::string& option = rest[0];
    for (std::size_t i = 1; i < rest.size(); ++i) {
      if (IsCommand(rest[i])) Refuse("ключи " + option + " и " + rest[i] + " вместе не бывают");
    }
    if (emptyOk && option != "--import") Refuse("ключ --empty-ok бывает только с --import");
    if (option == "--help" || option == "-h") {
      Operands(rest, 0);
      out << HelpText;
      return ExitOk;
    }
    if (option == "--version") {
      Operands(rest, 0);
      out << "kubyrka-slovarik " << KUBYRKA_VERSION << "\n";
      return ExitOk;
    }
    if (option == "--print" || option == "--check") {
      const auto files = Operands(rest, 1);
      CheckStandardStream(files, files.size());
      return option == "--print" ? Print(files[0], out, err) : Check(files[0], out, err);
    }
    if (option == "--export") {
      const auto files = Operands(rest, 2);
      CheckStandardStream(files, 1);
      return Export(files[0], files[1], out, err);
    }
    const auto files = Operands(rest, 2);
    CheckStandardStream(files, 0);
    return Import(files[0], files[1], emptyOk, in, out, err);
  } catch (const TUsageError& e) {
    err << "kubyrka-slovarik: " << e.Text << "\n";
    return ExitError;
  }
}

std::vector<std::string> StoreFaults(const TStoreDocument& document) {
  std::vector<std::string> faults;
  if (document.ReadErrorCode() != 0) {
    faults.push_back("файл прочитан не до конца: " + RussianIoText(document.ReadErrorCode()));
  }
  if (const std::uintmax_t extra = document.ExtraBytes()) {
    const std::string bytes = CountText(int(std::min<std::uintmax_t>(extra, 1u << 30)), "байт",
                                        "байта", "байт");
    faults.push_back(document.Nodes().size() < std::size_t(TWordTree::MaxNodes)
                         ? "файл: " + bytes + " в конце не составляют записи; игра их не читает"
                         : "файл: " + bytes + " после 1001-й записи; игра их не читает");
  }
  for (const TTreeProblem& p : CheckTree(document.Nodes())) {
    faults.push_back("запись " + std::to_string(p.Node) + ": " + p.Text);
  }
  return faults;
}

std::string CheckReport(const TStoreDocument& document) {
  return CheckReport(document, StoreFaults(document));
}

std::string CheckReport(const TStoreDocument& document, const std::vector<std::string>& faults) {
  if (faults.empty()) {
    return document.Path() + ": дерево цело, " +
           CountText(int(document.Nodes().size()), "вопрос", "вопроса", "вопросов") + ".\n";
  }
  std::string report = document.Path() + ": " +
                       CountText(int(faults.size()), "неполадка", "неполадки", "неполадок") + ":\n";
  for (const std::string& f : faults) report += "  " + f + "\n";
  return report;
}
