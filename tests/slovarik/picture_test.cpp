// picture_test.cpp: the learnt tree as a picture: a PDF of A4 pages, a PNG and an SVG that hold
// what they should, the refusals in Russian, the window's «Сохранить как картинку…» and the
// command line's --picture with no display.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>
#include <string>
#include <vector>

#include "engine/store_document.h"
#include "slovarik/slovarik_window.h"
#include "slovarik/tree_picture.h"
#include "tests/engine/tree_fixture.h"

namespace {

// A full table as the game grows it when every answer is as likely: node k hangs from (k-1)/2.
std::vector<TWordNode> FullTree() {
  // Fills all MaxNodes records, so the table can take no further question. The number k goes into
  // all three texts of a record, which keeps the records apart when the picture is drawn.
  std::vector<TWordNode> nodes(TWordTree::MaxNodes);
  for (int k = 0; k < TWordTree::MaxNodes; ++k) {
    nodes[k].Question.AssignUtf8("Это вопрос номер " + std::to_string(k) + ", он длинный?");
    nodes[k].YesWord.AssignUtf8("слово-да " + std::to_string(k));
    nodes[k].NoWord.AssignUtf8("слово-нет " + std::to_string(k));
    // The root needs its own case because integer division in C++ rounds toward zero: (0 - 1) / 2
    // is 0, which would make record 0 its own parent instead of marking it with -1.
    nodes[k].Parent = k == 0 ? -1 : (k - 1) / 2;
    // Hooks record k to its parent: odd numbers take the yes branch, even ones the no branch. So 5
    // becomes nodes[2].YesNext and 6 becomes nodes[2].NoNext. The root is skipped, since a link of
    // 0 means that no question follows.
    if (k > 0) (k % 2 == 0 ? nodes[(k - 1) / 2].NoNext : nodes[(k - 1) / 2].YesNext) = k;
  }
  return nodes;
}

// A file that cannot be opened reads as empty, so a picture that was not written fails the
// caller's next check on its contents rather than stopping here.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The texts of the SVG's <text> elements; empty and `error` set when it does not parse.
QStringList SvgTexts(const QByteArray& svg, QString* error) {
  QStringList texts;
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) {
    // readElementText leaves the reader at the element's end tag, so the loop goes on from there.
    // IncludeChildElements joins the text of nested elements; by default a nested element would be
    // a parse error.
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("text"))
      texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
  }
  if (xml.hasError()) *error = xml.errorString();
  return texts;
}

// Stands in for the dialogs so that no box waits for a user. The questions it does not override
// fall to the base class, and saving a picture asks no more than these two here.
class TPicturePrompts final : public TSlovarikPrompts {
public:
  QString SavePicturePath(QWidget*, const QString&) override { return Path; }
  void ShowError(QWidget*, const QString& text) override { Errors << text; }
  QString Path;
  QStringList Errors;
};

}  // namespace

class SlovarikPictureTest : public QObject {
  Q_OBJECT

private:
  QString File(const QString& name) const { return QDir(FDir->path()).filePath(name); }
  // Writes the records as a store file through TStoreDocument, which is opened before Replace. The
  // document is gone when the path is returned, so the window or the program under test opens the
  // file afresh.
  QString Store(const std::vector<TWordNode>& nodes) const {
    const QString path = File(QStringLiteral("Voprosy.vpr"));
    TStoreDocument document(path.toStdString());
    document.Open();
    document.Replace(nodes, false);
    return path;
  }

  std::unique_ptr<QTemporaryDir> FDir;

private slots:
  // Qt Test runs this before every test function and every data row. Assigning the new folder
  // destroys the previous QTemporaryDir, which deletes its files, so no picture or store is
  // carried over to the next case.
  void init() { FDir = std::make_unique<QTemporaryDir>(); }

