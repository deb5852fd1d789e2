// picture_command.cpp: the command line's --picture.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "slovarik/picture_command.h"

#include <QGuiApplication>
#include <QString>

#include <cstdlib>
#include <iostream>

#include "desktop/session.h"
#include "engine/io_error.h"
#include "engine/store_document.h"
#include "slovarik/command_line.h"
#include "slovarik/tree_picture.h"

namespace {

// Qt's own remarks (in English, about the missing display or runtime folder) are not the
// command's business; its errors are said in Russian.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << "\n";
}

}  // namespace

bool WantsPicture(const std::vector<std::string>& args) {
  return !args.empty() && args[0] == "--picture";
}

int RunPictureCommand(int argc, char** argv, const std::vector<std::string>& args) {
  if (args.size() != 3) {
    std::cerr << "kubyrka-slovarik: ключ --picture ждёт 2 имени файла: файл игры и картинку "
                 "(.pdf, .png или .svg). Подробнее: kubyrka-slovarik --help\n";
    return ExitError;
  }
  const std::string& store = args[1];
  const QString target = QString::fromStdString(args[2]);
  // Drawn without a window: the command needs no display, and must not open a window on one.
  UseWindowlessPlatform(false);
  qInstallMessageHandler(QuietMessages);
  QGuiApplication application(argc, argv);

  TStoreDocument document(store);
  document.Open(false);
  if (!document.Existed()) {
    std::cerr << store << ": " << RussianIoText(IoFileNotFound) << ". Картинка не записана.\n";
    return ExitError;
  }
  if (document.ReadErrorCode() != 0) {
    std::cerr << store << ": " << document.ReadOnlyReason() << " Картинка не записана.\n";
    return ExitError;
  }
  const TPictureResult result =
      SaveTreePicture(document.Nodes(), target, QString::fromStdString(store));
  if (!result.Error.isEmpty()) {
    std::cerr << args[2] << ": " << result.Error.toStdString() << ". Картинка не записана.\n";
    return ExitError;
  }
  std::cout << args[2] << ": "
            << (PictureKindOf(target) == TPictureKind::Pdf
                    ? "нарисовано на " + CountText(result.Pages, "листе", "листах", "листах") + " A4"
                    : "нарисовано") << ".\n";
  return ExitOk;
}
