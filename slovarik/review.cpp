// review.cpp: renders the Словарик offscreen for review: the window with the starter tree, the
// same after a search, the editor with a text that is cut and holds an unstorable character, and
// the starter tree's picture.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: kubyrka_slovarik_review OUT_FOLDER  (writes window.png, search.png, edit.png,
// picture.png)
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

#include "desktop/session.h"
#include "desktop/typeface.h"
#include "engine/starter_tree.h"
#include "engine/store_document.h"
#include "engine/text_form.h"
#include "slovarik/edit_dialog.h"
#include "slovarik/slovarik_window.h"
#include "slovarik/tree_picture.h"

namespace {

bool Save(QWidget& widget, const QDir& folder, const char* name) {
  QApplication::processEvents();
  const QString path = folder.filePath(QString::fromLatin1(name));
  if (widget.grab().save(path)) return true;
  std::fprintf(stderr, "could not write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kubyrka_slovarik_review OUT_FOLDER\n");
    return 2;
  }
  UseWindowlessPlatform(true);
  QApplication application(argc, argv);
  UseGameTypeface();
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.mkpath(QStringLiteral("."))) return 1;

  QTemporaryDir dir;
  const QString store = QDir(dir.path()).filePath(QStringLiteral("Voprosy.vpr"));
  TStoreDocument document(store.toStdString());
  document.Open();
  document.Replace(ImportText(StarterTreeText).Nodes, false);

  TSlovarikWindow window(store);
  window.show();
  bool ok = Save(window, out, "window.png");
  window.SearchBox()->setText(QStringLiteral("жираф"));
  ok = Save(window, out, "search.png") && ok;

  TEditDialog edit(&window, QStringLiteral("Изменить слово для ответа Д А"),
                   QStringLiteral("бегемотик 🦛 из Африки и зоопарка"), 20);
  edit.show();
  ok = Save(edit, out, "edit.png") && ok;

  const TPictureResult picture =
      SaveTreePicture(document.Nodes(), out.filePath(QStringLiteral("picture.png")));
  if (!picture.Error.isEmpty()) {
    std::fprintf(stderr, "picture.png: %s\n", qPrintable(picture.Error));
    ok = false;
  }
  return ok ? 0 : 1;
}
