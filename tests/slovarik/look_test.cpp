// look_test.cpp: the Словарик's window as a parent sees it: deep branches whole and scrolled
// sideways, tooltips where a row is cut, the legend, the figures of an empty store, dots for
// the control bytes of a damaged record, and the window's remembered size and place.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStatusBar>
#include <QFile>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

#include "engine/store_document.h"
#include "desktop/typeface.h"
#include "slovarik/listing_view.h"
#include "slovarik/slovarik_window.h"
#include "slovarik/window_place.h"
#include "tests/common/private_settings.h"

namespace {

// A child who keeps teaching along one branch: each lesson hangs from the ДА of the last.
std::vector<TWordNode> DeepBranch(int depth) {
  // Links are indexes into this vector. Depth 2 gives node 0 Parent -1 and YesNext 1, and node 1
  // Parent 0. The last node keeps its default YesNext, so no link points past the end.
  std::vector<TWordNode> nodes(static_cast<std::size_t>(depth));
  for (int k = 0; k < depth; ++k) {
    nodes[k].Question.AssignUtf8("Вопрос " + std::to_string(k) + ": оно бывает очень большим?");
    nodes[k].YesWord.AssignUtf8("слово " + std::to_string(k));
    nodes[k].NoWord.AssignUtf8("ёжик");
    nodes[k].Parent = k - 1;
    if (k + 1 < depth) nodes[k].YesNext = k + 1;
  }
  return nodes;
}

// The ink of an image of dark text on white: how far each pixel is from white, summed.
double Ink(const QImage& image) {
  double ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ink += 255 - qGray(image.pixel(x, y));
  }
  return ink / 255;
}

// Measures with the row's own font when the item carries one, else with the view's. The result is
// only comparable with the row's rectangle if it uses the font the row is drawn in.
int RowTextWidth(const QTreeWidgetItem* item, const QFont& viewFont) {
  const QVariant set = item->data(0, Qt::FontRole);
  return QFontMetrics(set.isValid() ? set.value<QFont>() : viewFont).horizontalAdvance(item->text(0));
}

}  // namespace

