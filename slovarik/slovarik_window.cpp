// slovarik_window.cpp: the Словарик's window and what its menus do.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "slovarik/slovarik_window.h"

#include <algorithm>
#include <functional>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assets/square_icon.h"
#include "engine/starter_tree.h"
#include "engine/text_file.h"
#include "engine/text_form.h"
#include "slovarik/command_line.h"
#include "slovarik/edit_dialog.h"
#include "slovarik/listing_view.h"
#include "slovarik/tree_picture.h"
#include "slovarik/window_place.h"

namespace {

// Each item Populate makes carries RowRole, with -1 marking items outside the listing. NodeRole is
// set just on those, so it must be read after RowRole has turned out to be -1, as NodeOf does.
constexpr int RowRole = Qt::UserRole;       // index into the listing's rows, or -1
constexpr int NodeRole = Qt::UserRole + 1;  // the record of an unreachable item

const QColor Navy(0, 0, 128);
const QColor Green(0, 128, 0);
const QColor Maroon(128, 0, 0);

QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

std::string ToUtf8(const QString& s) { return s.toStdString(); }

// Search ignores case and the difference between ё and е, as children type either.
QString SearchKey(QString text) {
  // Lowercasing comes first: capital Ё is then already ё, and one replacement covers both. The
  // typed text and the row texts must both go through this function, or "Ёлка" would not be found
  // by "елка".
  text = text.toLower();
  text.replace(QChar(0x0451), QChar(0x0435));
  return text;
}

// A question or word row whose text holds no letter.
bool IsBlankRow(const TTreeRow& row, TNodeSpan nodes) {
  if (row.Node < 0) return false;
  const TWordNode& n = nodes[std::size_t(row.Node)];
  switch (row.Kind) {
    case TRowKind::Question: return IsBlank(n.Question);
    case TRowKind::YesWord: return IsBlank(n.YesWord);
    case TRowKind::NoWord: return IsBlank(n.NoWord);
    default: return false;
  }
}

QString QuestionsText(std::size_t n) {
  // Russian needs three forms of the noun after a number: 1 вопрос, 2 вопроса, 5 вопросов.
  return FromUtf8(CountText(int(n), "вопрос", "вопроса", "вопросов"));
}

// A change of the whole tree: `nodes` in place of `seen`, the tree the user agreed to give up,
// and of no other. `notDone` ends the line that says nothing was written ("ничего не заменено").
TTreeEdit ReplacingSeen(std::vector<TWordNode> seen, std::vector<TWordNode> nodes,
                        QString notDone) {
  // The edit owns both trees, so it does not lean on its caller's locals or on a span into the
  // document. It runs inside the document's Write and stops it by throwing.
  return [seen = std::move(seen), nodes = std::move(nodes), notDone = std::move(notDone)](
             TNodeSpan now, bool changed) {
    // A changed file alone is no obstacle. If another program rewrote it with equal records in the
    // same order, the user still agreed to give up exactly this tree, and the edit goes on.
    if (changed && !std::equal(now.begin(), now.end(), seen.begin(), seen.end())) {
      throw EStoreMoved(ToUtf8(QStringLiteral("Пока вы решали, файл изменила другая программа "
                                              "(теперь в нём %1); %2: посмотрите и решите ещё раз.")
                                   .arg(QuestionsText(now.size()), notDone)));
    }
    // The lambda is not mutable, so this returns a copy and leaves the edit able to run again with
    // the same result.
    return nodes;
  };
}

}  // namespace

// The status line: one line, cut with an ellipsis where the window is too narrow for it, the
// whole text in its tooltip.
class TStatusLabel final : public QLabel {
public:
  using QLabel::QLabel;

  void SetWhole(const QString& text) {
    FWhole = text;
    Fit();
  }
  const QString& Whole() const { return FWhole; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    Fit();
  }

private:
  void Fit() {
    const QString shown = fontMetrics().elidedText(FWhole, Qt::ElideRight, contentsRect().width());
    setText(shown);
    setToolTip(shown == FWhole ? QString() : FWhole);
  }

  QString FWhole;
};

