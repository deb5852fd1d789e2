// window_test.cpp: the Словарик's window offscreen: open, search, edit, forget, export, import,
// the starter tree, a store it may only show, and a store changed on disk.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "engine/starter_tree.h"
#include "engine/store_document.h"
#include "engine/store_lock.h"
#include "engine/text_form.h"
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
    return ConfirmAnswer;
  }
  QString OpenStorePath(QWidget*, const QString&) override { return StorePath; }
  QString OpenTextPath(QWidget*, const QString&) override { return TextPath; }
  QString SaveTextPath(QWidget*, const QString&) override { return TextPath; }
  std::optional<QString> EditText(QWidget*, const QString&, const QString& text,
                                  std::size_t maxLength) override {
    EditedText = text;
    EditMax = maxLength;
    return Typed;
  }
  void ShowError(QWidget*, const QString& text) override { Errors << text; }

  bool ConfirmAnswer = true;
  QString StorePath, TextPath;
  std::optional<QString> Typed;
  QString EditedText;
  std::size_t EditMax = 0;
  QStringList Confirmations, Errors;
};

std::string StoreText(const QString& path) {
  return StoreToText(ReadFileBytes(path.toStdString()));
}

}  // namespace

class SlovarikWindowTest : public QObject {
  Q_OBJECT

private:
  QString Store() const { return QDir(FDir->path()).filePath(QStringLiteral("Voprosy.vpr")); }
  QString File(const char* name) const { return QDir(FDir->path()).filePath(QString::fromUtf8(name)); }
  void WriteStore(const char* lines) { WriteFileBytes(Store().toStdString(), StoreFromText(lines)); }
  // The item whose text is `text` exactly.
  static QTreeWidgetItem* Item(TSlovarikWindow& window, const QString& text) {
    const auto found = window.Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }

  std::unique_ptr<QTemporaryDir> FDir;
  TScriptedPrompts FPrompts;

private slots:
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
    QCOMPARE(start->text(0), QStringLiteral("ёжик"));
    QCOMPARE(start->child(0)->text(0), QStringLiteral("Он мяукает?"));
    QCOMPARE(start->child(0)->child(0)->text(0), QStringLiteral("Д А → кот"));
    QCOMPARE(start->child(0)->child(0)->child(0)->text(0), QStringLiteral("Он полосатый?"));
    QCOMPARE(start->child(0)->child(1)->text(0), QStringLiteral("Н Е Т → ёжик"));
    QVERIFY(Item(window, QStringLiteral("Он рычит?"))->isExpanded());
    QCOMPARE(window.FiguresLine(),
             QStringLiteral("5 вопросов, 6 разных слов, самая длинная игра: 4 догадки, в ней 3 "
                            "вопроса."));
    QVERIFY(!window.IsReadOnly());
  }

  void listsTheRecordsNoPathReachesApart() {
    WriteStore("А? | а | я | -1 0 0\nБ? | б | ю | 0 0 0\n");
    TSlovarikWindow window(Store(), &FPrompts);
    QCOMPARE(window.Tree()->topLevelItemCount(), 2);
    QTreeWidgetItem* apart = window.Tree()->topLevelItem(1);
    QVERIFY(apart->text(0).startsWith(QStringLiteral("Записи, до которых не доходит ни один путь")));
    QCOMPARE(apart->childCount(), 1);
    QCOMPARE(window.NodeOf(apart->child(0)), 1);
    // Such a record can be forgotten like any other.
    window.Tree()->setCurrentItem(apart->child(0));
    window.ForgetCurrent();
    QCOMPARE(StoreText(Store()), std::string("А? | а | я | -1 0 0\n"));
  }

  void aMissingStoreIsAnEmptyTreeWithTheStarterOffered() {
    TSlovarikWindow window(Store(), &FPrompts);
    window.show();
    QCOMPARE(window.Tree()->topLevelItemCount(), 1);
    QVERIFY(!QFile::exists(Store()));
    QWidget* offer = window.findChild<QPushButton*>();
    QVERIFY(offer && offer->isVisible());

    window.PlantStarterTree();
    QVERIFY2(FPrompts.Confirmations.isEmpty(), "nothing to lose, nothing to ask");
    TStoreDocument written(Store().toStdString());
    written.Open();
    QCOMPARE(written.Nodes().size(), ImportText(StarterTreeText).Nodes.size());
    QVERIFY(CheckTree(written.Nodes()).empty());
    QVERIFY(!offer->isVisible());
    QVERIFY(!QFile::exists(Store() + QStringLiteral(".bak")));
  }

  void searchFindsAWordOrAQuestionAndOpensThePathToIt() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    window.show();
    window.Tree()->collapseAll();
    window.SearchBox()->setText(QStringLiteral("РЫБ"));
    QTreeWidgetItem* current = window.Tree()->currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(0), QStringLiteral("Д А → рыба"));
    for (QTreeWidgetItem* up = current->parent(); up; up = up->parent()) QVERIFY(up->isExpanded());

    // ё and е alike; Enter goes on to the next match and round again.
    window.SearchBox()->setText(QStringLiteral("ежик"));
    QCOMPARE(window.Tree()->currentItem()->text(0), QStringLiteral("ёжик"));
    QCOMPARE(window.StatusLine(), QStringLiteral("Найдено 1 из 4."));
    QTest::keyClick(window.SearchBox(), Qt::Key_Return);
    QCOMPARE(window.Tree()->currentItem()->text(0), QStringLiteral("Н Е Т → ёжик"));

    window.SearchBox()->setText(QStringLiteral("жираф"));
    QCOMPARE(window.StatusLine(), QStringLiteral("Не найдено."));
  }

  void editStoresTheTextByTheGamesRules() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    window.Tree()->setCurrentItem(Item(window, QStringLiteral("Д А → тигр")));
    FPrompts.Typed = QStringLiteral("тигрёнок-полосатик-шерстяной 🐯");
    window.EditCurrent();
    QCOMPARE(FPrompts.EditedText, QStringLiteral("тигр"));
    QCOMPARE(FPrompts.EditMax, std::size_t(20));
    QCOMPARE(StoreText(Store()).substr(0, 200),
             StoreToText(StoreFromText(R"(
               Он мяукает?   | кот  | ёжик | -1 1 2
               Он полосатый? | тигрёнок-полосатик-ш | кот  |  0 3 0
               Он летает?    | орёл | ёжик |  0 0 4
               Он рычит?     | лев  | тигр |  1 0 0
               Он плавает?   | рыба | ёжик |  2 0 0
             )")).substr(0, 200));
    QVERIFY(Item(window, QStringLiteral("Д А → тигрёнок-полосатик-ш")));
    QCOMPARE(window.Tree()->currentItem()->text(0), QStringLiteral("Д А → тигрёнок-полосатик-ш"));

    // The first guess is the game's own and cannot be edited; a cancelled edit writes nothing.
    const std::string before = StoreText(Store());
    window.Tree()->setCurrentItem(window.Tree()->topLevelItem(0));
    FPrompts.EditedText.clear();
    window.EditCurrent();
    QVERIFY(FPrompts.EditedText.isEmpty());
    window.Tree()->setCurrentItem(Item(window, QStringLiteral("Он летает?")));
    FPrompts.Typed.reset();
    window.EditCurrent();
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
    QCOMPARE(StoreText(Store()), StoreToText(StoreFromText(FiveNodes)));

    FPrompts.ConfirmAnswer = true;
    window.ForgetCurrent();
    QCOMPARE(StoreText(Store()), StoreToText(StoreFromText(R"(
      Он мяукает?   | кот  | ёжик | -1 0 1
      Он летает?    | орёл | ёжик |  0 0 2
      Он плавает?   | рыба | ёжик |  1 0 0
    )")));
    QVERIFY(!Item(window, QStringLiteral("Он полосатый?")));
    QCOMPARE(window.StatusLine(), QStringLiteral("Забыто: 2 вопроса."));
  }

  void exportThenImportRoundTripsAndKeepsABackup() {
    WriteStore(FiveNodes);
    const TBytes original = ReadFileBytes(Store().toStdString());
    TSlovarikWindow window(Store(), &FPrompts);
    FPrompts.TextPath = File("slova.txt");
    window.ExportToText();
    QFile text(FPrompts.TextPath);
    QVERIFY(text.open(QIODevice::ReadOnly));
    QCOMPARE(text.readAll().toStdString(), ExportText(window.Document().Nodes()));

    window.StartAfresh();
    QCOMPARE(ReadFileBytes(Store().toStdString()).size(), std::size_t(0));
    QCOMPARE(ReadFileBytes((Store() + QStringLiteral(".bak")).toStdString()), original);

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
    QVERIFY(!QFile::exists(Store() + QStringLiteral(".bak")));
  }

  void anEmptyImportAsksFirst() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    FPrompts.TextPath = File("empty.txt");
    QFile text(FPrompts.TextPath);
    QVERIFY(text.open(QIODevice::WriteOnly));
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
    QCOMPARE(ReadFileBytes((Store() + QStringLiteral(".bak")).toStdString()),
             StoreFromText(FiveNodes));
  }

  void aUnicodeTextFromNotepadIsImported() {
    WriteStore("А? | а | я | -1 0 0\n");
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
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("readOnlyLine"))->isVisible());
    window.StartAfresh();
    window.PlantStarterTree();
    QVERIFY(FPrompts.Confirmations.isEmpty());
    QVERIFY(QFileInfo(Store()).isDir());
  }

  void theEditorShowsTheCutAndTheUnstorableBeforeSaving() {
    TEditDialog dialog(nullptr, QStringLiteral("Изменить слово"), QStringLiteral("кот"), 20);
    QCOMPARE(dialog.Preview(), QStringLiteral("<b>«кот»</b>"));
    QVERIFY(dialog.Notes().isEmpty());
    dialog.Editor()->setText(QStringLiteral("кот🐱 и <пёс> полосатый-хвостатый"));
    QCOMPARE(dialog.Preview(),
             QStringLiteral("<b>«кот<span style=\"background:#ffb0b0;color:#800000\" "
                            "title=\"🐱\">?</span> и &lt;пёс&gt; полосат"
                            "<span style=\"color:#909090;text-decoration:line-through\">"
                            "ый-хвостатый</span>»</b>"));
    QCOMPARE(dialog.Notes(),
             QStringLiteral("Не поместится и будет отрезано: 12 знаков (можно не больше 20).\n"
                            "Нельзя сохранить в файле игры: 1 знак; в файл попадёт «?»."));
    QCOMPARE(dialog.Text(), QStringLiteral("кот🐱 и <пёс> полосатый-хвостатый"));
  }

  void whileAGameHoldsTheStoreItIsOnlyShown() {
    WriteStore(FiveNodes);
    const std::string before = StoreText(Store());
    {
      TStoreLock game(Store().toStdString());
      QVERIFY(game.Taken());
      TSlovarikWindow window(Store(), &FPrompts);
      window.show();
      QVERIFY(window.IsReadOnly());
      QCOMPARE(window.ReadOnlyLine(),
               QStringLiteral("Кубырка сейчас играет с этим файлом, поэтому Словарик только "
                              "показывает его. Закройте игру, чтобы исправлять."));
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
    window.ForgetCurrent();
    QCOMPARE(FPrompts.Errors.size(), 1);
    QVERIFY(FPrompts.Errors[0].startsWith(QStringLiteral("Кубырка сейчас играет")));
    QVERIFY(window.IsReadOnly());
    QCOMPARE(StoreText(Store()), before);
  }

  void aStoreChangedOnDiskIsReadAgainNotOverwritten() {
    WriteStore(FiveNodes);
    TSlovarikWindow window(Store(), &FPrompts);
    window.show();
    // The game learns a lesson while the window is open; the window has not looked yet.
    const std::string learnt = std::string(FiveNodes) + "Он рычит? | лев | рыба | 4 0 0\n";
    WriteFileBytes(Store().toStdString(), StoreFromText(learnt));
    window.Tree()->setCurrentItem(Item(window, QStringLiteral("Он полосатый?")));
    window.ForgetCurrent();
    QCOMPARE(FPrompts.Errors.size(), 1);
    QVERIFY(FPrompts.Errors[0].startsWith(QStringLiteral("Файл изменила другая программа")));
    QCOMPARE(StoreText(Store()), StoreToText(StoreFromText(learnt)));
    QCOMPARE(window.Document().Nodes().size(), std::size_t(6));

    // A change the window sees by itself is read again too.
    WriteFileBytes(Store().toStdString(), StoreFromText("А? | а | я | -1 0 0\n"));
    QTRY_COMPARE(window.Document().Nodes().size(), std::size_t(1));
    QCOMPARE(window.StatusLine(), QStringLiteral("Файл изменила другая программа; он прочитан заново."));
    QVERIFY(Item(window, QStringLiteral("А?")));
  }
};

QTEST_MAIN(SlovarikWindowTest)
#include "window_test.moc"