  void aLargeTreeFillsSeveralA4Pages() {
    const QString path = File(QStringLiteral("tree.pdf"));
    const TPictureResult result = SaveTreePicture(FullTree(), path);
    QCOMPARE(result.Error, QString());
    const QByteArray pdf = Bytes(path);
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    // Counts the page objects by the character after the name. A plain search for "/Type /Page"
    // would also count "/Type /Pages", the node that holds the page list, and come out too high.
    const qsizetype pages = pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") +
                            pdf.count("/Type /Page/") + pdf.count("/Type /Page>");
    QVERIFY2(result.Pages > 10, qPrintable(QString::number(result.Pages)));
    QCOMPARE(pages, qsizetype(result.Pages));
    // Every page is A4 across: 297 x 210 mm in points.
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    auto boxes = box.globalMatch(QString::fromLatin1(pdf));
    int seen = 0;
    // The expected sizes are 297 / 25.4 * 72 = 841.89 and 210 / 25.4 * 72 = 595.28 points. The
    // tolerance of one point leaves room for a writer that rounds to whole numbers.
    while (boxes.hasNext()) {
      const auto match = boxes.next();
      QVERIFY(qAbs(match.captured(1).toDouble() - 841.89) < 1);
      QVERIFY(qAbs(match.captured(2).toDouble() - 595.28) < 1);
      ++seen;
    }
    // The loop above passes when nothing matches, so the count is what proves that as many page
    // boxes were checked as there are pages.
    QCOMPARE(seen, result.Pages);

    // A small tree is one page.
    QCOMPARE(SaveTreePicture(NodesFromText(FiveNodes), path).Pages, 1);
  }

  void aPngIsOnePosterOfAReadableSize_data() {
    QTest::addColumn<bool>("large");
    QTest::newRow("five questions") << false;
    QTest::newRow("a full table") << true;
  }
  void aPngIsOnePosterOfAReadableSize() {
    QFETCH(bool, large);
    const QString path = File(QStringLiteral("tree.png"));
    const std::vector<TWordNode> nodes = large ? FullTree() : NodesFromText(FiveNodes);
    const TPictureResult result = SaveTreePicture(nodes, path);
    QCOMPARE(result.Error, QString());
    const QImage image(path);
    QVERIFY(!image.isNull());
    // Compares the size reported to the caller with the size decoded from the file, so the result
    // cannot describe a picture other than the one on disk.
    QCOMPARE(image.size(), result.Pixels);
    if (large) {
      // Drawn smaller, not larger than a printer's poster needs nor than memory allows.
      QVERIFY(qreal(image.width()) * image.height() <= 31e6);
      // Guards the other side of the limit: a full table must not be shrunk until it is
      // unreadable. Together the two bounds keep either side under about 10 333 pixels, since 31e6
      // / 3000 is 10 333.
      QVERIFY(image.width() >= 3000 && image.height() >= 3000);
    } else {
      // Twice the screen's size: a few hundred pixels per question across.
      QVERIFY(image.width() >= 1500 && image.width() <= 6000);
      QVERIFY(image.height() >= 300 && image.height() <= 3000);
    }
    // Drawn, not blank: the navy of the question boxes is there.
    bool navy = false;
    // Looks at every third pixel of every third row and stops at the first hit, which is about a
    // ninth of the reads. A filled area three pixels wide and high cannot fall between the
    // samples. The comparison is exact, so blended edge pixels do not count.
    for (int y = 0; y < image.height() && !navy; y += 3)
      for (int x = 0; x < image.width() && !navy; x += 3) navy = image.pixel(x, y) == qRgb(0, 0, 128);
    QVERIFY(navy);
  }

  void anSvgHoldsEveryQuestionAndWordAsText() {
    if (!CanWriteSvg()) QSKIP("this build writes no SVG");
    const QString path = File(QStringLiteral("tree.svg"));
    const std::vector<TWordNode> nodes = NodesFromText(FiveNodes);
    QCOMPARE(SaveTreePicture(nodes, path).Error, QString());
    QString error;
    const QStringList texts = SvgTexts(Bytes(path), &error);
    QCOMPARE(error, QString());
    for (const TWordNode& node : nodes) {
      // QStringList::contains compares whole strings, so each question and word has to stand in
      // one text element. A text broken over several elements would fail here even if it looked
      // right in the picture.
      for (const auto& text : {node.Question.Utf8(), node.YesWord.Utf8(), node.NoWord.Utf8()})
        QVERIFY2(texts.contains(QString::fromStdString(text)), text.c_str());
    }
    QVERIFY(texts.contains(QStringLiteral("ёжик")));
    // The two answers are in no field of the records, so the loop above does not cover them: they
    // are labels that the drawing adds to the branches.
    QVERIFY(texts.contains(QStringLiteral("да")));
    QVERIFY(texts.contains(QStringLiteral("нет")));
  }