QIcon SlovarikIcon() {
  return SquareIconFromFiles(QStringLiteral(":/slovarik/icon"), QStringLiteral("kubyrka-slovarik_"),
                             128);
}

// True comes back just for the yes button. Отмена is the default, so pressing Enter without
// reading changes nothing, and closing the box or pressing Escape also counts as no.
bool TSlovarikPrompts::Confirm(QWidget* parent, const QString& title, const QString& text,
                               const QString& yes) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
  QPushButton* yesButton = box.addButton(yes, QMessageBox::AcceptRole);
  box.setDefaultButton(box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole));
  box.exec();
  return box.clickedButton() == yesButton;
}

namespace {

// A text and a list under it, scrolled when long, with `yes` and «Отмена», or «ОК» alone when
// `yes` is empty. True when `yes` was chosen.
bool ListDialog(QWidget* parent, const QString& title, const QString& text,
                const QStringList& items, const QString& yes) {
  QDialog dialog(parent);
  dialog.setWindowTitle(title);
  // Wide enough for a sentence a line, so that the question does not stand as a narrow column.
  dialog.setMinimumWidth(dialog.fontMetrics().averageCharWidth() * 70);
  auto* layout = new QVBoxLayout(&dialog);
  auto* said = new QLabel(text, &dialog);
  said->setWordWrap(true);
  said->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(said);
  // Every item, however many: a long list scrolls instead of being cut.
  auto* list = new QListWidget(&dialog);
  list->addItems(items);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  list->setFocusPolicy(Qt::NoFocus);
  list->setWordWrap(true);
  const int rows = int(std::min<qsizetype>(items.size(), 12));
  list->setFixedHeight(list->sizeHintForRow(0) * std::max(rows, 1) + 2 * list->frameWidth() + 4);
  list->setVisible(!items.isEmpty());
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* yesButton = nullptr;
  if (!yes.isEmpty()) {
    yesButton = buttons->addButton(yes, QDialogButtonBox::AcceptRole);
    QObject::connect(yesButton, &QPushButton::clicked, &dialog, &QDialog::accept);
  }
  QPushButton* back = buttons->addButton(yes.isEmpty() ? QStringLiteral("ОК")
                                                       : QStringLiteral("Отмена"),
                                         QDialogButtonBox::RejectRole);
  back->setDefault(true);
  back->setFocus();
  QObject::connect(back, &QPushButton::clicked, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  return dialog.exec() == QDialog::Accepted && yesButton;
}

}  // namespace

bool TSlovarikPrompts::ConfirmWithList(QWidget* parent, const QString& title, const QString& text,
                                       const QStringList& items, const QString& yes) {
  return ListDialog(parent, title, text, items, yes);
}

void TSlovarikPrompts::ShowReport(QWidget* parent, const QString& title, const QString& text,
                                  const QStringList& items) {
  ListDialog(parent, title, text, items, QString());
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
  // SVG is offered only when CanWriteSvg() says it can be written, so that the user cannot pick a
  // kind that is bound to fail.
  const QString svg = CanWriteSvg() ? QStringLiteral(";;Рисунок SVG (*.svg)") : QString();
  QString chosen;
  QString path = QFileDialog::getSaveFileName(
      parent, QStringLiteral("Сохранить как картинку"), suggested,
      QStringLiteral("PDF для печати на листах A4 (*.pdf);;Картинка PNG (*.png)") + svg, &chosen);
  // A name typed without an ending takes the kind chosen below it: "(*.png)" gives ".png".
  const qsizetype star = chosen.lastIndexOf(QStringLiteral("(*"));
  // For "Картинка PNG (*.png)" the part after "(*" is ".png)", and chopping one character leaves
  // ".png". When the dialog reports no filter, star is -1 and the name stays bare; SaveAsPicture
  // then gives it ".pdf".
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && star >= 0)
    path += chosen.mid(star + 2).chopped(1);
  return path;
}

QString TSlovarikPrompts::SaveStorePath(QWidget* parent, const QString& suggested) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить как новый файл Кубырки"),
                                      suggested, QStringLiteral("Файл Кубырки (*.vpr)"));
}

