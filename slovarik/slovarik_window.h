// slovarik_window.h: the window of the Словарик: the tree as the host walks it, search, edit,
// forget, export, import, the starter tree and starting afresh.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "engine/store_document.h"
#include "engine/tree_tools.h"

class QAction;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TStatusLabel;

// The Словарик's icon at every size it is drawn for (":/slovarik/icon/kubyrka-slovarik_<n>.png")
// up to 128 x 128; asked for a drawn size at a device pixel ratio above 1, as a window manager's
// icon is, it gives that size's own file at its own pixels.
QIcon SlovarikIcon();

// The questions the window puts to its user. The defaults show the standard dialogs; tests
// answer them instead.
class TSlovarikPrompts {
public:
  virtual ~TSlovarikPrompts() = default;
  // True when the user chose `yes`.
  virtual bool Confirm(QWidget* parent, const QString& title, const QString& text,
                       const QString& yes);
  // The same with a list under the text, scrolled when long: what the change takes along.
  virtual bool ConfirmWithList(QWidget* parent, const QString& title, const QString& text,
                               const QStringList& items, const QString& yes);
  // An empty path when the user cancelled.
  virtual QString OpenStorePath(QWidget* parent, const QString& folder);
  virtual QString OpenTextPath(QWidget* parent, const QString& folder);
  virtual QString SaveTextPath(QWidget* parent, const QString& suggested);
  virtual QString SavePicturePath(QWidget* parent, const QString& suggested);
  virtual QString SaveStorePath(QWidget* parent, const QString& suggested);
  // The new text, or nothing when the user cancelled.
  virtual std::optional<QString> EditText(QWidget* parent, const QString& title,
                                          const QString& text, std::size_t maxLength);
  virtual void ShowError(QWidget* parent, const QString& text);
  // A report: a line and a list under it, scrolled when long.
  virtual void ShowReport(QWidget* parent, const QString& title, const QString& text,
                          const QStringList& items);
  // The index of the copy chosen among `items`, or -1 when the user cancelled.
  virtual int ChooseBackup(QWidget* parent, const QStringList& items);
};

class TSlovarikWindow : public QMainWindow {
  Q_OBJECT

public:
  // `prompts` and `files` must outlive the window; null means the standard dialogs and the
  // system's files.
  explicit TSlovarikWindow(const QString& storePath, TSlovarikPrompts* prompts = nullptr,
                           TStoreFiles* files = nullptr);
  ~TSlovarikWindow() override;

  void OpenStore(const QString& path);
  void Reload();
  void EditCurrent();
  void ForgetCurrent();
  void ExportToText();
  // Draws the whole tree into a PDF, PNG or SVG file the user names.
  void SaveAsPicture();
  void ImportFromText();
  void PlantStarterTree();
  void StartAfresh();
  // Puts one of the copies kept before earlier changes back in the store's place.
  void RestoreBackup();
  // While the store is gone from its place: opens the file the user finds instead, or writes
  // the tree shown as a new store the user names and opens that.
  void LookForStore();
  void SaveShownAsNewStore();
  // The store was renamed, moved or deleted while the window showed it.
  bool StoreIsGone() const { return FGone; }
  // Reads the store as it is on disk and shows what --check would say of it.
  void CheckStore();
  // Lets a file that is not a store be written as one, once the user has agreed.
  void WriteOverNonStore();
  // Looks whether the store changed on disk or a game started or ended; runs every second.
  void LookAtStore();
  // Selects the first row that holds `text` (ё and е alike, any case) and opens the path to it.
  void Search(const QString& text);
  void SearchNext();

  // What tests and the review look at.
  const TStoreDocument& Document() const { return *FDocument; }
  QTreeWidget* Tree() const { return FTree; }
  QLineEdit* SearchBox() const { return FSearch; }
  // The one line that says why the store is only shown; empty when it may be mended.
  QString ReadOnlyLine() const;
  bool IsReadOnly() const;
  QString FiguresLine() const;
  QString StatusLine() const;
  // The row of the listing behind an item, or nothing for the records no path reaches.
  std::optional<TTreeRow> RowOf(const QTreeWidgetItem* item) const;
  // The record behind an item of the listing or of the unreachable records; -1 for none.
  int NodeOf(const QTreeWidgetItem* item) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Says in the status line why `what` cannot be done when the store is only shown.
  bool RefusedReadOnly(const QString& what);
  void BuildMenus();
  void Populate();
  void UpdateState();
  // Asks, unless the tree is empty, and replaces the whole tree with `nodes`, keeping a backup.
  void ReplaceWhole(const std::vector<TWordNode>& nodes, const QString& with, const QString& title,
                    const QString& done);
  // Writes what `edit` makes of the tree on disk at that moment (the document reads it again
  // when it changed since `preparedOn`); returns false (and says why) when nothing was
  // written. `tellBackup`: the status names the copy kept.
  bool Write(std::uint64_t preparedOn, const TTreeEdit& edit, const QString& done,
             bool tellBackup);
  void WatchStore();
  void StoreChangedOnDisk();
  void ShowStatus(const QString& text);
  // Whether the store the window showed has left its place since (renamed, moved, deleted);
  // then the window keeps showing it, writes nothing and says so.
  bool NoticeGone();

  TSlovarikPrompts FDefaultPrompts;
  TSlovarikPrompts& FPrompts;
  TStoreFiles& FFiles;
  std::unique_ptr<TStoreDocument> FDocument;

  QLabel* FPathLine;
  QLabel* FReadOnlyLine;
  QWidget* FStarterOffer;
  QWidget* FGoneOffer;
  bool FGone = false;
  QLineEdit* FSearch;
  QTreeWidget* FTree;
  QLabel* FFigures;
  TStatusLabel* FStatus;
  QFileSystemWatcher* FWatcher;
  QTimer* FChangeTimer;
  QTimer* FLookTimer;
  QList<QAction*> FWriteActions;
  QAction* FWriteOverAction = nullptr;

  std::vector<TTreeRow> FRows;
  std::vector<QTreeWidgetItem*> FRowItems;
  QStringList FRowKeys;  // the rows' texts folded for search
  std::vector<int> FMatches;
  std::size_t FMatchAt = 0;
};
