// slovarik_window.cpp: the Словарик's window and what its menus do.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "slovarik/slovarik_window.h"

#include <algorithm>
#include <functional>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "engine/starter_tree.h"
#include "engine/text_file.h"
#include "engine/text_form.h"
#include "slovarik/edit_dialog.h"
#include "slovarik/listing_view.h"
#include "slovarik/tree_picture.h"
#include "slovarik/window_place.h"

namespace {

constexpr int RowRole = Qt::UserRole;       // index into the listing's rows, or -1
constexpr int NodeRole = Qt::UserRole + 1;  // the record of an unreachable item

const QColor Navy(0, 0, 128);
const QColor Green(0, 128, 0);
const QColor Maroon(128, 0, 0);

QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

std::string ToUtf8(const QString& s) { return s.toStdString(); }

// Search ignores case and the difference between ё and е, as children type either.
QString SearchKey(QString text) {
  text = text.toLower();
  text.replace(QChar(0x0451), QChar(0x0435));
  return text;
}

QString QuestionsText(std::size_t n) {
  return FromUtf8(CountText(int(n), "вопрос", "вопроса", "вопросов"));
}

// A change of the whole tree: `nodes` in place of `seen`, the tree the user agreed to give up,
// and of no other. `notDone` ends the line that says nothing was written ("ничего не заменено").
TTreeEdit ReplacingSeen(std::vector<TWordNode> seen, std::vector<TWordNode> nodes,
                        QString notDone) {
  return [seen = std::move(seen), nodes = std::move(nodes), notDone = std::move(notDone)](
             TNodeSpan now, bool changed) {
    if (changed && !std::equal(now.begin(), now.end(), seen.begin(), seen.end())) {
      throw EStoreMoved(ToUtf8(QStringLiteral("Пока вы решали, файл изменила другая программа "
                                              "(теперь в нём %1); %2: посмотрите и решите ещё раз.")
                                   .arg(QuestionsText(now.size()), notDone)));
    }
    return nodes;
  };
}

}  // namespace

bool TSlovarikPrompts::Confirm(QWidget* parent, const QString& title, const QString& text,
                               const QString& yes) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
  QPushButton* yesButton = box.addButton(yes, QMessageBox::AcceptRole);
  box.setDefaultButton(box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole));
  box.exec();
  return box.clickedButton() == yesButton;
}

QString TSlovarikPrompts::OpenStorePath(QWidget* parent, const QString& folder) {
  // The copies kept before each change are stores too, and may be opened to look at them.
  return QFileDialog::getOpenFileName(
      parent, QStringLiteral("Открыть файл Кубырки"), folder,
      QStringLiteral("Файл Кубырки и его копии (*.vpr *.bak);;Файл Кубырки (*.vpr);;"
                     "Копии (*.bak);;Все файлы (*)"));
}

QString TSlovarikPrompts::OpenTextPath(QWidget* parent, const QString& folder) {
  return QFileDialog::getOpenFileName(parent, QStringLiteral("Импорт из текста"), folder,
                                      QStringLiteral("Текст (*.txt);;Все файлы (*)"));
}

QString TSlovarikPrompts::SaveTextPath(QWidget* parent, const QString& suggested) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Экспорт в текст"), suggested,
                                      QStringLiteral("Текст (*.txt);;Все файлы (*)"));
}

QString TSlovarikPrompts::SavePicturePath(QWidget* parent, const QString& suggested) {
  const QString svg = CanWriteSvg() ? QStringLiteral(";;Рисунок SVG (*.svg)") : QString();
  QString chosen;
  QString path = QFileDialog::getSaveFileName(
      parent, QStringLiteral("Сохранить как картинку"), suggested,
      QStringLiteral("PDF для печати на листах A4 (*.pdf);;Картинка PNG (*.png)") + svg, &chosen);
  // A name typed without an ending takes the kind chosen below it: "(*.png)" gives ".png".
  const qsizetype star = chosen.lastIndexOf(QStringLiteral("(*"));
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && star >= 0)
    path += chosen.mid(star + 2).chopped(1);
  return path;
}

std::optional<QString> TSlovarikPrompts::EditText(QWidget* parent, const QString& title,
                                                  const QString& text, std::size_t maxLength) {
  TEditDialog dialog(parent, title, text, maxLength);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Text();
}

int TSlovarikPrompts::ChooseBackup(QWidget* parent, const QStringList& items) {
  bool chosen = false;
  const QString item = QInputDialog::getItem(
      parent, QStringLiteral("Вернуть копию"),
      QStringLiteral("Копия делается перед каждым изменением; хранятся %1 последних.\n"
                     "Какую вернуть?")
          .arg(TStoreDocument::KeptBackups),
      items, 0, false, &chosen);
  return chosen ? int(items.indexOf(item)) : -1;
}