// An empty optional means the user cancelled. An empty string means the text was accepted empty,
// which EditCurrent answers with an error.
std::optional<QString> TSlovarikPrompts::EditText(QWidget* parent, const QString& title,
                                                  const QString& text, std::size_t maxLength) {
  TEditDialog dialog(parent, title, text, maxLength);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Text();
}

int TSlovarikPrompts::ChooseBackup(QWidget* parent, const QStringList& items) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Вернуть копию"));
  dialog.setLabelText(QStringLiteral("Копия делается перед каждым изменением; хранятся %1 "
                                     "последних.\nКакую вернуть?")
                          .arg(TStoreDocument::KeptBackups));
  dialog.setComboBoxItems(items);
  dialog.setComboBoxEditable(false);
  // Qt's own buttons say «OK» in Latin letters whatever the translation.
  dialog.setOkButtonText(QStringLiteral("ОК"));
  dialog.setCancelButtonText(QStringLiteral("Отмена"));
  if (dialog.exec() != QDialog::Accepted) return -1;
  return int(items.indexOf(dialog.textValue()));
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
  // Every drawn size, each handed out at its own pixels at any scale, so that a title bar or a
  // task bar takes the small drawing (the face over a book), never a larger one shrunk.
  setWindowIcon(SlovarikIcon());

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

  // A store renamed, moved or deleted while shown: never an empty store to seed, but a file to
  // find again, or what is shown to keep.
  FGoneOffer = new QWidget(central);
  auto* gone = new QHBoxLayout(FGoneOffer);
  gone->setContentsMargins(0, 0, 0, 0);
  auto* find = new QPushButton(QStringLiteral("Найти файл…"), FGoneOffer);
  connect(find, &QPushButton::clicked, this, &TSlovarikWindow::LookForStore);
  gone->addWidget(find);
  auto* keep = new QPushButton(QStringLiteral("Сохранить показанное как новый файл…"), FGoneOffer);
  connect(keep, &QPushButton::clicked, this, &TSlovarikWindow::SaveShownAsNewStore);
  gone->addWidget(keep);
  gone->addStretch();
  FGoneOffer->setVisible(false);
  layout->addWidget(FGoneOffer);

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
  // Delete and F2 reach the listing itself while their actions are off (a file only shown).
  FTree->installEventFilter(this);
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

  FStatus = new TStatusLabel(this);
  // A long line must not hold the window wide open; what is cut off is in the tooltip.
  FStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  FStatus->setMinimumWidth(1);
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

// Defined in this file, where TStoreDocument is a complete type, as the unique_ptr needs in order
// to delete it.
TSlovarikWindow::~TSlovarikWindow() = default;

bool TSlovarikWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FTree && event->type() == QEvent::KeyPress && IsReadOnly()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete) ForgetCurrent();
    if (key == Qt::Key_F2) EditCurrent();
  }
  return QMainWindow::eventFilter(watched, event);
}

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
  add(file, QStringLiteral("Проверить"), QKeySequence(), call(&TSlovarikWindow::CheckStore), false);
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
  add(edit, QStringLiteral("Забыть…"), QKeySequence::Delete,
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
  FGone = false;
  FDocument = std::make_unique<TStoreDocument>(QDir::cleanPath(path).toStdString(), FFiles);
  FDocument->Open();
  FPathLine->setText(QStringLiteral("Файл: %1").arg(QDir::toNativeSeparators(path)));
  FPathLine->setToolTip(QDir::toNativeSeparators(path));
  Populate();
  WatchStore();
  ShowStatus(FDocument->Existed() ? QStringLiteral("Прочитано: %1.").arg(QuestionsText(FDocument->Nodes().size()))
                                  : QStringLiteral("Файла пока нет: Кубырка ещё ничему не учился."));
}

bool TSlovarikWindow::NoticeGone() {
  const bool there = QFileInfo::exists(QString::fromStdString(FDocument->Path()));
  if (FGone) {
    if (!there) return true;
    // Back in its place (renamed back, or written again): read it as it is now.
    FGone = false;
    FDocument->Open();
    Populate();
    WatchStore();
    ShowStatus(QStringLiteral("Файл снова на месте; он прочитан заново: %1.")
                   .arg(QuestionsText(FDocument->Nodes().size())));
    return true;
  }
  if (there || !FDocument->Existed()) return false;
  FGone = true;
  UpdateState();
  ShowStatus(QStringLiteral("Файла больше нет на прежнем месте; показано то, что в нём было."));
  return true;
}

