// window_test.cpp: the Словарик's window offscreen: open, search, edit, forget, export, import,
// the starter tree, a store it may only show, and a store changed on disk.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sstream>
#include <functional>
#include <utility>

#include "engine/starter_tree.h"
#include "engine/store_document.h"
#include "engine/store_lock.h"
#include "engine/text_form.h"
#include "slovarik/command_line.h"
#include "slovarik/edit_dialog.h"
#include "slovarik/slovarik_window.h"
#include "tests/engine/test_support.h"
#include "tests/engine/tree_fixture.h"

namespace {

// Answers the window's questions as a test tells it to, and remembers what was asked.
class TScriptedPrompts final : public TSlovarikPrompts {
public:
  bool Confirm(QWidget*, const QString&, const QString& text, const QString&) override {
    Confirmations << text;
    Wait();
    return ConfirmAnswer;
  }
  bool ConfirmWithList(QWidget* parent, const QString& title, const QString& text,
                       const QStringList& items, const QString& yes) override {
    Listed = items;
    return Confirm(parent, title, text, yes);
  }
  QString OpenStorePath(QWidget*, const QString&) override { return StorePath; }
  QString OpenTextPath(QWidget*, const QString&) override { return TextPath; }
  QString SaveStorePath(QWidget*, const QString&) override { return NewStorePath; }
  QString SavePicturePath(QWidget*, const QString& suggested) override {
    SuggestedPicture = suggested;
    return {};
  }
  QString SaveTextPath(QWidget*, const QString&) override { return TextPath; }
  std::optional<QString> EditText(QWidget*, const QString&, const QString& text,
                                  std::size_t maxLength) override {
    EditedText = text;
    EditMax = maxLength;
    Wait();
    return Typed;
  }
  void ShowError(QWidget*, const QString& text) override { Errors << text; }
  void ShowReport(QWidget*, const QString&, const QString& text, const QStringList& items) override {
    Reports << text;
    Listed = items;
  }
  int ChooseBackup(QWidget*, const QStringList& items) override {
    BackupItems = items;
    return ChosenBackup;
  }
  // The user takes time to answer: another program may act meanwhile.
  void Wait() {
    if (Meanwhile) std::exchange(Meanwhile, {})();
  }

  bool ConfirmAnswer = true;
  QString StorePath, TextPath, NewStorePath, SuggestedPicture;
  std::optional<QString> Typed;
  QString EditedText;
  std::size_t EditMax = 0;
  QStringList Confirmations, Errors, BackupItems;
  QStringList Listed;  // the list under the last confirmation or report that had one
  QStringList Reports;
  int ChosenBackup = 0;
  std::function<void()> Meanwhile;  // runs once, while the next box is open
};

// Runs the second program on the store and waits for it; its exit status.
int SecondWriter(const QStringList& args) {
  QProcess process;
  process.start(QStringLiteral(SECOND_WRITER), args);
  // -1 stands for a program that did not start, did not finish in ten seconds or crashed. It
  // cannot be confused with the program's own statuses 0, 1 and 3.
  if (!process.waitForFinished(10000)) return -1;
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// What another program does to the store while a box of the window waits for its user.
enum class TMeanwhile { LessonElsewhere, LessonUnderTarget, TargetForgotten, FileReplaced };
// What the user asked for before it.
enum class TOperation { Forget, Edit, Import, Seed, FreshStart, Restore };

// FiveNodes after each change of the other program.
const char* TheirStore(TMeanwhile change) {
  // The last three columns are the next record after yes, the next after no, and the parent. These
  // texts are written by hand, so they check the other program's result independently and also
  // serve as the expected store when the window refuses to write.
  switch (change) {
    case TMeanwhile::LessonElsewhere:
      // The new lesson is record 5. It hangs from the yes branch of record 4, whose first link
      // therefore becomes 5, and nothing under «Он полосатый?» changes.
      return R"(
        Он мяукает?       | кот    | ёжик | 1 | 2 | -1
        Он полосатый?     | тигр   | кот  |  3 | 0 | 0
        Он летает?        | орёл   | ёжик |  0 | 4 | 0
        Он рычит?         | лев    | тигр |  0 | 0 | 1
        Он плавает?       | рыба   | ёжик |  5 | 0 | 2
        Он живёт в пруду? | карась | рыба |  0 | 0 | 4
      )";
    case TMeanwhile::LessonUnderTarget:
      // Here record 5 hangs from record 3, which lies under «Он полосатый?». Forgetting that
      // question would now take three questions instead of two.
      return R"(
        Он мяукает?        | кот   | ёжик | 1 | 2 | -1
        Он полосатый?      | тигр  | кот  |  3 | 0 | 0
        Он летает?         | орёл  | ёжик |  0 | 4 | 0
        Он рычит?          | лев   | тигр |  5 | 0 | 1
        Он плавает?        | рыба  | ёжик |  0 | 0 | 2
        Он живёт в Африке? | жираф | лев  |  0 | 0 | 3
      )";
    case TMeanwhile::TargetForgotten:
      // Forgetting record 1 takes record 3 with it, and the rest close up: old record 2 becomes 1
      // and old record 4 becomes 2. Their links and parents are renumbered to match.
      return R"(
        Он мяукает?   | кот  | ёжик | 0 | 1 | -1
        Он летает?    | орёл | ёжик |  0 | 2 | 0
        Он плавает?   | рыба | ёжик |  0 | 0 | 1
      )";
    case TMeanwhile::FileReplaced:
      return "А? | а | я | 0 | 0 | -1\n";
  }
  return "";
}

// A failed QCOMPARE returns from this function alone, so the calling test runs on with the failure
// already recorded. For the same reason the function has to return void.
void ChangeUnderneath(TMeanwhile change, const QString& store) {
  switch (change) {
    // Teaches below record 4 on its yes branch: there the guess was «рыба» and the player meant
    // «карась». The old word therefore becomes the no-word of the new question.
    case TMeanwhile::LessonElsewhere:
      QCOMPARE(SecondWriter({QStringLiteral("learn"), store, QStringLiteral("4"),
                             QStringLiteral("yes"), QStringLiteral("Он живёт в пруду?"),
                             QStringLiteral("карась"), QStringLiteral("рыба")}),
               0);
      break;
    case TMeanwhile::LessonUnderTarget:
      QCOMPARE(SecondWriter({QStringLiteral("learn"), store, QStringLiteral("3"),
                             QStringLiteral("yes"), QStringLiteral("Он живёт в Африке?"),
                             QStringLiteral("жираф"), QStringLiteral("лев")}),
               0);
      break;
    case TMeanwhile::TargetForgotten:
      QCOMPARE(SecondWriter({QStringLiteral("forget"), store, QStringLiteral("Он полосатый?")}), 0);
      break;
    case TMeanwhile::FileReplaced: {
      // As a copy from another computer is put in place: a new file renamed over the old.
      const std::string other = store.toStdString() + ".new";
      // The new file is written beside the store, so the rename stays within one folder.
      // Afterwards the path names a different file, not the old one with new contents, and the
      // window has to notice that kind of change as well.
      WriteFileBytes(other, StoreFromText(TheirStore(change)));
      std::filesystem::rename(other, store.toStdString());
      break;
    }
  }
}

// Puts a store into the one text form in which the tests compare trees. Expected texts go through
// StoreFromText and StoreToText too, so the padding that lines up their columns makes no
// difference.
std::string StoreText(const QString& path) {
  return StoreToText(ReadFileBytes(path.toStdString()));
}

}  // namespace

class SlovarikWindowTest : public QObject {
  Q_OBJECT

private:
  QString Store() const { return QDir(FDir->path()).filePath(QStringLiteral("Voprosy.vpr")); }
  QString File(const char* name) const { return QDir(FDir->path()).filePath(QString::fromUtf8(name)); }
  // Writes the bytes straight to disk, past TStoreDocument. No backup arises from the setup, which
  // the tests that count backups rely on, and a tree with unreachable records can be written as
  // well.
  void WriteStore(const char* lines) { WriteFileBytes(Store().toStdString(), StoreFromText(lines)); }
  // The item whose text is `text` exactly.
  static QTreeWidgetItem* Item(TSlovarikWindow& window, const QString& text) {
    // Searches all levels and takes the first match. A row such as «нет → ёжик» occurs more than
    // once in the sample tree, so tests that need one particular row name a text that occurs once.
    // Returns null when there is none.
    const auto found = window.Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }

  std::unique_ptr<QTemporaryDir> FDir;
  TScriptedPrompts FPrompts;

private slots:
  // The same test object serves all the cases, so paths, answers and recorded messages from one
  // would leak into the next without this reset.
  void init() {
    FDir = std::make_unique<QTemporaryDir>();
    FPrompts = TScriptedPrompts();
  }

  void opensAStoreAndShowsTheTreeAsTheHostWalksIt() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Словарик Кубырки"));
    QTreeWidget* tree = window.Tree();
    QCOMPARE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* start = tree->topLevelItem(0);
    // The rows alternate between guesses and questions: the first guess on top, the question asked
    // when it is wrong below it, then its two answers, yes before no. A later question hangs under
    // the answer that leads to it.
    QCOMPARE(start->text(0), QStringLiteral("ёжик"));
    QCOMPARE(start->child(0)->text(0), QStringLiteral("Он мяукает?"));
    QCOMPARE(start->child(0)->child(0)->text(0), QStringLiteral("да → кот"));
    QCOMPARE(start->child(0)->child(0)->child(0)->text(0), QStringLiteral("Он полосатый?"));
    QCOMPARE(start->child(0)->child(1)->text(0), QStringLiteral("нет → ёжик"));
    QVERIFY(Item(window, QStringLiteral("Он рычит?"))->isExpanded());
    // The six words are ёжик, кот, тигр, орёл, лев and рыба. The longest game guesses ёжик, кот,
    // тигр and лев, and asks a question between each guess and the next: four guesses, three
    // questions.
    QCOMPARE(window.FiguresLine(),
             QStringLiteral("5 вопросов, 6 разных слов, самая длинная игра: 4 догадки, в ней 3 "
                            "вопроса."));
    QVERIFY(!window.IsReadOnly());
  }

  void listsTheRecordsNoPathReachesApart() {
    // Record 1 names record 0 as its parent, but both links of record 0 are 0, so no game gets
    // there. The tree is walked by the forward links, and the parent field alone does not make a
    // record reachable.
    WriteStore("А? | а | я | 0 | 0 | -1\nБ? | б | ю | 0 | 0 | 0\n");
    TSlovarikWindow window(Store(), &FPrompts);
    QCOMPARE(window.Tree()->topLevelItemCount(), 2);
    QTreeWidgetItem* apart = window.Tree()->topLevelItem(1);
    QVERIFY(apart->text(0).startsWith(QStringLiteral("Записи, до которых не доходит ни один путь")));
    QCOMPARE(apart->childCount(), 1);
    // NodeOf maps a row back to its record number, also for rows in this separate list.
    // ForgetCurrent below relies on the current row to know which record is meant.
    QCOMPARE(window.NodeOf(apart->child(0)), 1);
    // Such a record can be forgotten like any other.
    window.Tree()->setCurrentItem(apart->child(0));
    window.ForgetCurrent();
    QCOMPARE(StoreText(Store()), std::string("А? | а | я | 0 | 0 | -1\n"));
  }

  void aMissingStoreIsAnEmptyTreeWithTheStarterOffered() {
    TSlovarikWindow window(Store(), &FPrompts);
    window.show();
    QCOMPARE(window.Tree()->topLevelItemCount(), 1);
    QVERIFY(!QFile::exists(Store()));
    // findChild returns the first push button it meets below the window, taken here to be the
    // offer. Another button found before it would be checked in its place.
    QWidget* offer = window.findChild<QPushButton*>();
    QVERIFY(offer && offer->isVisible());

    window.PlantStarterTree();
    QVERIFY2(FPrompts.Confirmations.isEmpty(), "nothing to lose, nothing to ask");
    // Reads the file through a separate document, so the checks below concern what is on disk and
    // not what the window holds in memory.
    TStoreDocument written(Store().toStdString());
    written.Open();
    QCOMPARE(written.Nodes().size(), ImportText(StarterTreeText).Nodes.size());
    QVERIFY(CheckTree(written.Nodes()).empty());
    QVERIFY(!offer->isVisible());
    // No file was there to be replaced, so planting the first words must not leave a backup.
    QVERIFY(TStoreDocument(Store().toStdString()).Backups().empty());
  }

  void searchFindsAWordOrAQuestionAndOpensThePathToIt() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    window.show();
    // Starts from a closed tree. Otherwise the parents could be open already, and the loop below
    // would not show that the search opened them.
    window.Tree()->collapseAll();
    // Setting the text is enough to start the search. «РЫБ» finds «рыба», so upper and lower case
    // count as equal and part of a word is enough.
    window.SearchBox()->setText(QStringLiteral("РЫБ"));
    QTreeWidgetItem* current = window.Tree()->currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(0), QStringLiteral("да → рыба"));
    for (QTreeWidgetItem* up = current->parent(); up; up = up->parent()) QVERIFY(up->isExpanded());

    // ё and е alike; Enter goes on to the next match and round again.
    window.SearchBox()->setText(QStringLiteral("ежик"));
    QCOMPARE(window.Tree()->currentItem()->text(0), QStringLiteral("ёжик"));
    // The four matches are the first guess and the no-words of «Он мяукает?», «Он летает?» and «Он
    // плавает?». Changing the text starts again at the first of them.
    QCOMPARE(window.StatusLine(), QStringLiteral("Найдено 1 из 4."));
    QTest::keyClick(window.SearchBox(), Qt::Key_Return);
    QCOMPARE(window.Tree()->currentItem()->text(0), QStringLiteral("нет → ёжик"));

    window.SearchBox()->setText(QStringLiteral("жираф"));
    QCOMPARE(window.StatusLine(), QStringLiteral("Не найдено."));
  }

  void editStoresTheTextByTheGamesRules() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    window.Tree()->setCurrentItem(Item(window, QStringLiteral("да → тигр")));
    // Too long on purpose: «тигрёнок-полосатик-ш» is 8 + 1 + 9 + 1 + 1 = 20 characters, so the cut
    // falls after the «ш» and the emoji at the end is dropped with the rest.
    FPrompts.Typed = QStringLiteral("тигрёнок-полосатик-шерстяной 🐯");
    window.EditCurrent();
    QCOMPARE(FPrompts.EditedText, QStringLiteral("тигр"));
    QCOMPARE(FPrompts.EditMax, std::size_t(20));
    QCOMPARE(StoreText(Store()).substr(0, 200),
             StoreToText(StoreFromText(R"(
               Он мяукает?   | кот  | ёжик | 1 | 2 | -1
               Он полосатый? | тигрёнок-полосатик-ш | кот  |  3 | 0 | 0
               Он летает?    | орёл | ёжик |  0 | 4 | 0
               Он рычит?     | лев  | тигр |  0 | 0 | 1
               Он плавает?   | рыба | ёжик |  0 | 0 | 2
             )")).substr(0, 200));
    QVERIFY(Item(window, QStringLiteral("да → тигрёнок-полосатик-ш")));
    // The edited row is still the current one after the write, so the user does not lose the place
    // in the tree.
    QCOMPARE(window.Tree()->currentItem()->text(0), QStringLiteral("да → тигрёнок-полосатик-ш"));

    // The first guess is the game's own and cannot be edited; a cancelled edit writes nothing.
    const std::string before = StoreText(Store());
    window.Tree()->setCurrentItem(window.Tree()->topLevelItem(0));
    // Cleared so that an empty value afterwards proves that no editor was opened for the first
    // guess, which belongs to no record.
    FPrompts.EditedText.clear();
    window.EditCurrent();
    QVERIFY(FPrompts.EditedText.isEmpty());
    window.Tree()->setCurrentItem(Item(window, QStringLiteral("Он летает?")));
    FPrompts.Typed.reset();
    window.EditCurrent();
    // Shows that the editor was opened this time, so the unchanged store below is due to the
    // cancelled box and not to a refused edit.
    QCOMPARE(FPrompts.EditedText, QStringLiteral("Он летает?"));
    QCOMPARE(StoreText(Store()), before);
  }

  void forgetAsksHowManyGoAndRenumbers() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    window.Tree()->setCurrentItem(Item(window, QStringLiteral("Он полосатый?")));
    FPrompts.ConfirmAnswer = false;
    window.ForgetCurrent();
    QCOMPARE(FPrompts.Confirmations.size(), 1);
    QVERIFY(FPrompts.Confirmations[0].contains(QStringLiteral("Всего уйдёт 2 вопроса")));
    QVERIFY(FPrompts.Confirmations[0].endsWith(QStringLiteral("\nКубырка забудет 2 слова:")));
    QCOMPARE(FPrompts.Listed, (QStringList{QStringLiteral("тигр"), QStringLiteral("лев")}));
    QCOMPARE(StoreText(Store()), StoreToText(StoreFromText(FiveNodes)));

    FPrompts.ConfirmAnswer = true;
    window.ForgetCurrent();
    QCOMPARE(StoreText(Store()), StoreToText(StoreFromText(R"(
      Он мяукает?   | кот  | ёжик | 0 | 1 | -1
      Он летает?    | орёл | ёжик |  0 | 2 | 0
      Он плавает?   | рыба | ёжик |  0 | 0 | 1
    )")));
    QVERIFY(!Item(window, QStringLiteral("Он полосатый?")));
    QCOMPARE(window.StatusLine(), QStringLiteral("Забыто: 2 вопроса."));
  }

  void exportThenImportRoundTripsAndKeepsABackup() {
    WriteStore(FiveNodes);
    // The raw bytes are kept, not their text form, because both the backup and the store after the
    // import are expected to match them byte for byte.
    const TBytes original = ReadFileBytes(Store().toStdString());
    TSlovarikWindow window(Store(), &FPrompts);
    FPrompts.TextPath = File("slova.txt");
    window.ExportToText();
    QFile text(FPrompts.TextPath);
    QVERIFY(text.open(QIODevice::ReadOnly));
    QCOMPARE(text.readAll().toStdString(), ExportText(window.Document().Nodes()));

    window.StartAfresh();
    // An empty tree is stored as a file of zero bytes. The file itself stays, unlike the missing
    // store of a first start.
    QCOMPARE(ReadFileBytes(Store().toStdString()).size(), std::size_t(0));
    const std::vector<TBackup> backups = window.Document().Backups();
    QCOMPARE(backups.size(), std::size_t(1));
    QCOMPARE(ReadFileBytes(backups[0].Path), original);

    window.ImportFromText();
    QCOMPARE(FPrompts.Errors, QStringList());
    QCOMPARE(ReadFileBytes(Store().toStdString()), original);
    QCOMPARE(window.Document().Nodes().size(), std::size_t(5));
  }

  void aMalformedTextIsRefusedWithItsLineNumber() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    FPrompts.TextPath = File("bad.txt");
    QFile text(FPrompts.TextPath);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("0 | А? | а | я | 0 | 0 | -1\n1 | Б? | б | ю | x | 0 | 0\n");
    text.close();
    window.ImportFromText();
    QCOMPARE(FPrompts.Errors,
             QStringList{QStringLiteral("bad.txt, строка 2: дальше Д А: нужно целое число, а не "
                                        "«x».\nНичего не записано.")});
    // The text is checked before the user is asked anything, so nobody has to agree to an import
    // that cannot take place.
    QVERIFY(FPrompts.Confirmations.isEmpty());
    QCOMPARE(StoreText(Store()), StoreToText(StoreFromText(FiveNodes)));
  }

  void importRefusesWhatIsNoSoundTreeOrNoText_data() {
    QTest::addColumn<QByteArray>("bytes");  // empty: a folder in the text's place
    QTest::addColumn<QString>("error");
    QTest::newRow("loop") << QByteArray("0 | А? | а | я | 1 | 0 | -1\n1 | Б? | б | ю | 1 | 0 | 0\n")
                          << QStringLiteral("t.txt, строка 2: дальше Д А ведёт на эту же строку: "
                                            "игра спрашивала бы это без конца.\nНичего не записано.");
    QTest::newRow("unreachable")
        << QByteArray("0 | А? | а | я | 0 | 0 | -1\n1 | Б? | б | ю | 0 | 0 | 0\n")
        << QStringLiteral("t.txt, строка 2: до этого вопроса не доходит ни один путь от первого: "
                          "игра его не задаст.\nНичего не записано.");
    // The length is passed because the bytes contain zeros, at which a plain C string would end.
    // FF FE alone is the UTF-16 byte order mark, and with two zeros after it the UTF-32 one, so
    // the longer mark has to be tested for first.
    QTest::newRow("utf-32") << QByteArray("\xFF\xFE\0\0", 4)
                            << QStringLiteral("t.txt: файл в кодировке UTF-32; сохраните его в "
                                              "UTF-8.\nНичего не записано.");
    QTest::newRow("folder") << QByteArray()
                            << QStringLiteral("Не удалось прочитать %1: это папка, а не текст.\n"
                                              "Ничего не записано.");
  }

  void importRefusesWhatIsNoSoundTreeOrNoText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    FPrompts.TextPath = File("t.txt");
    if (bytes.isEmpty()) {
      QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("t.txt")));
      // The message holds the full path of the folder, which is known only once the temporary
      // folder exists. The row therefore leaves %1 open, and it is filled in here.
      error = error.arg(QDir::toNativeSeparators(FPrompts.TextPath));
    } else {
      QFile text(FPrompts.TextPath);
      QVERIFY(text.open(QIODevice::WriteOnly));
      text.write(bytes);
    }
    window.ImportFromText();
    QCOMPARE(FPrompts.Errors, QStringList{error});
    QVERIFY(FPrompts.Confirmations.isEmpty());
    QCOMPARE(StoreText(Store()), StoreToText(StoreFromText(FiveNodes)));
    // A refused import must not leave a backup either: copies belong to writes that replace the
    // store.
    QVERIFY(TStoreDocument(Store().toStdString()).Backups().empty());
  }

  void anEmptyImportAsksFirst() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    FPrompts.TextPath = File("empty.txt");
    QFile text(FPrompts.TextPath);
    QVERIFY(text.open(QIODevice::WriteOnly));
    // A text with nothing but a comment line is valid and holds no questions. It is not refused as
    // malformed, but since importing it would erase the whole tree, the user is asked with the
    // number of questions at stake.
    text.write("# ничего\n");
    text.close();
    FPrompts.ConfirmAnswer = false;
    window.ImportFromText();
    QCOMPARE(FPrompts.Confirmations,
             QStringList{QStringLiteral("В «empty.txt» нет ни одного вопроса. Если импортировать "
                                        "его, Кубырка забудет всё, что знает (5 вопросов). "
                                        "Прежний файл останется рядом копией.")});
    QCOMPARE(StoreText(Store()), StoreToText(StoreFromText(FiveNodes)));

    FPrompts.ConfirmAnswer = true;
    window.ImportFromText();
    QCOMPARE(FPrompts.Confirmations.size(), 2);
    QCOMPARE(ReadFileBytes(Store().toStdString()).size(), std::size_t(0));
    const std::vector<TBackup> backups = window.Document().Backups();
    QCOMPARE(backups.size(), std::size_t(1));
    QCOMPARE(ReadFileBytes(backups[0].Path), StoreFromText(FiveNodes));
  }

  void aUnicodeTextFromNotepadIsImported() {
    // The store begins with a different tree, so the comparison at the end can succeed only if the
    // import really replaced it.
    WriteStore("А? | а | я | 0 | 0 | -1\n");
    TSlovarikWindow window(Store(), &FPrompts);
    FPrompts.TextPath = File("notepad.txt");
    const std::string bytes = Utf16(ExportText(NodesFromText(FiveNodes)), false);
    WriteFileBytes(FPrompts.TextPath.toStdString(), TBytes(bytes.begin(), bytes.end()));
    window.ImportFromText();
    QCOMPARE(FPrompts.Errors, QStringList());
    QCOMPARE(StoreText(Store()), StoreToText(StoreFromText(FiveNodes)));
    QVERIFY(window.StatusLine().startsWith(
        QStringLiteral("Импортировано: 5 вопросов. Текст был в кодировке UTF-16.")));
  }

  void aStoreNotReadToItsEndIsOnlyShown() {
    // A folder in the store's place opens but cannot be read.
    QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("Voprosy.vpr")));
    TSlovarikWindow window(Store(), &FPrompts);
    window.show();
    QVERIFY(window.IsReadOnly());
    QVERIFY(window.ReadOnlyLine().startsWith(QStringLiteral("Файл не удалось прочитать")));
    // isVisible is true only when all the parents are shown too, which is why the window is shown
    // before this check, although the rest of the test does not need it.
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("readOnlyLine"))->isVisible());
    window.StartAfresh();
    window.PlantStarterTree();
    // Both commands would replace the store. They stop before asking, so the user is not led to
    // agree to something that cannot be done.
    QVERIFY(FPrompts.Confirmations.isEmpty());
    QVERIFY(QFileInfo(Store()).isDir());
  }

  void theEditorShowsTheCutAndTheUnstorableBeforeSaving() {
    TEditDialog dialog(nullptr, QStringLiteral("Изменить слово"), QStringLiteral("кот"), 20);
    QCOMPARE(dialog.Preview(), QStringLiteral("<b>«кот»</b>"));
    QVERIFY(dialog.Notes().isEmpty());
    // The limit of 20 falls inside the last word: «кот» 3, the emoji 1, « и » 3, «<пёс>» 5, a
    // space 1 and «полосат» 7. The emoji counts as one character although QString keeps it in two
    // units. The 12 characters of «ый-хвостатый» are left over.
    dialog.Editor()->setText(QStringLiteral("кот🐱 и <пёс> полосатый-хвостатый"));
    // The preview is rich text, so the angle brackets of the typed text are escaped; left as they
    // are, «<пёс>» would be taken for a tag. The emoji appears as the question mark the file will
    // hold, with the original in the tooltip.
    QCOMPARE(dialog.Preview(),
             QStringLiteral("<b>«кот<span style=\"background:#ffb0b0;color:#800000\" "
                            "title=\"🐱\">?</span> и &lt;пёс&gt; полосат"
                            "<span style=\"color:#909090;text-decoration:line-through\">"
                            "ый-хвостатый</span>»</b>"));
    QCOMPARE(dialog.Notes(),
             QStringLiteral("Не поместится и будет отрезано: 12 знаков (можно не больше 20).\n"
                            "Нельзя сохранить в файле игры: 1 знак; в файл попадёт «?»."));
    // The preview does not alter the input: Text returns it whole, with the emoji and the part
    // that will be cut.
    QCOMPARE(dialog.Text(), QStringLiteral("кот🐱 и <пёс> полосатый-хвостатый"));
  }

  void whileAGameHoldsTheStoreItIsOnlyShown() {
    WriteStore(FiveNodes);
    const std::string before = StoreText(Store());
    {
      // The lock lives in the inner block and is released at its end, so the window opened after
      // the block finds the store free.
      TStoreLock game(Store().toStdString());
      QVERIFY(game.Taken());
      TSlovarikWindow window(Store(), &FPrompts);
      window.show();
      QVERIFY(window.IsReadOnly());
      QCOMPARE(window.ReadOnlyLine(),
               QStringLiteral("Кубырка сейчас играет с этим файлом, поэтому Словарик только "
                              "показывает его. Когда игра закроется, исправлять снова будет "
                              "можно: Словарик заметит это сам."));
      QCOMPARE(window.Tree()->topLevelItem(0)->child(0)->text(0), QStringLiteral("Он мяукает?"));
      window.Tree()->setCurrentItem(Item(window, QStringLiteral("Он рычит?")));
      window.ForgetCurrent();
      window.StartAfresh();
      QVERIFY(FPrompts.Confirmations.isEmpty());
      QCOMPARE(StoreText(Store()), before);
    }
    // A game that starts after the window opened is met at the first write.
    TSlovarikWindow window(Store(), &FPrompts);
    QVERIFY(!window.IsReadOnly());
    TStoreLock game(Store().toStdString());
    window.Tree()->setCurrentItem(Item(window, QStringLiteral("Он рычит?")));
    // The window has had no chance to look at the lock since it was taken, so it still believes it
    // may write. The refusal comes from the attempt to write, and the window turns read-only
    // because of it.
    window.ForgetCurrent();
    QCOMPARE(FPrompts.Errors.size(), 1);
    QVERIFY(FPrompts.Errors[0].startsWith(QStringLiteral("Кубырка сейчас играет")));
    QVERIFY(window.IsReadOnly());
    QCOMPARE(StoreText(Store()), before);
  }

  // Every write is decided on the file as it is when written: another program's change made
  // while a box waited for the user is either kept with the operation done on it (its target is
  // still there, and it would take no more than the user agreed to), or the operation is
  // refused in one line. In every case the file is a whole, sound version, and another
  // program's lesson is lost only when exactly it was forgotten.
  void aStoreChangedUnderneathIsNeverHarmed_data() {
    // Operation and change travel as int, because a QTest column needs a type known to Qt's
    // meta-object system and these enums are not registered there. The test casts them back.
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("noticed");
    QTest::addColumn<QString>("expected");  // the store afterwards, empty: the other's version
    QTest::addColumn<QString>("message");   // in the status when written, else in the error

    // Only the parts that tell the outcomes apart are listed: the messages are searched for these
    // words and not compared whole.
    const QString redone = QStringLiteral("прочитанном заново");
    const QString forgetGone = QStringLiteral("больше нет на прежнем месте; ничего не забыто.");
    const QString editGone = QStringLiteral("больше нет на прежнем месте; ничего не изменено.");
    const QString replaced = QStringLiteral("ничего не заменено: посмотрите и решите ещё раз.");
    const QString forgotten = QStringLiteral("ничего не забыто: посмотрите и решите ещё раз.");
    // An empty Expected means that the operation is refused and the other program's version must
    // be in the file afterwards. Otherwise it is the merged tree: their change with the user's
    // operation done on it.
    struct TRow {
      TOperation Operation;
      const char* Name;
      TMeanwhile Change;
      const char* ChangeName;
      const char* Expected;
      QString Message;
    };
    // Forgetting goes on when the lesson lies elsewhere, but is refused when it lies below the
    // question, because three questions would go where the user agreed to two. An edit goes on in
    // both cases, since its own record is still there. In the first row the new lesson moves from
    // 5 to 3 and its parent from 4 to 2.
    const std::vector<TRow> rows{
        {TOperation::Forget, "forget", TMeanwhile::LessonElsewhere, "a lesson elsewhere", R"(
           Он мяукает?       | кот    | ёжик | 0 | 1 | -1
           Он летает?        | орёл   | ёжик |  0 | 2 | 0
           Он плавает?       | рыба   | ёжик |  3 | 0 | 1
           Он живёт в пруду? | карась | рыба |  0 | 0 | 2
         )", redone},
        {TOperation::Forget, "forget", TMeanwhile::LessonUnderTarget, "a lesson below it", "",
         QStringLiteral("Кубырка выучил новое")},
        {TOperation::Forget, "forget", TMeanwhile::TargetForgotten, "it forgotten", "", forgetGone},
        {TOperation::Forget, "forget", TMeanwhile::FileReplaced, "the file replaced", "",
         forgetGone},
        {TOperation::Edit, "edit", TMeanwhile::LessonElsewhere, "a lesson elsewhere", R"(
           Он мяукает?       | кот      | ёжик | 1 | 2 | -1
           Он полосатый?     | тигрёнок | кот  |  3 | 0 | 0
           Он летает?        | орёл     | ёжик |  0 | 4 | 0
           Он рычит?         | лев      | тигр |  0 | 0 | 1
           Он плавает?       | рыба     | ёжик |  5 | 0 | 2
           Он живёт в пруду? | карась   | рыба |  0 | 0 | 4
         )", redone},
        {TOperation::Edit, "edit", TMeanwhile::LessonUnderTarget, "a lesson below it", R"(
           Он мяукает?        | кот      | ёжик | 1 | 2 | -1
           Он полосатый?      | тигрёнок | кот  |  3 | 0 | 0
           Он летает?         | орёл     | ёжик |  0 | 4 | 0
           Он рычит?          | лев      | тигр |  5 | 0 | 1
           Он плавает?        | рыба     | ёжик |  0 | 0 | 2
           Он живёт в Африке? | жираф    | лев  |  0 | 0 | 3
         )", redone},
        {TOperation::Edit, "edit", TMeanwhile::TargetForgotten, "it forgotten", "", editGone},
        {TOperation::Edit, "edit", TMeanwhile::FileReplaced, "the file replaced", "", editGone},
    };
    std::vector<TRow> all = rows;
    const std::pair<TOperation, const char*> whole[] = {{TOperation::Import, "import"},
                                                        {TOperation::Seed, "first words"},
                                                        {TOperation::FreshStart, "fresh start"},
                                                        {TOperation::Restore, "restore"}};
    // These four operations replace the whole tree, so any change in the meantime voids the user's
    // answer, and where a lesson was added makes no difference. One kind of lesson is therefore
    // enough here.
    const std::pair<TMeanwhile, const char*> changes[] = {
        {TMeanwhile::LessonElsewhere, "a lesson"},
        {TMeanwhile::TargetForgotten, "a question forgotten"},
        {TMeanwhile::FileReplaced, "the file replaced"}};
    for (const auto& [operation, name] : whole) {
      for (const auto& [change, changeName] : changes) {
        all.push_back({operation, name, change, changeName, "",
                       operation == TOperation::FreshStart ? forgotten : replaced});
      }
    }
    for (const TRow& row : all) {
      // Every case runs twice, because the window can learn of the change in two ways: at the
      // write itself, or beforehand, having already read the file again while the box was open.
      // The 8 rows above and 4 * 3 = 12 more give 40 cases.
      for (const bool noticed : {false, true}) {
        const QByteArray name = QByteArray(row.Name) + ", " + row.ChangeName +
                                (noticed ? ", seen by the window" : ", not seen yet");
        QTest::newRow(name.constData())
            << int(row.Operation) << int(row.Change) << noticed
            << QString::fromUtf8(row.Expected) << row.Message;
      }
    }
  }

  void aStoreChangedUnderneathIsNeverHarmed() {
    QFETCH(int, operation);
    QFETCH(int, change);
    QFETCH(bool, noticed);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    const auto op = TOperation(operation);
    const auto meanwhile = TMeanwhile(change);
    WriteStore(FiveNodes);
    // A restore needs a copy to choose, so one is laid down under a backup's name. It also raises
    // the number of backups expected at the end by one.
    if (op == TOperation::Restore) {
      WriteFileBytes((Store() + QStringLiteral(".2026-01-01-000000.bak")).toStdString(),
                     StoreFromText("Б? | б | ю | 0 | 0 | -1\n"));
    }
    const std::size_t backupsBefore = op == TOperation::Restore ? 1 : 0;
    TSlovarikWindow window(Store(), &FPrompts);
    window.show();
    // Runs inside the operation below, while its box is open. It captures by reference, which is
    // sound because the window and the locals outlive that call.
    FPrompts.Meanwhile = [&] {
      const std::uint64_t version = window.Document().Version();
      ChangeUnderneath(meanwhile, Store());
      // Returning at once leaves the event loop idle, so the window still holds the old version
      // when the operation goes on to write.
      if (!noticed) return;
      // The window sees the change by itself while its box is open, and reads the file again.
      QElapsedTimer waited;
      // qWait runs the event loop, which the window needs in order to notice the change; merely
      // sleeping would block it. The wait ends as soon as the version changes, or after five
      // seconds at most.
      waited.start();
      while (window.Document().Version() == version && waited.elapsed() < 5000) QTest::qWait(10);
      QVERIFY(window.Document().Version() != version);
    };
    switch (op) {
      case TOperation::Forget:
        window.Tree()->setCurrentItem(Item(window, QStringLiteral("Он полосатый?")));
        window.ForgetCurrent();
        break;
      case TOperation::Edit:
        window.Tree()->setCurrentItem(Item(window, QStringLiteral("да → тигр")));
        FPrompts.Typed = QStringLiteral("тигрёнок");
        window.EditCurrent();
        break;
      case TOperation::Import: {
        FPrompts.TextPath = File("slova.txt");
        // The tree to import shares no text with the sample or with the other program's versions,
        // so it would be recognised at once if it got into the file against expectation.
        const std::string text = ExportText(NodesFromText("Ж? | ж | ё | 0 | 0 | -1\n"));
        WriteFileBytes(FPrompts.TextPath.toStdString(), TBytes(text.begin(), text.end()));
        window.ImportFromText();
        break;
      }
      case TOperation::Seed:
        window.PlantStarterTree();
        break;
      case TOperation::FreshStart:
        window.StartAfresh();
        break;
      case TOperation::Restore:
        window.RestoreBackup();
        break;
    }
    QVERIFY2(!FPrompts.Meanwhile, "the other program acted while a box was open");

    const std::string theirs = StoreToText(StoreFromText(TheirStore(meanwhile)));
    const std::string after = StoreText(Store());
    QCOMPARE(after, expected.isEmpty() ? theirs : StoreToText(StoreFromText(expected.toStdString())));
    TStoreDocument written(Store().toStdString());
    written.Open(false);
    QVERIFY(CheckTree(written.Nodes()).empty());
    // What the window shows must be what the file holds, after a refusal as well: the window reads
    // the other program's version even if it writes nothing.
    QCOMPARE(NodesToText(window.Document().Nodes()), after);
    const std::vector<TBackup> backups = written.Backups();
    if (expected.isEmpty()) {
      QCOMPARE(FPrompts.Errors.size(), 1);
      QVERIFY2(FPrompts.Errors[0].contains(message), qPrintable(FPrompts.Errors[0]));
      QCOMPARE(window.StatusLine(), FPrompts.Errors[0]);
      // A refused operation makes no copy, so the number stays at what the setup left.
      QCOMPARE(backups.size(), backupsBefore);
    } else {
      QCOMPARE(FPrompts.Errors, QStringList());
      QVERIFY2(window.StatusLine().contains(message), qPrintable(window.StatusLine()));
      // The other program's version is kept as the newest copy.
      QCOMPARE(backups.size(), backupsBefore + 1);
      QCOMPARE(StoreText(QString::fromStdString(backups[0].Path)), theirs);
    }
  }

  // A game that starts after the window opened, and one that starts once the lock file is
  // there from an earlier game, are both followed, and so is their end, without F5.
  void aGameStartedOrEndedIsFollowedWithinTwoSeconds() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    window.show();
    QVERIFY(!window.IsReadOnly());
    QTest::qWait(1200);  // the window has looked at the lock at least once
    QVERIFY2(!QFile::exists(Store() + QStringLiteral(".lock")), "looking leaves no lock file");
    const auto forget = [&window] {
      const auto actions = window.findChildren<QAction*>();
      const auto found = std::find_if(actions.begin(), actions.end(), [](QAction* a) {
        return a->text() == QStringLiteral("Забыть…");
      });
      return found == actions.end() ? nullptr : *found;
    };
    QVERIFY(forget() && forget()->isEnabled());
    for (int game = 1; game <= 2; ++game) {
      QProcess holder;
      holder.start(QStringLiteral(SECOND_WRITER), {QStringLiteral("hold"), Store()});
      QVERIFY(holder.waitForReadyRead(10000));
      QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));
      QTRY_VERIFY_WITH_TIMEOUT(window.IsReadOnly(), 2000);
      QVERIFY(window.ReadOnlyLine().contains(QStringLiteral("Когда игра закроется")));
      QVERIFY(!forget()->isEnabled());
      holder.closeWriteChannel();
      QVERIFY(holder.waitForFinished(10000));
      QTRY_VERIFY_WITH_TIMEOUT(!window.IsReadOnly(), 2000);
      QVERIFY(forget()->isEnabled());
    }
  }

  // The two faults of a tree read anew while a box was open: the forget wrote freed memory over
  // the store, and the editor's «Сохранить» crashed the window.
  void aBoxOpenWhileTheTreeIsReadAgainKeepsNoRecord() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    // The added record names record 4 as its parent, but record 4 has no link to it, so it is one
    // that no path reaches. It must survive the forget all the same, with its parent renumbered
    // from 4 to 2.
    const std::string learnt = std::string(FiveNodes) + "Он живёт в пруду? | карась | рыба | 0 | 0 | 4\n";
    window.Tree()->setCurrentItem(Item(window, QStringLiteral("Он полосатый?")));
    // Forces the reload at the worst moment: the question has been chosen and the box is open,
    // while the records and rows it came from are replaced. ForgetCurrent has to find the question
    // anew after the answer.
    FPrompts.Meanwhile = [&] {
      WriteFileBytes(Store().toStdString(), StoreFromText(learnt));
      window.Reload();
    };
    window.ForgetCurrent();
    QCOMPARE(FPrompts.Errors, QStringList());
    QCOMPARE(StoreText(Store()), StoreToText(StoreFromText(R"(
      Он мяукает?       | кот    | ёжик | 0 | 1 | -1
      Он летает?        | орёл   | ёжик |  0 | 2 | 0
      Он плавает?       | рыба   | ёжик |  0 | 0 | 1
      Он живёт в пруду? | карась | рыба |  0 | 0 | 2
    )")));

    window.Tree()->setCurrentItem(Item(window, QStringLiteral("да → орёл")));
    FPrompts.Typed = QStringLiteral("сокол");
    // The file is unchanged this time, but reading it again still replaces the records, so the
    // edit may not rely on anything it held before the box opened.
    FPrompts.Meanwhile = [&] { window.Reload(); };
    window.EditCurrent();
    QCOMPARE(FPrompts.Errors, QStringList());
    QCOMPARE(window.Tree()->currentItem()->text(0), QStringLiteral("да → сокол"));
    QVERIFY(StoreText(Store()).find("сокол") != std::string::npos);
  }

  void deleteOnAWordRowAsksAboutThatWord_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("a word of the root") << QStringLiteral("да → кот")
        << QStringLiteral("Забыть слово «кот»? Уйдёт вопрос «Он мяукает?», которым Кубырка "
                          "отличал его от «ёжик», и на месте вопроса Кубырка будет называть "
                          "«ёжик». С вопросом уйдёт и всё, что Кубырка выучил после слова «кот»: "
                          "всего 3 вопроса.\nКубырка забудет 3 слова:")
        << QStringList{QStringLiteral("кот"), QStringLiteral("тигр"), QStringLiteral("лев")};
    QTest::newRow("a word of a last lesson") << QStringLiteral("нет → тигр")
        << QStringLiteral("Забыть слово «тигр»? Уйдёт вопрос «Он рычит?», которым Кубырка "
                          "отличал его от «лев», и на месте вопроса Кубырка будет называть "
                          "«лев».\nКубырка забудет 1 слово:")
        << QStringList{QStringLiteral("тигр")};
  }

  void deleteOnAWordRowAsksAboutThatWord() {
    QFETCH(QString, row);
    QFETCH(QString, box);
    QFETCH(QStringList, words);
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    window.Tree()->setCurrentItem(Item(window, row));
    FPrompts.ConfirmAnswer = false;
    window.ForgetCurrent();
    QCOMPARE(FPrompts.Confirmations, QStringList{box});
    QCOMPARE(FPrompts.Listed, words);
    QCOMPARE(StoreText(Store()), StoreToText(StoreFromText(FiveNodes)));
  }

  // Forgetting «лиса» took «заяц» with it, and «кошка» twelve words the box never named.
  void forgettingAWordKeepsItsSiblingAndNamesEveryWordThatGoes() {
    WriteStore("");
    TSlovarikWindow window(Store(), &FPrompts);
    window.PlantStarterTree();
    window.Tree()->setCurrentItem(Item(window, QStringLiteral("да → лиса")));
    window.ForgetCurrent();
    QCOMPARE(FPrompts.Listed, (QStringList{QStringLiteral("волк"), QStringLiteral("лиса")}));
    QVERIFY(!Item(window, QStringLiteral("да → лиса")));
    QVERIFY(!Item(window, QStringLiteral("Оно рыжее?")));
    QVERIFY(Item(window, QStringLiteral("да → заяц")));
    QCOMPARE(window.StatusLine(), QStringLiteral("Забыто слово «лиса» (1 вопрос)."));
    QCOMPARE(window.Document().Backups().size(), std::size_t(1));  // made as before

    // A hand-made tree names another guess before a question: that word goes too, and is named.
    window.Tree()->setCurrentItem(Item(window, QStringLiteral("да → кошка")));
    FPrompts.ConfirmAnswer = false;
    window.ForgetCurrent();
    QCOMPARE(FPrompts.Listed, (QStringList{QStringLiteral("слон"), QStringLiteral("кошка"),
                                           QStringLiteral("собака"), QStringLiteral("хомяк")}));
    QVERIFY(FPrompts.Confirmations.last().endsWith(QStringLiteral("Кубырка забудет 4 слова:")));
  }

  void anEditCannotSaveAnEmptyText() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    window.Tree()->setCurrentItem(Item(window, QStringLiteral("да → лев")));
    // Spaces alone count as empty. The window checks this itself, even though the dialog already
    // disables its button, because the text comes from the prompts and not from that dialog.
    FPrompts.Typed = QStringLiteral("  ");
    window.EditCurrent();
    QCOMPARE(FPrompts.Errors.size(), 1);
    QVERIFY(FPrompts.Errors[0].startsWith(QStringLiteral("Пустой текст не сохранить")));
    QCOMPARE(StoreText(Store()), StoreToText(StoreFromText(FiveNodes)));
    QVERIFY(window.Document().Backups().empty());

    TEditDialog dialog(nullptr, QStringLiteral("Изменить слово"), QStringLiteral("кот"), 20);
    QPushButton* save = nullptr;
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
      if (b->text() == QStringLiteral("Сохранить")) save = b;
    }
    QVERIFY(save && save->isEnabled());
    // Changing the text updates the button at once, without the dialog being shown.
    dialog.Editor()->setText(QStringLiteral(" "));
    QVERIFY(!save->isEnabled());
  }

  void aCopyIsPutBackThroughTheSameSafeWrite() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    // With no copy yet the window reports it and opens no list. The error is cleared below so that
    // the later check for no errors concerns the second attempt.
    window.RestoreBackup();
    QCOMPARE(FPrompts.Errors.size(), 1);
    QVERIFY(FPrompts.Errors[0].startsWith(QStringLiteral("Копий этого файла пока нет")));
    FPrompts.Errors.clear();

    window.Tree()->setCurrentItem(Item(window, QStringLiteral("Он летает?")));
    // Record 2 goes and takes record 4 with it, which leaves three questions. This write also
    // makes the first backup, the one restored below.
    window.ForgetCurrent();
    QCOMPARE(window.Document().Nodes().size(), std::size_t(3));
    window.RestoreBackup();
    QCOMPARE(FPrompts.BackupItems.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral(R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d — 5 вопросов$)"))
                 .match(FPrompts.BackupItems[0])
                 .hasMatch(),
             qPrintable(FPrompts.BackupItems[0]));
    // The forget asked a question as well, so the restore's is the last one. It names the three
    // questions that would be replaced, not the five in the copy.
    QVERIFY(FPrompts.Confirmations.last().startsWith(
        QStringLiteral("Заменить всё, что знает Кубырка (3 вопроса), копией от ")));
    QCOMPARE(FPrompts.Errors, QStringList());
    QCOMPARE(StoreText(Store()), StoreToText(StoreFromText(FiveNodes)));
    // The restore kept a copy of its own: the tree it replaced.
    const std::vector<TBackup> backups = window.Document().Backups();
    // One copy comes from the forget and one from the restore. The newest comes first and holds
    // the three questions, so a restore can itself be undone.
    QCOMPARE(backups.size(), std::size_t(2));
    QCOMPARE(backups[0].Questions, 3);
  }

  // A store renamed or deleted while the window was open looked like an empty store, with the
  // first words offered: a parent thought every word lost.
  void aStoreThatGoesAwayIsNamedAsGone() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    window.show();
    const QString moved = File("Voprosy-kopiya.vpr");
    QVERIFY(QFile::rename(Store(), moved));
    QTRY_VERIFY_WITH_TIMEOUT(window.StoreIsGone(), 3000);
    QVERIFY(window.IsReadOnly());
    QVERIFY2(window.ReadOnlyLine().startsWith(
                 QStringLiteral("Файла %1 больше нет на этом месте").arg(QDir::toNativeSeparators(Store()))),
             qPrintable(window.ReadOnlyLine()));
    QCOMPARE(window.Document().Nodes().size(), std::size_t(5));  // what was shown stays shown
    QVERIFY(Item(window, QStringLiteral("Он рычит?")));
    QPushButton* plant = nullptr;
    QPushButton* find = nullptr;
    QPushButton* keep = nullptr;
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
      if (b->text() == QStringLiteral("Научить первым словам…")) plant = b;
      if (b->text() == QStringLiteral("Найти файл…")) find = b;
      if (b->text() == QStringLiteral("Сохранить показанное как новый файл…")) keep = b;
    }
    QVERIFY(plant && find && keep);
    QVERIFY(!plant->isVisible());
    QVERIFY(find->isVisible() && keep->isVisible());
    window.Reload();
    QVERIFY(window.StoreIsGone());
    QCOMPARE(window.Document().Nodes().size(), std::size_t(5));

    // Found again where it went.
    FPrompts.StorePath = moved;
    find->click();
    QVERIFY(!window.StoreIsGone());
    QCOMPARE(QString::fromStdString(window.Document().Path()), moved);
    QVERIFY(!window.IsReadOnly());

    // Deleted: what is shown is kept as a new store.
    QVERIFY(QFile::remove(moved));
    QTRY_VERIFY_WITH_TIMEOUT(window.StoreIsGone(), 3000);
    FPrompts.NewStorePath = File("novyi.vpr");
    keep->click();
    QCOMPARE(FPrompts.Errors, QStringList());
    QCOMPARE(StoreText(FPrompts.NewStorePath), StoreToText(StoreFromText(FiveNodes)));
    QVERIFY(!window.StoreIsGone());
    QCOMPARE(window.StatusLine(), QStringLiteral("Показанное сохранено как новый файл: 5 вопросов."));

    // Put back in its place, it is read again.
    QVERIFY(QFile::remove(FPrompts.NewStorePath));
    QTRY_VERIFY_WITH_TIMEOUT(window.StoreIsGone(), 3000);
    WriteFileBytes(FPrompts.NewStorePath.toStdString(), StoreFromText(TwoNodes));
    QTRY_VERIFY_WITH_TIMEOUT(!window.StoreIsGone(), 3000);
    QCOMPARE(window.Document().Nodes().size(), std::size_t(2));
  }

  // A long status line was cut without a sign, and the whole of it was nowhere to read.
  void aLongStatusLineEndsInAnEllipsisAndIsWholeInItsTooltip() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    window.resize(260, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Tree()->setCurrentItem(window.Tree()->topLevelItem(0));
    window.EditCurrent();
    const QString whole = QStringLiteral("«ёжик» — первая догадка каждой игры, её не изменить.");
    QCOMPARE(window.StatusLine(), whole);
    QLabel* status = nullptr;
    for (QLabel* label : window.statusBar()->findChildren<QLabel*>()) {
      if (label->toolTip() == whole) status = label;
    }
    QVERIFY2(status, "the whole line is the status label's tooltip");
    QVERIFY2(status->text().endsWith(QStringLiteral("…")), qPrintable(status->text()));
    QVERIFY(status->width() < window.width());
    window.resize(1200, 400);
    QTRY_COMPARE(status->text(), whole);
    QCOMPARE(status->toolTip(), QString());
  }

  // «Кубырка сейчас играет…» stayed in the status line after the game had closed, and Delete or
  // F2 on a store only shown did nothing, without a word.
  void theStatusFollowsTheGameAndARefusedKeySaysWhy() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto game = std::make_unique<TStoreLock>(Store().toStdString());
    QVERIFY(game->Taken());
    window.Tree()->setCurrentItem(Item(window, QStringLiteral("Он рычит?")));
    window.ForgetCurrent();
    QVERIFY(window.StatusLine().startsWith(QStringLiteral("Кубырка сейчас играет")));
    QVERIFY(window.IsReadOnly());
    FPrompts.Confirmations.clear();
    window.Tree()->setFocus();
    QTest::keyClick(window.Tree(), Qt::Key_Delete);
    QVERIFY2(window.StatusLine().startsWith(QStringLiteral("Забыть нельзя: Кубырка сейчас играет")),
             qPrintable(window.StatusLine()));
    QTest::keyClick(window.Tree(), Qt::Key_F2);
    QVERIFY2(window.StatusLine().startsWith(QStringLiteral("Изменить нельзя: Кубырка сейчас играет")),
             qPrintable(window.StatusLine()));
    QCOMPARE(FPrompts.Confirmations, QStringList());
    game.reset();
    QTRY_COMPARE_WITH_TIMEOUT(window.StatusLine(),
                              QStringLiteral("Игра закрылась: файл снова можно исправлять."), 3000);
    QVERIFY(!window.IsReadOnly());
  }

  // An exported text opened as a store showed rows of garbage and no way to its words.
  void aTextOpenedAsAStorePointsToTheImport() {
    const std::string text = ExportText(NodesFromText(FiveNodes));
    const QString path = File("slova.txt");
    WriteFileBytes(path.toStdString(), TBytes(text.begin(), text.end()));
    TSlovarikWindow window(path, &FPrompts);
    QVERIFY(window.IsReadOnly());
    QVERIFY2(window.ReadOnlyLine().contains(QStringLiteral("«Файл → Импорт из текста…»")),
             qPrintable(window.ReadOnlyLine()));
  }

  // The picture was offered in the profile's root, not in the pictures folder.
  void aPictureIsOfferedInThePicturesFolder() {
    WriteStore(FiveNodes);
    const QString pictures = File("Картинки");
    QVERIFY(QDir().mkpath(pictures));
    QVERIFY(QDir().mkpath(File("config")));
    QFile dirs(File("config/user-dirs.dirs"));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write(QByteArray("XDG_PICTURES_DIR=\"") + pictures.toUtf8() + "\"\n");
    dirs.close();
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", File("config").toUtf8());
    TSlovarikWindow window(Store(), &FPrompts);
    window.SaveAsPicture();
    if (hadConfig) {
      qputenv("XDG_CONFIG_HOME", config);
    } else {
      qunsetenv("XDG_CONFIG_HOME");
    }
    QCOMPARE(FPrompts.SuggestedPicture, QDir(pictures).filePath(QStringLiteral("Voprosy.pdf")));
  }

  // The standard boxes behind the prompts: Russian «ОК», never Qt's Latin «OK»; every item of a
  // long list there to scroll to.
  void theStandardBoxesSayOkInRussianAndListEverything() {
    TSlovarikPrompts prompts;
    QStringList seen;
    int rows = -1;
    const auto look = [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      for (QPushButton* b : box->findChildren<QPushButton*>()) seen << b->text();
      if (auto* list = box->findChild<QListWidget*>()) rows = list->count();
      box->close();
    };
    QTimer::singleShot(50, look);
    prompts.ChooseBackup(nullptr, {QStringLiteral("01.01.2026 00:00:00 — 5 вопросов")});
    QTimer::singleShot(50, look);
    QStringList many;
    for (int i = 0; i < 40; ++i) many << QStringLiteral("слово %1").arg(i);
    prompts.ShowReport(nullptr, QStringLiteral("Проверить"), QStringLiteral("отчёт"), many);
    QCOMPARE(rows, 40);
    QTimer::singleShot(50, look);
    QVERIFY(!prompts.ConfirmWithList(nullptr, QStringLiteral("Забыть урок"), QStringLiteral("?"),
                                     many, QStringLiteral("Забыть")));
    QVERIFY2(seen.contains(QStringLiteral("ОК")), qPrintable(seen.join(QStringLiteral(", "))));
    for (const QString& text : seen) QVERIFY2(!text.contains(QStringLiteral("OK")), qPrintable(text));
    QVERIFY(seen.contains(QStringLiteral("Забыть")));
  }

  // A truncated copy, listed as «20 вопросов», was restored with four dangling links unsaid.
  void aDamagedCopyShowsItsFaultsBeforeItIsRestored() {
    WriteStore(TwoNodes);
    TBytes cut = StoreFromText(FiveNodes);
    cut.resize(3 * RecordSize + 50);
    WriteFileBytes((Store() + QStringLiteral(".2026-01-01-000000.bak")).toStdString(), cut);
    TSlovarikWindow window(Store(), &FPrompts);
    FPrompts.ConfirmAnswer = false;
    window.RestoreBackup();
    QCOMPARE(FPrompts.Confirmations.size(), 1);
    QVERIFY2(FPrompts.Confirmations[0].startsWith(
                 QStringLiteral("Копия от 01.01.2026 00:00:00 не цела: 3 неполадки")),
             qPrintable(FPrompts.Confirmations[0]));
    QCOMPARE(FPrompts.Listed,
             (QStringList{QStringLiteral("файл: 50 байт в конце не составляют записи; игра их не "
                                         "читает"),
                          QStringLiteral("запись 1: ссылка Д А ведёт за пределы таблицы: 3"),
                          QStringLiteral("запись 2: ссылка Н Е Т ведёт за пределы таблицы: 4")}));
    QCOMPARE(StoreText(Store()), StoreToText(StoreFromText(TwoNodes)));

    FPrompts.ConfirmAnswer = true;
    window.RestoreBackup();
    QCOMPARE(window.Document().Nodes().size(), std::size_t(3));
    QVERIFY(window.StatusLine().startsWith(QStringLiteral("Возвращена копия от 01.01.2026")));
  }

  // Blank lessons showed as blank rows, and the figures called the tree sound.
  void blankLessonsAreShownAsFaultsToMend() {
    WriteStore("А? | | я | 1 | 0 | -1\nБ? | б | ... | 0 | 0 | 0\n");
    TSlovarikWindow window(Store(), &FPrompts);
    QVERIFY(Item(window, QStringLiteral("да →   ⚠ нет ни одной буквы")));
    QVERIFY(Item(window, QStringLiteral("нет → ...  ⚠ нет ни одной буквы")));
    QVERIFY(Item(window, QStringLiteral("нет → я")));
    QVERIFY2(window.FiguresLine().endsWith(QStringLiteral(
                 "Без единой буквы: 2 вопроса или слова, их нужно исправить или забыть.")),
             qPrintable(window.FiguresLine()));
    // Mended with a word of letters only.
    window.Tree()->setCurrentItem(Item(window, QStringLiteral("нет → ...  ⚠ нет ни одной буквы")));
    FPrompts.Typed = QStringLiteral("?!");
    window.EditCurrent();
    QCOMPARE(FPrompts.Errors.size(), 1);
    FPrompts.Typed = QStringLiteral("юла");
    window.EditCurrent();
    QVERIFY(Item(window, QStringLiteral("нет → юла")));
  }

  // The window had no check: «Проверить» says what the command line's --check says.
  void checkTellsWhatTheCommandLineTells() {
    WriteStore("А? | | я | 1 | 0 | -1\nБ? | б | ю | 7 | 0 | 0\n");
    TSlovarikWindow window(Store(), &FPrompts);
    window.CheckStore();
    std::ostringstream out, err;
    std::istringstream in;
    QCOMPARE(RunCommandLine({"--check", Store().toStdString()}, in, out, err), int(ExitUnsound));
    QString shown = FPrompts.Reports.value(0) + QStringLiteral("\n");
    for (const QString& item : FPrompts.Listed) shown += QStringLiteral("  ") + item + QStringLiteral("\n");
    QCOMPARE(shown, QString::fromStdString(out.str()));
    QCOMPARE(window.StatusLine(), QStringLiteral("Проверено: 2 неполадки."));

    WriteStore(FiveNodes);
    window.CheckStore();
    QCOMPARE(FPrompts.Reports.value(1), Store() + QStringLiteral(": дерево цело, 5 вопросов."));
    QVERIFY(FPrompts.Listed.isEmpty());
    QCOMPARE(window.StatusLine(), QStringLiteral("Проверено: дерево цело."));
  }

  // The system lets the store be read, not written: another account's file, a locked stick.
  void aStoreTheSystemKeepsReadOnlyIsShownAndExported() {
    WriteStore(FiveNodes);
    TFaultyFiles files;
    // Opening the store in either of these two ways is refused with EACCES, while reading it still
    // works, as the line with the five questions shows. The faulty files are declared before the
    // window, which uses them through a pointer until it is destroyed.
    files.Refused[TFileOp::OpenRegular] = EACCES;
    files.Refused[TFileOp::OpenExisting] = EACCES;
    TSlovarikWindow window(Store(), &FPrompts, &files);
    window.show();
    QVERIFY(window.IsReadOnly());
    QVERIFY2(window.ReadOnlyLine().startsWith(QStringLiteral("Файл только для чтения: ")),
             qPrintable(window.ReadOnlyLine()));
    QCOMPARE(window.StatusLine(), QStringLiteral("Прочитано: 5 вопросов."));
    QVERIFY(Item(window, QStringLiteral("Он плавает?")));
    FPrompts.TextPath = File("slova.txt");
    // Export writes a different file and leaves the store alone, so it stays available while the
    // window is read-only.
    window.ExportToText();
    QCOMPARE(FPrompts.Errors, QStringList());
    const TBytes text = ReadFileBytes(FPrompts.TextPath.toStdString());
    QCOMPARE(std::string(text.begin(), text.end()),
             ExportText(NodesFromText(FiveNodes)));
  }

  // Its own exported text opened through «Все файлы» is no store: shown, never written
  // unless the user says so, and then with a copy of what it was.
  void aFileThatIsNoStoreIsOnlyShownUntilTheUserAgrees() {
    const std::string text = ExportText(NodesFromText(FiveNodes));
    const QString path = File("slova.txt");
    WriteFileBytes(path.toStdString(), TBytes(text.begin(), text.end()));
    TSlovarikWindow window(path, &FPrompts);
    QVERIFY(window.IsReadOnly());
    QVERIFY2(window.ReadOnlyLine().startsWith(QStringLiteral("Это не файл Кубырки")),
             qPrintable(window.ReadOnlyLine()));
    window.StartAfresh();
    window.PlantStarterTree();
    QVERIFY(FPrompts.Confirmations.isEmpty());
    QCOMPARE(ReadFileBytes(path.toStdString()), TBytes(text.begin(), text.end()));

    // Asks once and lifts the read-only state. Until then the same two commands did nothing, and
    // the file kept its bytes.
    window.WriteOverNonStore();
    QCOMPARE(FPrompts.Confirmations.size(), 1);
    QVERIFY(!window.IsReadOnly());
    window.StartAfresh();
    QCOMPARE(FPrompts.Errors, QStringList());
    QCOMPARE(ReadFileBytes(path.toStdString()).size(), std::size_t(0));
    const std::vector<TBackup> backups = window.Document().Backups();
    QCOMPARE(backups.size(), std::size_t(1));
    // The single copy holds the text file as it was, so agreeing to write over the wrong file
    // still loses nothing.
    QCOMPARE(ReadFileBytes(backups[0].Path), TBytes(text.begin(), text.end()));
  }

  void exportRefusesAStoreAndSaysWhyAFailedWriteFailed() {
    WriteStore(FiveNodes);
    TFaultyFiles files;
    TSlovarikWindow window(Store(), &FPrompts, &files);
    // The open store itself, chosen in the dialog.
    FPrompts.TextPath = Store();
    window.ExportToText();
    QCOMPARE(FPrompts.Errors.size(), 1);
    QVERIFY2(FPrompts.Errors[0].contains(QStringLiteral("это и есть файл Кубырки")),
             qPrintable(FPrompts.Errors[0]));
    QCOMPARE(StoreText(Store()), StoreToText(StoreFromText(FiveNodes)));

    // A full disk: the older export stays, and the status says no text was written.
    FPrompts.TextPath = File("slova.txt");
    WriteFileBytes(FPrompts.TextPath.toStdString(), TBytes{'o', 'l', 'd'});
    // Makes the next write fail as on a full disk. The old export must survive that, so its three
    // bytes are compared afterwards.
    files.FailNext(TFileOp::Write, ENOSPC);
    window.ExportToText();
    QCOMPARE(FPrompts.Errors.size(), 2);
    QVERIFY2(FPrompts.Errors[1].endsWith(
                 QStringLiteral("Диск заполнен; текст не записан, прежний файл не тронут.")),
             qPrintable(FPrompts.Errors[1]));
    QCOMPARE(window.StatusLine(), FPrompts.Errors[1]);
    QCOMPARE(ReadFileBytes(FPrompts.TextPath.toStdString()), (TBytes{'o', 'l', 'd'}));
    // The folder must hold the store and the old text and nothing else: a failed export may not
    // leave a temporary file behind.
    QCOMPARE(FolderNames(FDir->path().toStdString()).size(), std::size_t(2));
  }

  void aStoreChangedOnDiskIsReadAgainNotOverwritten() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    window.show();
    // Another program adds a record while the window is open; the window has not looked yet.
    // The forget is decided on the file as it is now: the question is still there, with the
    // same lessons below it, so it is forgotten there and the new record stays.
    const std::string learnt = std::string(FiveNodes) + "Он рычит? | лев | рыба | 0 | 0 | 4\n";
    // Nothing runs the event loop between this write and the forget, so the window meets the
    // change when it writes and not before.
    WriteFileBytes(Store().toStdString(), StoreFromText(learnt));
    window.Tree()->setCurrentItem(Item(window, QStringLiteral("Он полосатый?")));
    window.ForgetCurrent();
    QCOMPARE(FPrompts.Errors, QStringList());
    // The sample's «Он рычит?» goes with its parent, while the added record with the same question
    // stays, since it hangs from another place. A question is therefore not forgotten by its text.
    // The added record moves from 5 to 3 and its parent from 4 to 2.
    QCOMPARE(StoreText(Store()), StoreToText(StoreFromText(R"(
      Он мяукает?   | кот  | ёжик | 0 | 1 | -1
      Он летает?    | орёл | ёжик |  0 | 2 | 0
      Он плавает?   | рыба | ёжик |  0 | 0 | 1
      Он рычит?     | лев  | рыба |  0 | 0 | 2
    )")));
    QVERIFY(window.StatusLine().contains(QStringLiteral("прочитанном заново")));
    QCOMPARE(window.Document().Nodes().size(), std::size_t(4));

    // A change the window sees by itself is read again too.
    WriteFileBytes(Store().toStdString(), StoreFromText("А? | а | я | 0 | 0 | -1\n"));
    // QTRY_COMPARE runs the event loop until the value fits or its time is up, so the window can
    // notice the change without a call to Reload.
    QTRY_COMPARE(window.Document().Nodes().size(), std::size_t(1));
    QCOMPARE(window.StatusLine(), QStringLiteral("Файл изменила другая программа; он прочитан заново."));
    QVERIFY(Item(window, QStringLiteral("А?")));
  }
};

// Provides the application object that the widgets need before any window is made. The moc output
// follows because the class with Q_OBJECT is defined in this source.
QTEST_MAIN(SlovarikWindowTest)
#include "window_test.moc"
