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
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "desktop/session.h"

namespace {

namespace fs = std::filesystem;

QString Reason(int err) { return QString::fromStdString(FolderFailure(err)); }

int Tell(int argc, char** argv, const QString& text) {
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  if (!HasGraphicalSession(argc, argv)) return 1;
  QApplication application(argc, argv);
  QMessageBox::critical(nullptr, QStringLiteral("Кубырка"), text);
  return 1;
}

// The game lies beside the launcher, in the installed tree and in the build tree alike.
std::string Game() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string("kubyrka") : (self.parent_path() / "kubyrka").string();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = DataFolder();
  if (folder.empty()) {
    return Tell(argc, argv,
                QStringLiteral("Кубырка не знает, где хранить свои слова: у этой учётной записи "
                               "не задана домашняя папка (HOME)."));
  }
  std::error_code made;
  fs::create_directories(folder, made);
  int err = made ? made.value() : 0;
  if (err == 0 && ::chdir(folder.c_str()) != 0) err = errno;
  if (err != 0) {
    return Tell(argc, argv,
                QStringLiteral("Кубырка не может открыть папку «%1», где она хранит свои "
                               "слова: %2. Игра не запущена, ничего не потеряно.")
                    .arg(QString::fromStdString(folder), Reason(err)));
  }
  const std::string game = Game();
  std::vector<char*> args{const_cast<char*>(game.c_str())};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  ::execv(game.c_str(), args.data());
  const int execErr = errno;
  return Tell(argc, argv,
              QStringLiteral("Кубырка не запускается: программа «%1» не открывается: %2.")
                  .arg(QString::fromStdString(game), Reason(execErr)));
}