void TSlovarikWindow::LookForStore() {
  const QString was = QString::fromStdString(FDocument->Path());
  const QString path = FPrompts.OpenStorePath(this, QFileInfo(was).absolutePath());
  if (path.isEmpty()) return;
  OpenStore(path);
}

void TSlovarikWindow::SaveShownAsNewStore() {
  const QString was = QString::fromStdString(FDocument->Path());
  const QString path = FPrompts.SaveStorePath(this, was);
  if (path.isEmpty()) return;
  const std::vector<TWordNode> shown(FDocument->Nodes().begin(), FDocument->Nodes().end());
  TStoreDocument target(QDir::cleanPath(path).toStdString(), FFiles);
  target.Open();
  QString message;
  try {
    if (target.NotAStore()) throw ENotAStore();
    const std::string backup = target.Replace(shown, true);
    OpenStore(path);
    message = QStringLiteral("Показанное сохранено как новый файл: %1.")
                  .arg(QuestionsText(shown.size()));
    if (!backup.empty()) {
      message += QStringLiteral(" Прежний файл: %1.")
                     .arg(QDir::toNativeSeparators(QString::fromStdString(backup)));
    }
  } catch (const std::exception& e) {
    message = FromUtf8(RussianErrorText(e)) + QStringLiteral(" Ничего не записано.");
    FPrompts.ShowError(this, message);
  }
  ShowStatus(message);
}

