// launcher.cpp: kubyrka-launcher, the menu's entry: the game in the player's own data folder.
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Started from the menu, the game keeps what it learns in $XDG_DATA_HOME/kubyrka (by default
// ~/.local/share/kubyrka); started from a terminal, it uses the current folder. When that folder
// cannot be made or entered, the player is told so in a message box that names it; nothing is
// started, so nothing can be learnt and lost elsewhere.
#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/session.h"
#include "engine/io_error.h"

namespace {

int Tell(int argc, char** argv, const QString& text) {
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  if (!HasGraphicalSession(argc, argv)) return 1;
  QApplication application(argc, argv);
  QMessageBox::critical(nullptr, QStringLiteral("Кубырка"), text);
  return 1;
}

// The game lies beside the launcher, in the installed tree and in the build tree alike.
std::string Game() {
  const std::string folder = ProgramFolder();
  return folder.empty() ? std::string("kubyrka") : folder + "/kubyrka";
}

}  // namespace

int main(int argc, char** argv) {
  const TWordsFolder words = EnterDataFolder();
  if (words.Folder.empty()) {
    return Tell(argc, argv,
                QStringLiteral("Кубырка не знает, где хранить свои слова: %1.")
                    .arg(QString::fromStdString(words.Error)));
  }
  if (!words.Error.empty()) {
    return Tell(argc, argv,
                QStringLiteral("Кубырка не может открыть папку «%1», где она хранит свои "
                               "слова: %2. Игра не запущена, ничего не потеряно.")
                    .arg(QString::fromStdString(words.Folder),
                         QString::fromStdString(words.Error)));
  }
  const std::string game = Game();
  std::vector<char*> args{const_cast<char*>(game.c_str())};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  ::execv(game.c_str(), args.data());
  const int execErr = errno;
  return Tell(argc, argv,
              QStringLiteral("Кубырка не запускается: программа «%1» не открывается: %2.")
                  .arg(QString::fromStdString(game),
                       QString::fromStdString(FailureReason(execErr, TFailedOn::File))));
}