class SlovarikLookTest : public QObject {
  Q_OBJECT

private:
  QString Store() const { return QDir(FDir->path()).filePath(QStringLiteral("Voprosy.vpr")); }
  static QString SettingsFile() { return TPrivateSettings::File(); }
  void WriteNodes(const std::vector<TWordNode>& nodes) {
    TStoreDocument document(Store().toStdString());
    document.Open();
    document.Replace(nodes, false);
  }
  void WriteSettings(const QByteArray& text) {
    QDir().mkpath(QFileInfo(SettingsFile()).path());
    QFile file(SettingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  }
  static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

  std::unique_ptr<QTemporaryDir> FDir;
  std::unique_ptr<TPrivateSettings> FSettings;

private slots:
  void initTestCase() {
    // Registered again at QT_SCALE_FACTOR 1.75: the windows below are drawn at that scale.
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    if (!factor.isEmpty()) QCOMPARE(qApp->devicePixelRatio(), factor.toDouble());
  }

  void init() {
    FDir = std::make_unique<QTemporaryDir>();
    // The window reads and writes the settings file: one of the case's own.
    FSettings = std::make_unique<TPrivateSettings>();
  }

  void aDeepBranchIsWholeAndScrollsSideways() {
    WriteNodes(DeepBranch(20));
    TSlovarikWindow window(Store());
    // Narrow on purpose: twenty nested levels must overflow the width for the scrolling checks
    // below to mean anything.
    window.resize(420, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The cast is unchecked and is needed for CutRowText, so Tree() has to return a TListingView.
    auto* tree = static_cast<TListingView*>(window.Tree());
    // Nodes count from 0, so 19 is the last of the twenty. The search must be recursive because
    // that row is nested far below the top level.
    const auto found = tree->findItems(QStringLiteral("Вопрос 19: оно бывает очень большим?"),
                                       Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    QTreeWidgetItem* deepest = found.first();

    // Every row has room for its whole text: nothing is elided.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
      const QRect rect = tree->visualItemRect(*it);
      QVERIFY2(RowTextWidth(*it, tree->font()) <= rect.width(), qPrintable((*it)->text(0)));
    }
    QVERIFY(tree->horizontalScrollBar()->maximum() > 0);

    // Finding the deepest question brings its start into view.
    window.Search(QStringLiteral("вопрос 19"));
    // The search text is lower case and only part of the row's text, so this also shows that
    // Search ignores case and accepts a fragment.
    QCOMPARE(tree->currentItem(), deepest);
    QRect rect = tree->visualItemRect(deepest);
    QVERIFY2(rect.left() >= 0 && rect.left() < tree->viewport()->width() / 2,
             qPrintable(QString::number(rect.left())));
    QVERIFY(rect.top() >= 0 && rect.bottom() <= tree->viewport()->height());

    // Back at the top the deep row runs out of sight, and its tooltip holds the whole text; a
    // row that is seen whole has none.
    tree->horizontalScrollBar()->setValue(0);
    // visualItemRect answers in viewport coordinates, so the rectangle taken before scrolling no
    // longer holds.
    rect = tree->visualItemRect(deepest);
    QVERIFY(rect.left() + RowTextWidth(deepest, tree->font()) > tree->viewport()->width());
    // Keeps the point inside both the row and the viewport. With a viewport 400 wide, a row
    // starting at 100 is probed at 102, and one starting at 600 at 398.
    const QPoint inDeepest(std::min(rect.left() + 2, tree->viewport()->width() - 2), rect.center().y());
    QCOMPARE(tree->CutRowText(inDeepest), deepest->text(0));
    QHelpEvent help(QEvent::ToolTip, inDeepest, tree->viewport()->mapToGlobal(inDeepest));
    QCoreApplication::sendEvent(tree->viewport(), &help);
    // The tooltip text is polled, because it need not be set the moment the event returns.
    QTRY_COMPARE(QToolTip::text(), deepest->text(0));
    QToolTip::hideText();
    const QRect first = tree->visualItemRect(tree->topLevelItem(0));
    QCOMPARE(tree->CutRowText(first.center()), QString());
  }

  void theLegendSaysWhenTheQuestionUnderAWordIsAsked() {
    // Two nodes are the least that put a question under a word, the case the legend explains.
    WriteNodes(DeepBranch(2));
    TSlovarikWindow window(Store());
    window.show();
    const auto* legend = window.findChild<QLabel*>(QStringLiteral("legendLine"));
    // The pointer is tested first, as findChild returns null when no label has that name.
    // isVisible is true only once the window has been shown.
    QVERIFY(legend && legend->isVisible());
    QCOMPARE(legend->text(),
             QStringLiteral("После «да →» и «нет →» — слово, которое Кубырка назовёт после такого "
                            "ответа; вопрос под словом он задаёт, когда это слово не угадано."));
    QCOMPARE(window.Tree()->topLevelItem(0)->child(0)->child(0)->text(0),
             QStringLiteral("да → слово 0"));
    QCOMPARE(window.Tree()->topLevelItem(0)->child(0)->child(1)->text(0),
             QStringLiteral("нет → ёжик"));
  }

  void anEmptyStoreHasNoFiguresOfAGame() {
    // No WriteNodes call comes first, so the window opens on a path where no file exists yet.
    TSlovarikWindow window(Store());
    QCOMPARE(window.FiguresLine(),
             QStringLiteral("Вопросов пока нет: Кубырка назовёт «ёжика» и сдастся."));
  }

  void theControlBytesOfADamagedRecordShowAsDots() {
    std::vector<TWordNode> nodes(1);
    nodes[0].Question.Assign(std::string_view("\xCA\xEE\0\x01?", 5));  // "Ко", NUL, 01, "?"
    nodes[0].YesWord.Assign(std::string_view("\0\0", 2));
    nodes[0].NoWord.Assign("\xEA\xEE\xF2");
    WriteNodes(nodes);
    TSlovarikWindow window(Store());
    QTreeWidgetItem* question = window.Tree()->topLevelItem(0)->child(0);
    QCOMPARE(question->text(0), QStringLiteral("Ко··?"));
    // A word of control bytes alone holds no letter: a fault to mend, flagged as such.
    QCOMPARE(question->child(0)->text(0), QStringLiteral("да → ··  ⚠ нет ни одной буквы"));
    QCOMPARE(question->child(1)->text(0), QStringLiteral("нет → кот"));
  }

  void theWindowOpensWhereItWasClosed() {
    const QRect screen = Available();
    // Bounded by the screen, so that a small display does not shrink the window and fail the exact
    // comparison.
    const QSize size = QSize(360, 300).boundedTo(screen.size());
    const QPoint position = screen.topLeft() + QPoint(20, 10);
    WriteSettings(QStringLiteral("[window]\nscale=auto\n[slovarik]\nsize=%1x%2\nposition=%3,%4\n")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(position.x())
                      .arg(position.y())
                      .toUtf8());
    {
      // The inner scope destroys this window before the settings are read back and a second one
      // opens.
      TSlovarikWindow window(Store());
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QCOMPARE(window.size(), size);
      QCOMPARE(window.pos(), position);
      // Size and place both change, 360x300 becoming 350x280, so values left over from
      // WriteSettings cannot pass for saved ones.
      window.resize(size - QSize(10, 20));
      window.move(position + QPoint(5, 6));
      window.close();
    }
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    // Saving the place must leave the other section of the shared file as it was.
    QCOMPARE(settings.value(QStringLiteral("window/scale")).toString(), QStringLiteral("auto"));
    const TRememberedPlace remembered = ReadRememberedPlace();
    // Both are optionals and must hold a value before they are dereferenced below.
    QVERIFY(remembered.Size && remembered.Position);
    QCOMPARE(*remembered.Size, size - QSize(10, 20));
    QCOMPARE(*remembered.Position, position + QPoint(5, 6));
    TSlovarikWindow again(Store());
    again.show();
    QCOMPARE(again.size(), size - QSize(10, 20));
    QCOMPARE(again.pos(), position + QPoint(5, 6));
  }

  // sizeKept tells whether 360x300 survives. Size and position are judged apart: an unreachable
  // position is dropped while a good size stays.
  void aDamagedOrOffScreenPlaceMeansTheDefaults_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("sizeKept");
    QTest::newRow("nothing remembered") << QByteArray() << false;
    QTest::newRow("far to the right and below") << QByteArray("size=360x300\nposition=30000,20000\n") << true;
    QTest::newRow("above and left of every screen")
        << QByteArray("size=360x300\nposition=-5000,-3000\n") << true;
    // A window 300 high at y -40 still reaches the screen, but its top 20 pixels cover -40 to -21
    // and do not. Testing the whole window's rectangle would miss this case.
    QTest::newRow("the title bar just off the top")
        << QByteArray("size=360x300\nposition=0,-40\n") << true;
    QTest::newRow("words instead of numbers") << QByteArray("size=large\nposition=here\n") << false;
    QTest::newRow("a million pixels") << QByteArray("size=1000000x1000000\n") << false;
    // One bad dimension discards the whole size, so the width of 300 is not kept either.
    QTest::newRow("no height") << QByteArray("size=300x0\nposition=10,10,10\n") << false;
  }
  void aDamagedOrOffScreenPlaceMeansTheDefaults() {
    QFETCH(QByteArray, settings);
    QFETCH(bool, sizeKept);
    WriteSettings("[slovarik]\n" + settings);
    const QRect screen = Available();
    TSlovarikWindow window(Store());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A remembered size may fill the whole available area, while the default is held to nine
    // tenths of it.
    const QSize expected = sizeKept ? QSize(360, 300).boundedTo(screen.size())
                                    : DefaultSlovarikSize.boundedTo(screen.size() * 0.9);
    QCOMPARE(window.size(), expected);
    // Wherever the window opened, its title bar is on the screen to be grabbed.
    QVERIFY2(screen.intersects(QRect(window.pos(), QSize(window.width(), 20))),
             qPrintable(QStringLiteral("%1,%2").arg(window.pos().x()).arg(window.pos().y())));
  }

  void anOpeningPlaceKeepsAPositionOnAnyScreen() {
    // Two screens side by side: a window on the second one stays there.
    const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1000)};
    TRememberedPlace remembered;
    remembered.Size = QSize(1500, 900);
    remembered.Position = QPoint(2000, 100);
    // OpeningPlace works on the rectangles it is given, so two screens can be tested on a machine
    // with one. The last argument is the screen used when the position is rejected.
    TOpeningPlace place = OpeningPlace(remembered, screens, screens[0]);
    QCOMPARE(place.Position, std::optional<QPoint>(QPoint(2000, 100)));
    QCOMPARE(place.Size, QSize(1280, 900));  // bounded by the screen it opens on
    remembered.Position = QPoint(3300, 100);  // the second screen was unplugged, or moved
    place = OpeningPlace(remembered, screens, screens[0]);
    QCOMPARE(place.Position, std::optional<QPoint>());
    // The second screen ends at 1920 + 1280 = 3200, so x 3300 lies on neither. The size is then
    // bounded by the first screen, 1920x1040, where 1500x900 fits unchanged.
    QCOMPARE(place.Size, QSize(1500, 900));
  }

  // Last, as it sets the application's font: the game's typeface, bold rows bold by Qt's own
  // emboldening rather than from the bold file whose letters sit in cells a fifth too wide, and
  // the status line in line with the texts above it, not against the window's edge.
  void theWindowReadsLikeTheGame() {
    QVERIFY(UseGameTypeface());
    WriteNodes(DeepBranch(2));
    TSlovarikWindow window(Store());
    window.show();
    QCOMPARE(QFontInfo(window.Tree()->font()).family(), QStringLiteral("Tahoma"));
    QFont bold = window.Tree()->font();
    bold.setBold(true);
    const QString letter = QStringLiteral("ы");
    QVERIFY(QFontMetricsF(bold).horizontalAdvance(letter) <
            1.1 * QFontMetricsF(window.Tree()->font()).horizontalAdvance(letter));
    QVERIFY(!window.StatusLine().isEmpty());
    const auto* status = window.statusBar()->findChild<QLabel*>();
    QVERIFY(status);
    QVERIFY(status->mapTo(&window, status->contentsRect().topLeft()).x() >= 6);
  }

  // After the one above, as it adds Wine's Tahoma Bold, whose outlines are the regular ones (as
  // Windows under Wine draws it): a bold row drawn by Qt alone would come out as thin as a
  // regular one. Each bold row lays down as much ink as bold does.
  void aBoldRowIsBoldWhereTheBoldFaceIsThin() {
    QVERIFY(QFontDatabase::addApplicationFont(
                QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")) >= 0);
    QVERIFY(UseGameTypeface());
    WriteNodes(DeepBranch(3));
    TSlovarikWindow window(Store());
    window.resize(640, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTreeWidget* tree = window.Tree();
    const QImage shown = tree->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shown.devicePixelRatio();
    int bold = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
      const QFont font = (*it)->font(0);
      if (!font.bold()) continue;
      ++bold;
      // The row's own pixels against the same text in the regular face, in the row's colour.
      const QRect row = tree->visualItemRect(*it);
      const QRect pixels(QPoint(int(row.left() * ratio), int(row.top() * ratio)),
                         QSize(int(row.width() * ratio), int(row.height() * ratio)));
      QImage regular(pixels.size(), QImage::Format_RGB32);
      regular.setDevicePixelRatio(ratio);
      regular.fill(Qt::white);
      QPainter painter(&regular);
      painter.setFont(tree->font());
      painter.setPen((*it)->foreground(0).color());
      painter.drawText(QRectF(0, 0, row.width(), row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("  ") + (*it)->text(0));
      painter.end();
      const double drawn = Ink(shown.copy(pixels)), plain = Ink(regular);
      QVERIFY2(drawn >= 1.25 * plain,
               qPrintable(QStringLiteral("%1: ink %2 against %3 in the regular face")
                              .arg((*it)->text(0)).arg(drawn).arg(plain)));
    }
    QVERIFY(bold >= 3);
  }
};

// The moc include has to follow, because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(SlovarikLookTest)
#include "look_test.moc"