void TSlovarikWindow::Reload() {
  if (NoticeGone()) return;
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
    if (IsBlankRow(row, nodes)) {
      // A lesson taught from an empty box: a fault to mend, which the game would ask or name.
      item->setText(0, text + QStringLiteral("  ⚠ нет ни одной буквы"));
      item->setBackground(0, QColor(0xff, 0xd0, 0xd0));
      item->setToolTip(0, QStringLiteral("Нет ни одной буквы: исправьте («Изменить», F2) или "
                                         "забудьте (Delete)."));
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
  FGoneOffer->setVisible(FGone);
  for (QAction* action : FWriteActions) action->setEnabled(writable);
  FWriteOverAction->setEnabled(FDocument->NotAStore());
}

QString TSlovarikWindow::ReadOnlyLine() const {
  if (FGone) {
    return QStringLiteral("Файла %1 больше нет на этом месте: его переименовали, перенесли или "
                          "удалили, пока Словарик был открыт. Показано то, что в нём было; "
                          "ничего не записывается. Найдите файл или сохраните показанное как "
                          "новый файл.")
        .arg(QDir::toNativeSeparators(QString::fromStdString(FDocument->Path())));
  }
  QString reason = FromUtf8(FDocument->ReadOnlyReason());
  if (FDocument->NotAStore()) {
    // Most often a text the Словарик exported, opened as if it were the store.
    reason += QStringLiteral(" Если это текст, сохранённый «Экспортом в текст», его слова "
                             "возвращают так: откройте файл Кубырки и выберите «Файл → Импорт "
                             "из текста…».");
  }
  return reason;
}

// An empty reason is the one sign that writing is allowed; there is no separate flag to keep in
// step with the text.
bool TSlovarikWindow::IsReadOnly() const { return !ReadOnlyLine().isEmpty(); }

QString TSlovarikWindow::FiguresLine() const { return FFigures->text(); }

QString TSlovarikWindow::StatusLine() const { return FStatus->Whole(); }

void TSlovarikWindow::ShowStatus(const QString& text) {
  FStatus->SetWhole(text);
}

// Returns a copy of the row, so the answer outlives a later Populate. Nothing comes back for no
// item, for the group of unreachable records and for the records in it.
std::optional<TTreeRow> TSlovarikWindow::RowOf(const QTreeWidgetItem* item) const {
  if (!item) return std::nullopt;
  const int row = item->data(0, RowRole).toInt();
  if (row < 0 || std::size_t(row) >= FRows.size()) return std::nullopt;
  return FRows[std::size_t(row)];
}

// The record behind any item, or -1 for none. A listing row is asked first because such items
// carry no NodeRole; a word's row gives the record of the question it was learnt with.
int TSlovarikWindow::NodeOf(const QTreeWidgetItem* item) const {
  if (!item) return -1;
  if (const auto row = RowOf(item)) return row->Node;
  return item->data(0, NodeRole).toInt();
}

// Runs on each change of the field and again from Populate. It collects the matching rows in
// listing order and lets SearchNext show the first.
void TSlovarikWindow::Search(const QString& text) {
  FMatches.clear();
  FMatchAt = 0;
  // The key is trimmed, so a field of nothing but spaces counts as empty and clears the red
  // background and the status instead of matching rows that contain a space.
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

// Steps through the matches in a circle. FMatchAt just counts up and the remainder picks the
// match: with 3 matches, a count of 3 gives 3 % 3 = 0, so the first comes round again as "1 из 3".
void TSlovarikWindow::SearchNext() {
  if (FMatches.empty()) return;
  const int row = FMatches[FMatchAt % FMatches.size()];
  QTreeWidgetItem* item = FRowItems[std::size_t(row)];
  // The user may have folded a branch; each folded ancestor is opened so that the match can be
  // seen.
  for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
    if (!up->isExpanded()) up->setExpanded(true);
  }
  FTree->setCurrentItem(item);
  FTree->scrollTo(FTree->currentIndex());  // the view's own, which also scrolls sideways
  ShowStatus(QStringLiteral("Найдено %1 из %2.").arg(FMatchAt % FMatches.size() + 1).arg(FMatches.size()));
  // Moved on after the report, so the next call takes the following match. Right after Search the
  // first match is shown and the count is already 1.
  ++FMatchAt;
}

bool TSlovarikWindow::RefusedReadOnly(const QString& what) {
  if (!IsReadOnly()) return false;
  // A key or a double click that does nothing without a word looks like a broken program.
  ShowStatus(QStringLiteral("%1 нельзя: %2").arg(what, ReadOnlyLine()));
  return true;
}

void TSlovarikWindow::EditCurrent() {
  if (RefusedReadOnly(QStringLiteral("Изменить"))) return;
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
  if (!StoresALetter(ToUtf8(*typed), MaxLength(field))) {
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
  if (RefusedReadOnly(QStringLiteral("Забыть"))) return;
  const int node = NodeOf(FTree->currentItem());
  if (node < 0) return;
  const auto row = RowOf(FTree->currentItem());
  // On a word's row the word goes with the question that taught it, and the other answer
  // stays; elsewhere the question goes with all below it.
  const bool wordRow = row && (row->Kind == TRowKind::YesWord || row->Kind == TRowKind::NoWord);
  const bool yes = wordRow && row->Kind == TRowKind::YesWord;
  const auto forget = [wordRow, yes](TNodeSpan from, int n) {
    return wordRow ? ForgetWord(from, n, yes) : Forget(from, n);
  };
  // The box waits for the user while the tree may be read anew: only the question's place and
  // what it would take along are kept.
  const std::uint64_t preparedOn = FDocument->Version();
  const TNodeSpan nodes = FDocument->Nodes();
  const TNodePlace place = PlaceOf(nodes, node);
  const std::vector<TWordNode> after = forget(nodes, node);
  const std::size_t going = nodes.size() - after.size();
  const std::vector<std::string> gone = GoneWords(nodes, after);
  const TWordNode& learnt = nodes[std::size_t(node)];
  const QString question = FromUtf8(learnt.Question.Utf8());
  QString text;
  QString done = QStringLiteral("Забыто: %1.").arg(QuestionsText(going));
  if (wordRow) {
    const QString word = FromUtf8((yes ? learnt.YesWord : learnt.NoWord).Utf8());
    const QString other = FromUtf8((yes ? learnt.NoWord : learnt.YesWord).Utf8());
    text = QStringLiteral("Забыть слово «%1»? Уйдёт вопрос «%2», которым Кубырка отличал его от "
                          "«%3», и на месте вопроса Кубырка будет называть «%3».")
               .arg(word, question, other);
    if (after.empty()) {
      text = QStringLiteral("Забыть слово «%1»? Уйдёт вопрос «%2», которым Кубырка отличал его "
                            "от «%3», а другого вопроса он не знает: Кубырка забудет всё.")
                 .arg(word, question, other);
    } else if (going > 1) {
      text += QStringLiteral(" С вопросом уйдёт и всё, что Кубырка выучил после слова «%1»: "
                             "всего %2.")
                  .arg(word, QuestionsText(going));
    }
    done = QStringLiteral("Забыто слово «%1» (%2).").arg(word, QuestionsText(going));
  } else {
    text = QStringLiteral("Забыть вопрос «%1»? %2")
               .arg(question, going == 1
                                  ? QStringLiteral("Кубырка больше не будет его задавать.")
                                  : QStringLiteral("С ним уйдёт всё, что Кубырка выучил после "
                                                   "него на обеих ветках. Всего уйдёт %1.")
                                        .arg(QuestionsText(going)));
  }
  QStringList words;
  for (const std::string& w : gone) words << FromUtf8(w);
  text += words.isEmpty()
              ? QStringLiteral("\nНи одного слова Кубырка не забудет.")
              : QStringLiteral("\nКубырка забудет %1:")
                    .arg(FromUtf8(CountText(int(words.size()), "слово", "слова", "слов")));
  if (!FPrompts.ConfirmWithList(this, QStringLiteral("Забыть урок"), text, words,
                                QStringLiteral("Забыть"))) {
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
        std::vector<TWordNode> nowAfter = forget(now, n);
        const std::size_t nowGoing = now.size() - nowAfter.size();
        if (nowGoing != going) {
          throw EStoreMoved(ToUtf8(
              QStringLiteral("Пока вы решали, Кубырка выучил новое: с вопросом «%1» ушло бы %2, "
                             "а не %3. Ничего не забыто; посмотрите и решите ещё раз.")
                  .arg(question, QuestionsText(nowGoing), QuestionsText(going))));
        }
        if (GoneWords(now, nowAfter) != gone) {
          throw EStoreMoved(ToUtf8(
              QStringLiteral("Пока вы решали, файл изменила другая программа, и с вопросом «%1» "
                             "ушли бы другие слова. Ничего не забыто; посмотрите и решите ещё "
                             "раз.")
                  .arg(question)));
        }
        return nowAfter;
      },
      done, false);
}

// Open to read-only stores too, as it changes nothing in the store.
void TSlovarikWindow::ExportToText() {
  // completeBaseName drops just the last ending: "слова.старые.vpr" is offered as
  // "слова.старые.txt".
  const QFileInfo store(QString::fromStdString(FDocument->Path()));
  const QString suggested =
      QDir(QDir::homePath()).filePath(store.completeBaseName() + QStringLiteral(".txt"));
  const QString path = FPrompts.SaveTextPath(this, suggested);
  if (path.isEmpty()) return;
  try {
    // The nodes are taken after the dialog closes, so the text holds the tree as it is now,
    // including anything read anew while the user was choosing a name.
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
  // The pictures folder («Изображения» on Windows), as a picture belongs there.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  QString path = FPrompts.SavePicturePath(
      this, QDir(folder).filePath(store.completeBaseName() + QStringLiteral(".pdf")));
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

// The file is read and parsed completely before any question is asked, so an unreadable or faulty
// text ends in an error box with the store untouched.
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
    // A line number above zero is added to the name, as in "слова.txt, строка 7"; otherwise the
    // error is told for the file as a whole.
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
    // Copied out of the document, because the tree may be read anew while the box is open and the
    // copy is what the user's answer applies to.
    const std::vector<TWordNode> seen(FDocument->Nodes().begin(), FDocument->Nodes().end());
    const QString text = QStringLiteral("В «%1» нет ни одного вопроса. Если импортировать его, "
                                        "Кубырка забудет всё, что знает (%2). Прежний файл "
                                        "останется рядом копией.")
                             .arg(name, QuestionsText(seen.size()));
    if (!FPrompts.Confirm(this, QStringLiteral("Импорт из текста"), text,
                          QStringLiteral("Импортировать пустой"))) {
      return;
    }
    // Writes an empty tree in place of `seen`. The check in ReplacingSeen applies here too: if the
    // file has gained questions since, nothing is replaced.
    Write(preparedOn, ReplacingSeen(seen, {}, QStringLiteral("ничего не заменено")), done, true);
    return;
  }
  ReplaceWhole(imported.Nodes, QStringLiteral("вопросами из «%1»").arg(name),
               QStringLiteral("Импорт из текста"), done);
}

