// main.cpp: the Словарик's entry: work without a window for an option, the window otherwise.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/session.h"
#include "desktop/typeface.h"
#include "desktop/window_scale.h"
#include "slovarik/command_line.h"
#include "slovarik/picture_command.h"
#include "slovarik/slovarik_window.h"
#include "ui/client_size.h"

namespace {

void ShowErrorBox(std::exception_ptr error) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Словарик Кубырки"),
                  QString::fromStdString(RussianExceptionText(error)), QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole);
  box.exec();
}

// An exception must not unwind through Qt's own frames: each event's handler is its own
// action, and one that fails is reported and the window goes on.
class TSlovarikApplication final : public QApplication {
public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    std::exception_ptr error;
    try {
      return QApplication::notify(receiver, event);
    } catch (...) {
      error = std::current_exception();
    }
    // The box runs its own event loop: shown once the handler's frames are gone.
    ShowErrorBox(error);
    return false;
  }
};

int RunWindow(int argc, char** argv, const std::vector<std::string>& args) {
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
  // At the game's scale, by the same rule and setting, so that the two look alike side by side.
  ApplyWindowScale(QSize(GameClientWidth, GameClientHeight), std::nullopt);
  TSlovarikApplication application(argc, argv);
  ForgetWindowScale();
  QApplication::setApplicationName(QStringLiteral("kubyrka-slovarik"));
  QApplication::setApplicationVersion(QStringLiteral(KUBYRKA_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.kubyrka.Kubyrka.Slovarik"));
  UseGameTypeface();
  // Russian throughout, the file dialogs and the text boxes' menus included, whatever the locale.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                   QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&qtTexts);
  }
  // What fails before or after the event loop is shown the same way, while there is a screen.
  std::exception_ptr error;
  try {
    TSlovarikWindow window(args.empty() ? QString::fromStdString(DefaultStorePath())
                                        : QString::fromStdString(args[0]));
    window.show();
    return application.exec();
  } catch (...) {
    error = std::current_exception();
  }
  ShowErrorBox(error);
  return ExitError;
}

}  // namespace

int main(int argc, char** argv) {
  // UTF-8 from here on, Windows' UTF-16 names included; a window program on Windows that is
  // started from a console prints there.
  std::vector<std::string> args = ProgramArguments(argc, argv);
  if (!args.empty()) args.erase(args.begin());
  PrepareConsoleText();
  const bool commandLine = WantsCommandLine(args);
  try {
    if (WantsPicture(args)) return RunPictureCommand(argc, argv, args);
    if (commandLine) return RunCommandLine(args, std::cin, std::cout, std::cerr);
    return RunWindow(argc, argv, args);
  } catch (...) {
    std::cerr << "kubyrka-slovarik: " << RussianExceptionText(std::current_exception()) << "\n";
  }
  return ExitError;
}