  void anEmptyTreeIsKubyrkaAndItsFirstGuessAlone() {
    if (!CanWriteSvg()) QSKIP("this build writes no SVG");
    const QString path = File(QStringLiteral("empty.svg"));
    QCOMPARE(SaveTreePicture({}, path).Error, QString());
    QString error;
    const QStringList texts = SvgTexts(Bytes(path), &error);
    QCOMPARE(error, QString());
    QVERIFY(texts.contains(QStringLiteral("ёжик")));
    QVERIFY(texts.contains(QStringLiteral("Вопросов пока нет: Кубырка назовёт «ёжика» и сдастся.")));
    QVERIFY(Bytes(path).contains("<image"));  // Кубырка's head
  }

  void aDeepTreeGoesOnInNumberedParts() {
    // A chain 20 questions deep is cut into parts; each part begins with the word it goes on from.
    std::vector<TWordNode> nodes(20);
    for (int k = 0; k < 20; ++k) {
      nodes[k].Question.AssignUtf8("Вопрос " + std::to_string(k) + "?");
      nodes[k].YesWord.AssignUtf8("да-" + std::to_string(k));
      nodes[k].NoWord.AssignUtf8("нет-" + std::to_string(k));
      if (k + 1 < 20) nodes[k].NoNext = k + 1;
    }
    if (!CanWriteSvg()) QSKIP("this build writes no SVG");
    const QString path = File(QStringLiteral("chain.svg"));
    QCOMPARE(SaveTreePicture(nodes, path).Error, QString());
    QString error;
    const QStringList texts = SvgTexts(Bytes(path), &error);
    for (int k = 0; k < 20; ++k)
      QVERIFY(texts.contains(QStringLiteral("Вопрос %1?").arg(k)));
    QVERIFY(texts.contains(QStringLiteral("2. Кубырка назвал слово «нет-4», а задумано другое:")));
    QVERIFY(texts.contains(QStringLiteral("4. Кубырка назвал слово «нет-14», а задумано другое:")));
    QVERIFY(!texts.contains(QStringLiteral("5")));
  }