// The built-in text goes through the same parser as an imported file. On an empty store the words
// are planted at once; over an existing tree ReplaceWhole asks first.
void TSlovarikWindow::PlantStarterTree() {
  if (IsReadOnly()) return;
  const std::vector<TWordNode> starter = ImportText(StarterTreeText).Nodes;
  ReplaceWhole(starter, QStringLiteral("первыми словами"), QStringLiteral("Первые слова"),
               QStringLiteral("Кубырка знает первые слова: %1.").arg(QuestionsText(starter.size())));
}

// The shared last step of importing, planting and restoring. The version and the copy of the tree
// are taken before the box opens, so the question the user reads and the check made on writing
// speak of the same tree.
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
  // The check also covers the case where nothing was asked. If `seen` is empty and the game has
  // just taught one question, the trees differ, and that question is kept.
  Write(preparedOn, ReplacingSeen(seen, nodes, QStringLiteral("ничего не заменено")), done, true);
}

// Does not delete the file: it writes an empty tree through the same path as other changes, so the
// same check against a changed tree applies.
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
    // A name later than the clock now was made while the clock was ahead, or on another computer.
    const QString date = b.LaterThanNow
                             ? QStringLiteral("%1 (позже, чем часы сейчас)").arg(FromUtf8(b.Date))
                             : FromUtf8(b.Date);
    QString item = QStringLiteral("%1 — %2").arg(date, QuestionsText(std::size_t(b.Questions)));
    // Copies of one second with as many questions: the list chooses by its text.
    for (int same = 2; items.contains(item); ++same) {
      item = QStringLiteral("%1 — %2 (%3)")
                 .arg(date, QuestionsText(std::size_t(b.Questions)))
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
  const QString done =
      QStringLiteral("Возвращена копия от %1: %2.").arg(date, QuestionsText(nodes.size()));
  // A damaged copy (cut short, its links dangling) is shown as such before anything is written.
  const std::vector<std::string> faults = StoreFaults(copy);
  if (faults.empty()) {
    ReplaceWhole(nodes, QStringLiteral("копией от %1").arg(date), QStringLiteral("Вернуть копию"),
                 done);
    return;
  }
  QStringList listed;
  for (const std::string& f : faults) listed << FromUtf8(f);
  const std::uint64_t preparedOn = FDocument->Version();
  const std::vector<TWordNode> seen(FDocument->Nodes().begin(), FDocument->Nodes().end());
  const QString text =
      QStringLiteral("Копия от %1 не цела: %2, с ними игра спрашивала бы не то или теряла бы "
                     "уроки. Всё равно заменить всё, что знает Кубырка (%3), этой копией (%4)? "
                     "Прежний файл останется рядом копией.")
          .arg(date, FromUtf8(CountText(int(faults.size()), "неполадка", "неполадки", "неполадок")),
               QuestionsText(seen.size()), QuestionsText(nodes.size()));
  if (!FPrompts.ConfirmWithList(this, QStringLiteral("Вернуть копию"), text, listed,
                                QStringLiteral("Вернуть с неполадками"))) {
    return;
  }
  Write(preparedOn, ReplacingSeen(seen, nodes, QStringLiteral("ничего не заменено")), done, true);
}