void TSlovarikPrompts::ShowError(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Словарик Кубырки"), text,
                  QMessageBox::NoButton, parent);
  box.addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole);
  box.exec();
}

TSlovarikWindow::TSlovarikWindow(const QString& storePath, TSlovarikPrompts* prompts,
                                 TStoreFiles* files)
    : FPrompts(prompts ? *prompts : FDefaultPrompts), FFiles(files ? *files : SystemFiles()) {
  setWindowTitle(QStringLiteral("Словарик Кубырки"));
  // Every drawn size, so that a title bar or a task bar takes the small ones with the bolder book.
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/slovarik/icon/kubyrka-slovarik_%1.png").arg(size), QSize(size, size));
  setWindowIcon(icon);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  FPathLine = new QLabel(central);
  FPathLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A long path must not hold the window wide open; what is cut off is in the tooltip.
  FPathLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  layout->addWidget(FPathLine);

  FReadOnlyLine = new QLabel(central);
  FReadOnlyLine->setObjectName(QStringLiteral("readOnlyLine"));
  FReadOnlyLine->setStyleSheet(
      QStringLiteral("background:#fff3c0;color:#800000;padding:4px;border:1px solid #d0b050"));
  FReadOnlyLine->setWordWrap(true);
  layout->addWidget(FReadOnlyLine);

  FStarterOffer = new QWidget(central);
  auto* offer = new QHBoxLayout(FStarterOffer);
  offer->setContentsMargins(0, 0, 0, 0);
  auto* nothingYet = new QLabel(
      QStringLiteral("Кубырка пока ничего не знает: каждая игра кончится после «ёжика»."),
      FStarterOffer);
  nothingYet->setWordWrap(true);
  offer->addWidget(nothingYet, 1);
  auto* plant = new QPushButton(QStringLiteral("Научить первым словам…"), FStarterOffer);
  connect(plant, &QPushButton::clicked, this, &TSlovarikWindow::PlantStarterTree);
  offer->addWidget(plant);
  offer->addStretch();
  layout->addWidget(FStarterOffer);

  FSearch = new QLineEdit(central);
  FSearch->setPlaceholderText(QStringLiteral("Найти слово или вопрос"));
  FSearch->setClearButtonEnabled(true);
  connect(FSearch, &QLineEdit::textChanged, this, &TSlovarikWindow::Search);
  connect(FSearch, &QLineEdit::returnPressed, this, &TSlovarikWindow::SearchNext);
  layout->addWidget(FSearch);

  FTree = new TListingView(central);
  FTree->setHeaderHidden(true);
  FTree->setUniformRowHeights(true);
  FTree->setColumnCount(1);
  FTree->setIndentation(16);
  FTree->setExpandsOnDoubleClick(false);
  connect(FTree, &QTreeWidget::itemDoubleClicked, this, [this] { EditCurrent(); });
  connect(FTree, &QTreeWidget::currentItemChanged, this, [this] { UpdateState(); });
  layout->addWidget(FTree, 1);

  // How to read the listing: the words are the host's guesses, and the question below a word
  // is the one it asks after that guess is wrong.
  auto* legend = new QLabel(
      QStringLiteral("После «да →» и «нет →» — слово, которое Кубырка назовёт после такого "
                     "ответа; вопрос под словом он задаёт, когда это слово не угадано."),
      central);
  legend->setObjectName(QStringLiteral("legendLine"));
  legend->setWordWrap(true);
  legend->setForegroundRole(QPalette::PlaceholderText);
  layout->addWidget(legend);

  FFigures = new QLabel(central);
  FFigures->setWordWrap(true);
  layout->addWidget(FFigures);
  setCentralWidget(central);

  FStatus = new QLabel(this);
  // In line with the texts above it, not against the window's edge.
  const QMargins margins = layout->contentsMargins();
  FStatus->setContentsMargins(margins.left(), 2, margins.right(), 2);
  statusBar()->addWidget(FStatus, 1);

  FWatcher = new QFileSystemWatcher(this);
  FChangeTimer = new QTimer(this);
  FChangeTimer->setSingleShot(true);
  FChangeTimer->setInterval(150);  // the game writes a temporary file and renames it
  connect(FWatcher, &QFileSystemWatcher::fileChanged, FChangeTimer, qOverload<>(&QTimer::start));
  connect(FWatcher, &QFileSystemWatcher::directoryChanged, FChangeTimer,
          qOverload<>(&QTimer::start));
  connect(FChangeTimer, &QTimer::timeout, this, &TSlovarikWindow::StoreChangedOnDisk);
  // A game that starts or ends changes no file the watcher sees once its lock file exists, so
  // the lock itself is tried, often enough to follow a game within two seconds.
  FLookTimer = new QTimer(this);
  FLookTimer->setInterval(1000);
  connect(FLookTimer, &QTimer::timeout, this, &TSlovarikWindow::LookAtStore);
  FLookTimer->start();

  BuildMenus();
  new TWindowPlace(this);
  OpenStore(storePath);
}

