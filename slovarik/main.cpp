// main.cpp: the Словарик's entry: work without a window for an option, the window otherwise.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/session.h"
#include "slovarik/command_line.h"
#include "slovarik/slovarik_window.h"

int main(int argc, char** argv) {
  // UTF-8 from here on, Windows' UTF-16 names included; a window program on Windows that is
  // started from a console prints there.
  std::vector<std::string> args = ProgramArguments(argc, argv);
  if (!args.empty()) args.erase(args.begin());
  PrepareConsoleText();
  if (WantsCommandLine(args)) return RunCommandLine(args, std::cin, std::cout, std::cerr);
  if (args.size() > 1) {
    std::cerr << "kubyrka-slovarik: окно открывает один файл. Подробнее: kubyrka-slovarik --help\n";
    return ExitError;
  }
  // Without a display Qt would stop with a message in English; say it in Russian and point to
  // the command line, which needs none.
  if (!HasGraphicalSession(argc, argv)) {
    std::cerr << "kubyrka-slovarik: нет экрана, чтобы открыть окно. Без окна: "
                 "kubyrka-slovarik --help\n";
    return ExitError;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kubyrka-slovarik"));
  QApplication::setApplicationVersion(QStringLiteral(KUBYRKA_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.kubyrka.Kubyrka.Slovarik"));
  // As in the game: where unsmoothed text loses strokes (bold «ы» under Tahoma), it is smoothed.
  if (NeedsSmoothedText()) {
    QFont font = QApplication::font();
    font.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(font);
  }
  // Russian throughout, the file dialogs and the text boxes' menus included, whatever the locale.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                   QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&qtTexts);
  }
  TSlovarikWindow window(args.empty() ? QString::fromStdString(DefaultStorePath())
                                      : QString::fromStdString(args[0]));
  window.show();
  return application.exec();
}
