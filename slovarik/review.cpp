// review.cpp: renders the Словарик's window with the starter tree to a PNG file, offscreen, for
// review. Usage: kubyrka_slovarik_review OUT.png [SEARCH]
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

#include "engine/starter_tree.h"
#include "engine/store_document.h"
#include "engine/text_form.h"
#include "slovarik/slovarik_window.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kubyrka_slovarik_review OUT.png [SEARCH]\n");
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  QTemporaryDir dir;
  const QString store = QDir(dir.path()).filePath(QStringLiteral("Voprosy.vpr"));
  TStoreDocument document(store.toStdString());
  document.Open();
  document.Replace(ImportText(StarterTreeText).Nodes, false);

  TSlovarikWindow window(store);
  window.show();
  if (argc > 2) window.SearchBox()->setText(QString::fromUtf8(argv[2]));
  QApplication::processEvents();
  if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