TSlovarikWindow::~TSlovarikWindow() = default;

void TSlovarikWindow::BuildMenus() {
  const auto add = [this](QMenu* menu, const QString& text, const QKeySequence& keys,
                          std::function<void()> slot, bool writes) {
    QAction* action = menu->addAction(text);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, std::move(slot));
    if (writes) FWriteActions << action;
    return action;
  };
  const auto call = [this](void (TSlovarikWindow::*slot)()) {
    return [this, slot] { (this->*slot)(); };
  };
  QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
  add(file, QStringLiteral("Открыть…"), QKeySequence::Open, [this] {
    const QString path =
        FPrompts.OpenStorePath(this, QFileInfo(QString::fromStdString(FDocument->Path())).path());
    if (!path.isEmpty()) OpenStore(path);
  }, false);
  add(file, QStringLiteral("Прочитать заново"), QKeySequence::Refresh, call(&TSlovarikWindow::Reload),
      false);
  file->addSeparator();
  add(file, QStringLiteral("Экспорт в текст…"), QKeySequence(), call(&TSlovarikWindow::ExportToText),
      false);
  add(file, QStringLiteral("Сохранить как картинку…"), QKeySequence(),
      call(&TSlovarikWindow::SaveAsPicture), false);
  add(file, QStringLiteral("Импорт из текста…"), QKeySequence(),
      call(&TSlovarikWindow::ImportFromText), true);
  file->addSeparator();
  add(file, QStringLiteral("Научить первым словам…"), QKeySequence(),
      call(&TSlovarikWindow::PlantStarterTree), true);
  add(file, QStringLiteral("Начать заново…"), QKeySequence(), call(&TSlovarikWindow::StartAfresh),
      true);
  add(file, QStringLiteral("Вернуть копию…"), QKeySequence(),
      call(&TSlovarikWindow::RestoreBackup), true);
  FWriteOverAction = add(file, QStringLiteral("Всё равно сохранить как словарь…"), QKeySequence(),
                         call(&TSlovarikWindow::WriteOverNonStore), false);
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("Выход"));
  quit->setShortcut(QKeySequence::Quit);
  connect(quit, &QAction::triggered, this, &QWidget::close);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Правка"));
  add(edit, QStringLiteral("Изменить…"), QKeySequence(Qt::Key_F2), call(&TSlovarikWindow::EditCurrent),
      true);
  add(edit, QStringLiteral("Забыть вопрос…"), QKeySequence::Delete,
      call(&TSlovarikWindow::ForgetCurrent), true);
  edit->addSeparator();
  QAction* find = edit->addAction(QStringLiteral("Найти"));
  find->setShortcut(QKeySequence::Find);
  connect(find, &QAction::triggered, this, [this] {
    FSearch->setFocus();
    FSearch->selectAll();
  });
  QAction* next = edit->addAction(QStringLiteral("Найти дальше"));
  next->setShortcut(QKeySequence::FindNext);
  connect(next, &QAction::triggered, this, &TSlovarikWindow::SearchNext);

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Справка"));
  QAction* about = help->addAction(QStringLiteral("О Словарике"));
  connect(about, &QAction::triggered, this, [this] {
    QMessageBox box(QMessageBox::Information, QStringLiteral("О Словарике"),
                    QStringLiteral(
                        "Словарик Кубырки %1\n\n"
                        "Здесь видно всё, чему научился Кубырка: вопросы и слова в том порядке, "
                        "в каком он их задаёт и называет. Ошибку можно исправить, неудачный "
                        "урок забыть, а весь словарик сохранить в текст и перенести на "
                        "другой компьютер.")
                        .arg(QStringLiteral(KUBYRKA_VERSION)),
                    QMessageBox::NoButton, this);
    box.addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole);
    box.exec();
  });
}

void TSlovarikWindow::OpenStore(const QString& path) {
  FDocument = std::make_unique<TStoreDocument>(QDir::cleanPath(path).toStdString(), FFiles);
  FDocument->Open();
  FPathLine->setText(QStringLiteral("Файл: %1").arg(QDir::toNativeSeparators(path)));
  FPathLine->setToolTip(QDir::toNativeSeparators(path));
  Populate();
  WatchStore();
  ShowStatus(FDocument->Existed() ? QStringLiteral("Прочитано: %1.").arg(QuestionsText(FDocument->Nodes().size()))
                                  : QStringLiteral("Файла пока нет: Кубырка ещё ничему не учился."));
}