void TSlovarikWindow::CheckStore() {
  TStoreDocument now(FDocument->Path(), FFiles);
  now.Open(false);
  if (!now.Existed()) {
    ShowStatus(QStringLiteral("Проверять нечего: файла %1 нет.")
                   .arg(QDir::toNativeSeparators(FromUtf8(now.Path()))));
    FPrompts.ShowReport(this, QStringLiteral("Проверить"), StatusLine(), {});
    return;
  }
  const std::vector<std::string> faults = StoreFaults(now);
  QStringList items;
  for (const std::string& f : faults) items << FromUtf8(f);
  // The report's first line, with the file named as the command line names it.
  const std::string report = CheckReport(now, faults);
  const QString first = FromUtf8(report.substr(0, report.find('\n')));
  ShowStatus(faults.empty() ? QStringLiteral("Проверено: дерево цело.")
                            : QStringLiteral("Проверено: %1.")
                                  .arg(FromUtf8(CountText(int(faults.size()), "неполадка",
                                                          "неполадки", "неполадок"))));
  FPrompts.ShowReport(this, QStringLiteral("Проверить"), first, items);
}

// Lifts the bar on writing to a file that is not a store. Nothing is written here; the next change
// is what turns the file into a store.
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
  // The document's permission has changed but the menus have not: without this the writing actions
  // would stay as they were.
  UpdateState();
  ShowStatus(QStringLiteral("В «%1» можно записать словарь; перед записью будет сделана копия.")
                 .arg(name));
}