  void aTargetItCannotWriteIsRefusedInRussian_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("error");
    QTest::newRow("an unknown ending") << QStringLiteral("tree.gif")
                                       << QStringLiteral("картинку можно сохранить как");
    QTest::newRow("no ending") << QStringLiteral("tree") << QStringLiteral("картинку можно сохранить как");
    QTest::newRow("a folder that is not there") << QStringLiteral("nowhere/tree.png")
                                                << QStringLiteral("нет такой папки");
    QTest::newRow("a folder") << QStringLiteral("folder.png") << QStringLiteral("это папка");
    QTest::newRow("the store itself") << QStringLiteral("Voprosy.png") << QStringLiteral("это файл игры");
#ifndef _WIN32
    QTest::newRow("a folder no one may write in") << QStringLiteral("/proc/kubyrka-tree.png")
                                                  << QStringLiteral("не удалось");
#endif
  }
  void aTargetItCannotWriteIsRefusedInRussian() {
    QFETCH(QString, target);
    QFETCH(QString, error);
    // The folder and both store files are made for every row, whichever one the row aims at, so
    // the listing taken below is complete before the save is tried. The folder «nowhere» is never
    // made. «folder.png» has a valid ending, so its row gets past that check and meets the one for
    // folders.
    QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("folder.png")));
    const QString store = Store(NodesFromText(FiveNodes));
    const QString storeAsPicture = File(QStringLiteral("Voprosy.png"));
    QVERIFY(QFile::copy(store, storeAsPicture));
    const QByteArray before = Bytes(storeAsPicture);
    // A refused save must leave the folder as it was. Comparing this list with a second one after
    // the call would reveal a half-written picture or a leftover temporary file.
    const QStringList files = QDir(FDir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    const QString path = target.startsWith(QLatin1Char('/')) ? target : File(target);
    // The third argument names the open store, which a picture may not replace. For the
    // «Voprosy.png» row the copy itself is passed as the store, so target and store are the same
    // file although its ending is a valid picture ending.
    const TPictureResult result =
        SaveTreePicture(NodesFromText(FiveNodes), path,
                        target == QStringLiteral("Voprosy.png") ? storeAsPicture : store);
    QVERIFY2(result.Error.startsWith(error), qPrintable(result.Error));
    QCOMPARE(result.Pages, 0);
    QCOMPARE(Bytes(storeAsPicture), before);
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot), files);
  }

  void theWindowSavesThePictureAndSaysWhere() {
    TPicturePrompts prompts;
    // The window uses the prompts through a pointer, so they are declared first and destroyed
    // after it.
    TSlovarikWindow window(Store(NodesFromText(FiveNodes)), &prompts);
    prompts.Path = File(QStringLiteral("слова"));  // no ending: a PDF to print
    window.SaveAsPicture();
    QCOMPARE(prompts.Errors, QStringList());
    QVERIFY(Bytes(File(QStringLiteral("слова.pdf"))).startsWith("%PDF-"));
    QCOMPARE(window.StatusLine(),
             QStringLiteral("Картинка сохранена: %1, 1 лист A4.")
                 .arg(QDir::toNativeSeparators(File(QStringLiteral("слова.pdf")))));
    // The same window saves again, now into a folder that does not exist. The path is read from
    // the prompts at each call, and the first save left no error, so exactly one is expected.
    prompts.Path = File(QStringLiteral("nowhere/слова.png"));
    window.SaveAsPicture();
    QCOMPARE(prompts.Errors.size(), 1);
    QVERIFY(prompts.Errors[0].startsWith(QStringLiteral("Картинка не сохранена в")));
  }

  void theCommandLineDrawsWithoutADisplay_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    QTest::newRow("a PDF") << QStringList{QStringLiteral("Voprosy.vpr"), QStringLiteral("tree.pdf")}
                           << 0 << QStringLiteral("tree.pdf: нарисовано на 1 листе A4.\n");
    QTest::newRow("a PNG") << QStringList{QStringLiteral("Voprosy.vpr"), QStringLiteral("tree.png")}
                           << 0 << QStringLiteral("tree.png: нарисовано.\n");
    QTest::newRow("an unknown ending")
        << QStringList{QStringLiteral("Voprosy.vpr"), QStringLiteral("tree.jpg")} << 2
        << QStringLiteral("tree.jpg: картинку можно сохранить как");
    QTest::newRow("a folder that is not there")
        << QStringList{QStringLiteral("Voprosy.vpr"), QStringLiteral("nowhere/tree.pdf")} << 2
        << QStringLiteral("nowhere/tree.pdf: нет такой папки");
    QTest::newRow("no store") << QStringList{QStringLiteral("nothing.vpr"), QStringLiteral("tree.png")}
                              << 2 << QStringLiteral("nothing.vpr: ");
    QTest::newRow("one file only") << QStringList{QStringLiteral("Voprosy.vpr")} << 2
                                   << QStringLiteral("kubyrka-slovarik: ключ --picture ждёт 2 имени");
  }
  void theCommandLineDrawsWithoutADisplay() {
    QFETCH(QStringList, files);
    QFETCH(int, status);
    QFETCH(QString, said);
    // The store is written for every row, including the one that names a missing store. The path
    // it returns is not needed: the rows use bare file names, which the program resolves in its
    // working folder, set below.
    Store(NodesFromText(FiveNodes));
    QProcess program;
    program.setWorkingDirectory(FDir->path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Takes away what the test's own run may have set. An inherited platform setting would hide
    // that the program needs a display, and an inherited scale factor could change how it draws.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"})
      environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KUBYRKA_SLOVARIK_PROGRAM), QStringList{QStringLiteral("--picture")} + files);
    QVERIFY(program.waitForFinished(30000));
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    // The exit code has a meaning only after a normal exit, so a crash is ruled out before the
    // number is compared.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    QVERIFY2((status == 0 ? out : err).startsWith(said), qPrintable(out + err));
    if (status == 0) {
      QCOMPARE(err, QString());
      QVERIFY(QFileInfo(File(files[1])).size() > 1000);
    } else {
      QCOMPARE(out, QString());
      // The row with one file has no second entry, so the size is checked before files[1] is read.
      // In the other failing rows no picture may be left behind.
      if (files.size() == 2) QVERIFY(!QFile::exists(File(files[1])));
    }
  }
};

// The test class is declared in this source and not in a header, so its moc output has to be
// included at the end, after the class is complete.
QTEST_MAIN(SlovarikPictureTest)
#include "picture_test.moc"