void TSlovarikWindow::Reload() {
  FDocument->Open();
  Populate();
  WatchStore();
  ShowStatus(QStringLiteral("Прочитано заново: %1.").arg(QuestionsText(FDocument->Nodes().size())));
}

void TSlovarikWindow::Populate() {
  const TNodeSpan nodes = FDocument->Nodes();
  FTree->setUpdatesEnabled(false);
  FTree->clear();
  FRows = WalkTree(nodes);
  FRowItems.assign(FRows.size(), nullptr);
  FRowKeys.clear();
  FRowKeys.reserve(qsizetype(FRows.size()));

  QFont bold = FTree->font();
  bold.setBold(true);
  QFont italic = FTree->font();
  italic.setItalic(true);

  // Each row hangs from the last row one level up: the listing is depth first.
  std::vector<QTreeWidgetItem*> open;
  QList<QTreeWidgetItem*> top;
  for (std::size_t i = 0; i < FRows.size(); ++i) {
    const TTreeRow& row = FRows[i];
    const QString text = FromUtf8(RowText(row, nodes));
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, RowRole, int(i));
    switch (row.Kind) {
      case TRowKind::StartWord:
        item->setFont(0, bold);
        break;
      case TRowKind::Question:
        item->setForeground(0, Navy);
        item->setFont(0, bold);
        break;
      case TRowKind::YesWord:
        item->setForeground(0, Green);
        break;
      case TRowKind::NoWord:
        item->setForeground(0, Maroon);
        break;
      case TRowKind::Again:
        item->setForeground(0, Qt::darkGray);
        item->setFont(0, italic);
        break;
    }
    open.resize(std::size_t(row.Depth));
    if (open.empty()) {
      top << item;
    } else {
      open.back()->addChild(item);
    }
    open.push_back(item);
    FRowItems[i] = item;
    FRowKeys << SearchKey(text);
  }

  const std::vector<int> unreachable = UnreachableNodes(nodes);
  if (!unreachable.empty()) {
    auto* apart = new QTreeWidgetItem(QStringList{
        QStringLiteral("Записи, до которых не доходит ни один путь: %1").arg(unreachable.size())});
    apart->setData(0, RowRole, -1);
    apart->setData(0, NodeRole, -1);
    apart->setForeground(0, Maroon);
    apart->setFont(0, bold);
    for (const int n : unreachable) {
      auto* item = new QTreeWidgetItem(QStringList{FromUtf8(RecordText(nodes, n))});
      item->setData(0, RowRole, -1);
      item->setData(0, NodeRole, n);
      apart->addChild(item);
    }
    top << apart;
  }
  FTree->addTopLevelItems(top);
  FTree->expandAll();
  static_cast<TListingView*>(FTree)->FitColumnToRows();
  FTree->setUpdatesEnabled(true);

  FFigures->setText(FromUtf8(FiguresText(Figures(nodes))));
  FMatches.clear();
  if (!FSearch->text().isEmpty()) Search(FSearch->text());
  UpdateState();
}

void TSlovarikWindow::UpdateState() {
  const QString reason = ReadOnlyLine();
  FReadOnlyLine->setText(reason);
  FReadOnlyLine->setVisible(!reason.isEmpty());
  const bool writable = reason.isEmpty();
  FStarterOffer->setVisible(writable && FDocument->Nodes().empty());
  for (QAction* action : FWriteActions) action->setEnabled(writable);
  FWriteOverAction->setEnabled(FDocument->NotAStore());
}

QString TSlovarikWindow::ReadOnlyLine() const { return FromUtf8(FDocument->ReadOnlyReason()); }

bool TSlovarikWindow::IsReadOnly() const { return !ReadOnlyLine().isEmpty(); }

QString TSlovarikWindow::FiguresLine() const { return FFigures->text(); }

QString TSlovarikWindow::StatusLine() const { return FStatus->text(); }

void TSlovarikWindow::ShowStatus(const QString& text) { FStatus->setText(text); }

std::optional<TTreeRow> TSlovarikWindow::RowOf(const QTreeWidgetItem* item) const {
  if (!item) return std::nullopt;
  const int row = item->data(0, RowRole).toInt();
  if (row < 0 || std::size_t(row) >= FRows.size()) return std::nullopt;
  return FRows[std::size_t(row)];
}

int TSlovarikWindow::NodeOf(const QTreeWidgetItem* item) const {
  if (!item) return -1;
  if (const auto row = RowOf(item)) return row->Node;
  return item->data(0, NodeRole).toInt();
}