// The way every change from this window reaches the store. `edit` gets the current records and
// whether they differ from those of `preparedOn`, and returns the new tree or throws to stop.
// Returns true if the tree was written; otherwise the user has already been shown why.
bool TSlovarikWindow::Write(std::uint64_t preparedOn, const TTreeEdit& edit, const QString& done,
                            bool tellBackup) {
  // The watcher would report our own save as a change; the document already holds it.
  FChangeTimer->stop();
  // Stays blocked until WatchStore has set the watch on the newly written file; signals in between
  // are dropped.
  FWatcher->blockSignals(true);
  QString message = done;
  bool written = false;
  try {
    const TWriteResult result = FDocument->Write(preparedOn, edit);
    if (result.Changed) {
      // Reached when the file had changed but the edit still applied; the user is told, since the
      // listing may now show more than their own change.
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
  // Needed after a failure too: when an edit stopped because the tree had changed, the message
  // asks the user to look again, and the listing has to show the newer tree.
  Populate();
  WatchStore();
  FWatcher->blockSignals(false);
  // Follows Populate, whose repeated search would otherwise overwrite the message. The error box
  // comes last, so the window behind it is already up to date.
  ShowStatus(message);
  if (!written) FPrompts.ShowError(this, message);
  return written;
}

// Clears the whole watch and sets it for the current path, so it can be called again at any time.
// It has to follow whatever may have created, replaced or switched the file.
void TSlovarikWindow::WatchStore() {
  // removePaths complains about an empty list, hence the tests.
  if (!FWatcher->files().isEmpty()) FWatcher->removePaths(FWatcher->files());
  if (!FWatcher->directories().isEmpty()) FWatcher->removePaths(FWatcher->directories());
  const QFileInfo store(QString::fromStdString(FDocument->Path()));
  // A missing file cannot be watched; the folder below then gives notice when it appears.
  if (store.exists()) FWatcher->addPath(store.filePath());
  if (store.dir().exists()) FWatcher->addPath(store.dir().path());
}

void TSlovarikWindow::StoreChangedOnDisk() {
  WatchStore();  // a rename replaces the file the watcher followed
  LookAtStore();
}

void TSlovarikWindow::LookAtStore() {
  if (NoticeGone()) return;
  if (!FDocument->ChangedOnDisk()) {
    const bool wasHeld = FDocument->InUseByGame();
    FDocument->LookAtLock();
    if (FDocument->InUseByGame() != wasHeld) {
      UpdateState();
      // A line about the game that was playing must not outlive it, nor miss one that starts.
      ShowStatus(FDocument->InUseByGame()
                     ? QStringLiteral("Кубырка начал играть с этим файлом; пока идёт игра, "
                                      "Словарик только показывает его.")
                     : QStringLiteral("Игра закрылась: файл снова можно исправлять."));
    }
    return;
  }
  FDocument->Open();
  Populate();
  WatchStore();
  ShowStatus(QStringLiteral("Файл изменила другая программа; он прочитан заново."));
}