QTreeWidgetItem* TSlovarikWindow::ItemOfRow(int row) const {
  return row >= 0 && std::size_t(row) < FRowItems.size() ? FRowItems[std::size_t(row)] : nullptr;
}

void TSlovarikWindow::Search(const QString& text) {
  FMatches.clear();
  FMatchAt = 0;
  const QString key = SearchKey(text.trimmed());
  if (key.isEmpty()) {
    ShowStatus(QString());
    FSearch->setStyleSheet(QString());
    return;
  }
  for (qsizetype i = 0; i < FRowKeys.size(); ++i) {
    if (FRowKeys[i].contains(key)) FMatches.push_back(int(i));
  }
  FSearch->setStyleSheet(FMatches.empty() ? QStringLiteral("background:#ffd0d0") : QString());
  if (FMatches.empty()) {
    ShowStatus(QStringLiteral("Не найдено."));
    return;
  }
  SearchNext();
}

void TSlovarikWindow::SearchNext() {
  if (FMatches.empty()) return;
  const int row = FMatches[FMatchAt % FMatches.size()];
  QTreeWidgetItem* item = FRowItems[std::size_t(row)];
  for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
    if (!up->isExpanded()) up->setExpanded(true);
  }
  FTree->setCurrentItem(item);
  FTree->scrollTo(FTree->currentIndex());  // the view's own, which also scrolls sideways
  ShowStatus(QStringLiteral("Найдено %1 из %2.").arg(FMatchAt % FMatches.size() + 1).arg(FMatches.size()));
  ++FMatchAt;
}

void TSlovarikWindow::EditCurrent() {
  if (IsReadOnly()) return;
  const auto row = RowOf(FTree->currentItem());
  if (!row || row->Kind == TRowKind::StartWord || row->Kind == TRowKind::Again) {
    if (row && row->Kind == TRowKind::StartWord) {
      ShowStatus(QStringLiteral("«ёжик» — первая догадка каждой игры, её не изменить."));
    }
    return;
  }
  // The editor waits for the user while the tree may be read anew: what is kept of it is the
  // place of the text and the text, never a record or an item.
  const std::uint64_t preparedOn = FDocument->Version();
  const int prepared = row->Node;
  const TNodePlace place = PlaceOf(FDocument->Nodes(), prepared);
  const TRowKind kind = row->Kind;
  TTextField field = TTextField::Question;
  QString title = QStringLiteral("Изменить вопрос");
  if (kind == TRowKind::YesWord) {
    field = TTextField::YesWord;
    title = QStringLiteral("Изменить слово для ответа Д А");
  } else if (kind == TRowKind::NoWord) {
    field = TTextField::NoWord;
    title = QStringLiteral("Изменить слово для ответа Н Е Т");
  }
  const auto textOf = [field](const TWordNode& node) {
    switch (field) {
      case TTextField::YesWord: return FromUtf8(node.YesWord.Utf8());
      case TTextField::NoWord: return FromUtf8(node.NoWord.Utf8());
      case TTextField::Question: break;
    }
    return FromUtf8(node.Question.Utf8());
  };
  const QString text = textOf(place.Record);
  const std::optional<QString> typed = FPrompts.EditText(this, title, text, MaxLength(field));
  if (!typed || *typed == text) return;
  if (typed->trimmed().isEmpty()) {
    const QString empty = QStringLiteral("Пустой текст не сохранить: Кубырке нужен вопрос или "
                                         "слово хотя бы из одной буквы. Ничего не записано.");
    ShowStatus(empty);
    FPrompts.ShowError(this, empty);
    return;
  }
  int edited = -1;
  const bool written = Write(
      preparedOn,
      [&](TNodeSpan nodes, bool changed) {
        const int n = changed ? FindPlace(nodes, place) : prepared;
        if (n < 0 || textOf(nodes[std::size_t(n)]) != text) {
          throw EStoreMoved(ToUtf8(
              QStringLiteral("Пока вы исправляли, файл изменила другая программа, и «%1» в нём "
                             "больше нет на прежнем месте; ничего не изменено.")
                  .arg(text)));
        }
        edited = n;
        return WithText(nodes, n, field, ToUtf8(*typed));
      },
      QStringLiteral("Изменено и сохранено."), false);
  if (!written) return;
  for (std::size_t i = 0; i < FRows.size(); ++i) {
    if (FRows[i].Kind == kind && FRows[i].Node == edited) FTree->setCurrentItem(FRowItems[i]);
  }
}

void TSlovarikWindow::ForgetCurrent() {
  if (IsReadOnly()) return;
  const int node = NodeOf(FTree->currentItem());
  if (node < 0) return;
  const auto row = RowOf(FTree->currentItem());
  // The box waits for the user while the tree may be read anew: only the question's place and
  // what it would take along are kept.
  const std::uint64_t preparedOn = FDocument->Version();
  const TNodeSpan nodes = FDocument->Nodes();
  const TNodePlace place = PlaceOf(nodes, node);
  const std::size_t going = ForgetSet(nodes, node).size();
  const QString question = FromUtf8(nodes[std::size_t(node)].Question.Utf8());
  const QString rest =
      going == 1 ? QStringLiteral("Кубырка больше не будет его задавать.")
                 : QStringLiteral("С ним уйдёт всё, что Кубырка выучил после него на обеих "
                                  "ветках. Всего уйдёт %1.")
                       .arg(QuestionsText(going));
  QString text = QStringLiteral("Забыть вопрос «%1»? %2").arg(question, rest);
  if (row && (row->Kind == TRowKind::YesWord || row->Kind == TRowKind::NoWord)) {
    // A word is learnt with the question that tells it apart; it goes with that lesson.
    const TWordNode& learnt = nodes[std::size_t(node)];
    const QString word =
        FromUtf8((row->Kind == TRowKind::YesWord ? learnt.YesWord : learnt.NoWord).Utf8());
    text = QStringLiteral("Забыть слово «%1»? Кубырка выучил его вместе с вопросом «%2»: забыть "
                          "слово значит забыть этот вопрос. %3")
               .arg(word, question, rest);
  }
  if (!FPrompts.Confirm(this, QStringLiteral("Забыть урок"), text, QStringLiteral("Забыть"))) {
    return;
  }
  Write(
      preparedOn,
      [&](TNodeSpan now, bool changed) {
        const int n = changed ? FindPlace(now, place) : node;
        if (n < 0) {
          throw EStoreMoved(ToUtf8(
              QStringLiteral("Пока вы решали, файл изменила другая программа, и вопроса «%1» в "
                             "нём больше нет на прежнем месте; ничего не забыто.")
                  .arg(question)));
        }
        const std::size_t nowGoing = ForgetSet(now, n).size();
        if (nowGoing != going) {
          throw EStoreMoved(ToUtf8(
              QStringLiteral("Пока вы решали, Кубырка выучил новое: с вопросом «%1» ушло бы %2, "
                             "а не %3. Ничего не забыто; посмотрите и решите ещё раз.")
                  .arg(question, QuestionsText(nowGoing), QuestionsText(going))));
        }
        return Forget(now, n);
      },
      QStringLiteral("Забыто: %1.").arg(QuestionsText(going)), false);
}

void TSlovarikWindow::ExportToText() {
  const QFileInfo store(QString::fromStdString(FDocument->Path()));
  const QString suggested =
      QDir(QDir::homePath()).filePath(store.completeBaseName() + QStringLiteral(".txt"));
  const QString path = FPrompts.SaveTextPath(this, suggested);
  if (path.isEmpty()) return;
  try {
    WriteTextFile(QDir::cleanPath(path).toStdString(), ExportText(FDocument->Nodes()),
                  FDocument->Path(), FFiles);
  } catch (const std::exception& e) {
    const QString message = QStringLiteral("Не удалось записать текст в %1: %2")
                                .arg(QDir::toNativeSeparators(path), FromUtf8(e.what()));
    ShowStatus(message);
    FPrompts.ShowError(this, message);
    return;
  }
  ShowStatus(QStringLiteral("Записано в текст: %1.").arg(QuestionsText(FDocument->Nodes().size())));
}

void TSlovarikWindow::SaveAsPicture() {
  const QFileInfo store(QString::fromStdString(FDocument->Path()));
  QString path = FPrompts.SavePicturePath(
      this, QDir(QDir::homePath()).filePath(store.completeBaseName() + QStringLiteral(".pdf")));
  if (path.isEmpty()) return;
  // A name typed without an ending is meant for printing.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  const TPictureResult result = SaveTreePicture(FDocument->Nodes(), path, store.filePath());
  if (!result.Error.isEmpty()) {
    FPrompts.ShowError(this, QStringLiteral("Картинка не сохранена в %1: %2.")
                                 .arg(QDir::toNativeSeparators(path), result.Error));
    return;
  }
  ShowStatus(PictureKindOf(path) == TPictureKind::Pdf
                 ? QStringLiteral("Картинка сохранена: %1, %2 A4.")
                       .arg(QDir::toNativeSeparators(path),
                            FromUtf8(CountText(result.Pages, "лист", "листа", "листов")))
                 : QStringLiteral("Картинка сохранена: %1.").arg(QDir::toNativeSeparators(path)));
}

void TSlovarikWindow::ImportFromText() {
  if (IsReadOnly()) return;
  const QString path = FPrompts.OpenTextPath(this, QDir::homePath());
  if (path.isEmpty()) return;
  const QString name = QFileInfo(path).fileName();
  const TTextFile file = ReadTextFile(ToUtf8(path));
  if (!file.Error.empty()) {
    FPrompts.ShowError(this, QStringLiteral("Не удалось прочитать %1: %2.\nНичего не записано.")
                                 .arg(QDir::toNativeSeparators(path), FromUtf8(file.Error)));
    return;
  }
  const TImported imported = ImportText(file.Bytes);
  if (imported.Error) {
    const QString where = imported.Error->Line > 0
                              ? QStringLiteral("%1, строка %2").arg(name).arg(imported.Error->Line)
                              : name;
    FPrompts.ShowError(this, QStringLiteral("%1: %2.\nНичего не записано.")
                                 .arg(where, FromUtf8(imported.Error->Reason)));
    return;
  }
  QString done = QStringLiteral("Импортировано: %1.").arg(QuestionsText(imported.Nodes.size()));
  if (!imported.Encoding.empty()) {
    done += QStringLiteral(" Текст был в кодировке %1.").arg(FromUtf8(imported.Encoding));
  }
  if (imported.Nodes.empty()) {
    // Most likely the wrong file: say what it would do, and do it only when asked to.
    const std::uint64_t preparedOn = FDocument->Version();
    const std::vector<TWordNode> seen(FDocument->Nodes().begin(), FDocument->Nodes().end());
    const QString text = QStringLiteral("В «%1» нет ни одного вопроса. Если импортировать его, "
                                        "Кубырка забудет всё, что знает (%2). Прежний файл "
                                        "останется рядом копией.")
                             .arg(name, QuestionsText(seen.size()));
    if (!FPrompts.Confirm(this, QStringLiteral("Импорт из текста"), text,
                          QStringLiteral("Импортировать пустой"))) {
      return;
    }
    Write(preparedOn, ReplacingSeen(seen, {}, QStringLiteral("ничего не заменено")), done, true);
    return;
  }
  ReplaceWhole(imported.Nodes, QStringLiteral("вопросами из «%1»").arg(name),
               QStringLiteral("Импорт из текста"), done);
}

void TSlovarikWindow::PlantStarterTree() {
  if (IsReadOnly()) return;
  const std::vector<TWordNode> starter = ImportText(StarterTreeText).Nodes;
  ReplaceWhole(starter, QStringLiteral("первыми словами"), QStringLiteral("Первые слова"),
               QStringLiteral("Кубырка знает первые слова: %1.").arg(QuestionsText(starter.size())));
}

void TSlovarikWindow::ReplaceWhole(const std::vector<TWordNode>& nodes, const QString& with,
                                   const QString& title, const QString& done) {
  const std::uint64_t preparedOn = FDocument->Version();
  const std::vector<TWordNode> seen(FDocument->Nodes().begin(), FDocument->Nodes().end());
  // An empty tree has nothing to lose, so there is nothing to ask.
  if (!seen.empty()) {
    const QString text = QStringLiteral("Заменить всё, что знает Кубырка (%1), %2 (%3)? Прежний "
                                        "файл останется рядом копией.")
                             .arg(QuestionsText(seen.size()), with, QuestionsText(nodes.size()));
    if (!FPrompts.Confirm(this, title, text, QStringLiteral("Заменить"))) return;
  }
  Write(preparedOn, ReplacingSeen(seen, nodes, QStringLiteral("ничего не заменено")), done, true);
}

void TSlovarikWindow::StartAfresh() {
  if (IsReadOnly()) return;
  const std::uint64_t preparedOn = FDocument->Version();
  const std::vector<TWordNode> seen(FDocument->Nodes().begin(), FDocument->Nodes().end());
  const QString text = QStringLiteral("Кубырка забудет всё, чему научился (%1), и начнёт учиться "
                                      "заново. Прежний файл останется рядом копией.")
                           .arg(QuestionsText(seen.size()));
  if (!FPrompts.Confirm(this, QStringLiteral("Начать заново"), text,
                        QStringLiteral("Забыть всё"))) {
    return;
  }
  Write(preparedOn, ReplacingSeen(seen, {}, QStringLiteral("ничего не забыто")),
        QStringLiteral("Кубырка всё забыл и начнёт учиться заново."), true);
}

void TSlovarikWindow::RestoreBackup() {
  if (IsReadOnly()) return;
  const std::vector<TBackup> backups = FDocument->Backups();
  if (backups.empty()) {
    FPrompts.ShowError(this, QStringLiteral("Копий этого файла пока нет: Словарик делает копию "
                                            "перед каждым изменением."));
    return;
  }
  QStringList items;
  for (const TBackup& b : backups) {
    QString item = QStringLiteral("%1 — %2").arg(FromUtf8(b.Date), QuestionsText(std::size_t(b.Questions)));
    // Copies of one second with as many questions: the list chooses by its text.
    for (int same = 2; items.contains(item); ++same) {
      item = QStringLiteral("%1 — %2 (%3)")
                 .arg(FromUtf8(b.Date), QuestionsText(std::size_t(b.Questions)))
                 .arg(same);
    }
    items << item;
  }
  const int chosen = FPrompts.ChooseBackup(this, items);
  if (chosen < 0 || std::size_t(chosen) >= backups.size()) return;
  const TBackup& backup = backups[std::size_t(chosen)];
  TStoreDocument copy(backup.Path, FFiles);
  copy.Open(false);
  if (!copy.Existed() || copy.ReadErrorCode() != 0 || copy.NotAStore()) {
    const QString why = copy.ReadErrorCode() != 0 ? FromUtf8(RussianIoText(copy.ReadErrorCode()))
                                                  : QStringLiteral("это не файл Кубырки");
    FPrompts.ShowError(this, QStringLiteral("Копию %1 не вернуть: %2. Ничего не записано.")
                                 .arg(QDir::toNativeSeparators(FromUtf8(backup.Path)), why));
    return;
  }
  const std::vector<TWordNode> nodes(copy.Nodes().begin(), copy.Nodes().end());
  const QString date = FromUtf8(backup.Date);
  ReplaceWhole(nodes, QStringLiteral("копией от %1").arg(date), QStringLiteral("Вернуть копию"),
               QStringLiteral("Возвращена копия от %1: %2.").arg(date, QuestionsText(nodes.size())));
}

void TSlovarikWindow::WriteOverNonStore() {
  if (!FDocument->NotAStore()) return;
  const QString name = QFileInfo(QString::fromStdString(FDocument->Path())).fileName();
  const QString text =
      QStringLiteral("«%1» — не файл Кубырки. Если записать в него словарь, он станет файлом "
                     "Кубырки, а прежнее содержимое останется рядом копией. Разрешить запись?")
          .arg(name);
  if (!FPrompts.Confirm(this, QStringLiteral("Сохранить как словарь"), text,
                        QStringLiteral("Разрешить запись"))) {
    return;
  }
  FDocument->AllowWritingOver();
  UpdateState();
  ShowStatus(QStringLiteral("В «%1» можно записать словарь; перед записью будет сделана копия.")
                 .arg(name));
}

bool TSlovarikWindow::Write(std::uint64_t preparedOn, const TTreeEdit& edit, const QString& done,
                            bool tellBackup) {
  // The watcher would report our own save as a change; the document already holds it.
  FChangeTimer->stop();
  FWatcher->blockSignals(true);
  QString message = done;
  bool written = false;
  try {
    const TWriteResult result = FDocument->Write(preparedOn, edit);
    if (result.Changed) {
      message += QStringLiteral(" Файл тем временем изменила другая программа; это сделано в нём, "
                                "прочитанном заново.");
    }
    if (tellBackup && !result.Backup.empty()) {
      message += QStringLiteral(" Прежний файл: %1.")
                     .arg(QDir::toNativeSeparators(QString::fromStdString(result.Backup)));
    }
    written = true;
  } catch (const EStoreMoved& e) {
    message = FromUtf8(e.what());
  } catch (const std::exception& e) {
    message = FromUtf8(RussianErrorText(e)) + QStringLiteral(" Ничего не записано.");
  }
  Populate();
  WatchStore();
  FWatcher->blockSignals(false);
  ShowStatus(message);
  if (!written) FPrompts.ShowError(this, message);
  return written;
}

void TSlovarikWindow::WatchStore() {
  if (!FWatcher->files().isEmpty()) FWatcher->removePaths(FWatcher->files());
  if (!FWatcher->directories().isEmpty()) FWatcher->removePaths(FWatcher->directories());
  const QFileInfo store(QString::fromStdString(FDocument->Path()));
  if (store.exists()) FWatcher->addPath(store.filePath());
  if (store.dir().exists()) FWatcher->addPath(store.dir().path());
}

void TSlovarikWindow::StoreChangedOnDisk() {
  WatchStore();  // a rename replaces the file the watcher followed
  LookAtStore();
}

void TSlovarikWindow::LookAtStore() {
  if (!FDocument->ChangedOnDisk()) {
    const bool wasHeld = FDocument->InUseByGame();
    FDocument->LookAtLock();
    if (FDocument->InUseByGame() != wasHeld) UpdateState();
    return;
  }
  FDocument->Open();
  Populate();
  WatchStore();
  ShowStatus(QStringLiteral("Файл изменила другая программа; он прочитан заново."));
}
