// layout_edge_test.cpp: how the screens hold texts longer than their room, how the interlude
// panels cover the guess screen, and where the keyboard goes first on each screen.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "tests/layout/built_window.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/form1_probe.h"
#include "ui/interludes.h"
#include "ui/main_window.h"

namespace {

QImage Rows(const QImage& image, int top, int height) {
  return image.copy(0, top, image.width(), height);
}

// Whether two renderings of one line put their ink in the same columns, allowing a shift of one
// pixel and a few columns that antialiasing tips the other way.
bool SameColumnsNearly(const QVector<bool>& a, const QVector<bool>& b) {
  for (int shift : {0, -1, 1}) {
    int differing = 0;
    for (int x = 1; x + 1 < a.size(); ++x) differing += a[x] != b[x + shift] ? 1 : 0;
    if (differing <= a.size() / 50) return true;
  }
  return false;
}

}  // namespace

class TLayoutEdgeTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    RequireTahoma();
    QVERIFY(FStoreFolder.isValid());
    FWindow = std::make_unique<TBuiltWindow>();
  }

  void cleanupTestCase() {
    FForm.reset();
    FWindow.reset();
  }

  // The guess frame is one line and a bit high: a long guess breaks at a word boundary and its
  // first line stays whole and centred, as if it stood alone.
  void longGuessWrapsAndShowsItsFirstLineWhole() {
    auto* label = FWindow->Find<TLabel>(QStringLiteral("Lb_Otvet"));
    QVERIFY(label);
    const QFontMetrics metrics(label->font());
    const QString first = QStringLiteral("крокодил");
    const QString both = first + QStringLiteral(" бегемот");
    QVERIFY(metrics.horizontalAdvance(first) < label->width());
    QVERIFY(metrics.horizontalAdvance(both) > label->width());

    label->setText(first);
    const QImage alone = Grab(label);
    label->setText(both);
    const QImage wrapped = Grab(label);
    QCOMPARE(label->size(), QSize(243, 41));

    const int line = WindowsLineHeight(label->font());
    QCOMPARE(Rows(wrapped, 0, line), Rows(alone, 0, line));
    const QRect ink = InkBounds(alone, ButtonFaceColour());
    QVERIFY(!ink.isEmpty());
    QVERIFY(ink.left() > 0 && ink.right() < label->width() - 1);
    QVERIFY(ink.bottom() < line);
    const int centredLeft = (label->width() - metrics.horizontalAdvance(first)) / 2;
    QVERIFY2(std::abs(ink.left() - centredLeft) <= 3, "the first line is not centred");
  }

  // A word of twenty letters is wider than the frame: it breaks inside the word, so the
  // player still sees how it begins instead of a middle cut at both ends (the rest of it goes
  // to the second line, below the frame's inner area).
  void longSingleWordGuessShowsItsBeginning() {
    auto* label = FWindow->Find<TLabel>(QStringLiteral("Lb_Otvet"));
    QVERIFY(label);
    const QString word = QStringLiteral("электрофотокопирован");
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(word) > label->width());
    label->setText(word);
    const QImage image = Grab(label);
    const int line = WindowsLineHeight(label->font());
    const QRect first = InkBounds(image.copy(0, 0, image.width(), line), ButtonFaceColour());
    QVERIFY(!first.isEmpty());
    QVERIFY2(first.left() > 0 && first.right() < label->width() - 1,
             "the first line runs over both edges: the word was cut, not broken");
  }

  // A question wider than its frame keeps to one line, centred, and loses both of its ends:
  // adding the same text at both ends leaves the visible middle where it was.
  void longQuestionStaysOnOneLineCentredAndCutAtBothEdges_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::newRow("question asked") << QStringLiteral("Lb_tek_vopros") << 451;
    QTest::newRow("question taught") << QStringLiteral("Lb_vopros") << 449;
    QTest::newRow("question checked") << QStringLiteral("Lb_vopros_proverka") << 433;
  }
  void longQuestionStaysOnOneLineCentredAndCutAtBothEdges() {
    QFETCH(QString, name);
    QFETCH(int, width);
    auto* label = FWindow->Find<TLabel>(name);
    QVERIFY(label);
    const QString question =
        QStringLiteral("Живёт ли оно в жарких странах и ест ли оно сладкие бананы?");
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(question) > width + 40);
    const QSize size = label->size();

    label->setText(question);
    const QImage once = Grab(label);
    label->setText(QStringLiteral("ШШ ") + question + QStringLiteral(" ШШ"));
    const QImage padded = Grab(label);
    QCOMPARE(label->size(), size);
    QCOMPARE(label->width(), width);

    const QColor face = ButtonFaceColour();
    QVERIFY(SameColumnsNearly(InkColumns(once, face), InkColumns(padded, face)));
    const QRect ink = InkBounds(once, face);
    // Centred and wider than the area by more than a word at each end: its ink runs up to both
    // edges, give or take the gap between two words.
    QVERIFY2(ink.left() < 12 && ink.right() >= width - 12, "the text does not reach both edges");
    QVERIFY(ink.bottom() < WindowsLineHeight(label->font()));
    label->setText(QStringLiteral("Оно живое?"));
  }

  // The two words of the lesson start at left 240 and grow to the right; a long one runs into the
  // screen's right edge and is cut there.
  void longWordOnHelpScreenIsCutAtTheScreensRightEdge_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("player's word") << QStringLiteral("Lb_slovo_1");
    QTest::newRow("host's guess") << QStringLiteral("Lb_slovo_2");
  }
  void longWordOnHelpScreenIsCutAtTheScreensRightEdge() {
    QFETCH(QString, name);
    auto* label = FWindow->Find<TLabel>(name);
    QWidget* screen = FWindow->Find(QStringLiteral("GrBx_pomogi"));
    QVERIFY(label && screen);

    label->setText(QStringLiteral("кот"));
    const int shortWidth = label->width();
    label->setText(QStringLiteral("электрокардиографист"));  // 20 letters, the longest word kept
    QCOMPARE(label->pos(), QPoint(240, label->y()));
    QVERIFY(label->width() > shortWidth);
    QCOMPARE(label->height(), WindowsLineHeight(label->font()));
    QVERIFY2(label->geometry().right() >= screen->width(), "the word fits: choose a longer one");

    const QImage image = Grab(screen);
    const QImage rightEdge = image.copy(screen->width() - 12, label->y(), 12, label->height());
    QVERIFY2(CountNear(rightEdge, QColor(128, 0, 0), 24) > 0, "the word stops short of the edge");
    label->setText(QStringLiteral("ёжик"));
  }

  // In the real window a visible panel hides every element of the guess screen, and the screen
  // shows only the panel's own picture and lines. The panels are numbered as the host's topics.
  void interludePanelCoversTheWholeGuessScreen_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("panel");
    const char* const byNumber[] = {
        "GrBx_K_Dogdik",  "GrBx_K_Multik", "GrBx_K_Plushki", "GrBx_K_Parashut",
        "GrBx_K_Chitaet", "GrBx_K_Trava",  "GrBx_K_V_okno",  "GrBx_K_Gulyat",
        "GrBx_K_Tupoy",   "GrBx_K_Kamen",  "GrBx_K_Duraki",  "GrBx_K_Krokodil",
        "GrBx_K_Luna",    "GrBx_K_Spat",   "GrBx_K_Lugok",   "GrBx_K_Hvastun"};
    for (int n = 0; n < 16; ++n)
      QTest::newRow(byNumber[n]) << n << QString::fromLatin1(byNumber[n]);
  }
  void interludePanelCoversTheWholeGuessScreen() {
    QFETCH(int, number);
    QFETCH(QString, panel);
    QCOMPARE(QString::fromLatin1(InterludeNames[number]), panel);
    TForm1Probe form(Form());
    QWidget* egik = form.Screen("GrBx_egik");
    QVERIFY(egik);
    form.ShowScreen(egik);
    for (QWidget* other : form.Panels()) QVERIFY(other->isHidden());
    QWidget* shown = form.Panels()[number];
    QVERIFY(shown);
    QCOMPARE(shown->objectName(), panel);
    QCOMPARE(shown->parentWidget(), egik);
    QCOMPARE(shown->geometry(), egik->rect());

    shown->show();
    const auto cleanup = qScopeGuard([shown] { shown->hide(); });
    for (const char* own : {"Label6", "Label7", "Label9", "Img_ugadal_da_net", "GrBx_otvet",
                            "Lb_Otvet", "Bt_egik_da", "Bt_egik_net"}) {
      QWidget* element = egik->findChild<QWidget*>(QString::fromLatin1(own));
      QVERIFY2(element, own);
      const QPoint centre = element->mapTo(egik, element->rect().center());
      QWidget* hit = egik->childAt(centre);
      QVERIFY2(hit && (hit == shown || shown->isAncestorOf(hit)), own);
    }
    QCOMPARE(Grab(egik), Grab(shown));
  }

  // Each screen's keyboard order runs as the layout numbers it; on GrBx_neznayu "Д А" stands to
  // the right of "Н Е Т" and is still reached first.
  void tabReachesScreenElementsInLayoutOrder_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("order");
    const auto row = [](const char* screen, const char* first, const char* second) {
      QTest::newRow(screen) << QString::fromLatin1(screen)
                            << QStringList{QString::fromLatin1(first), QString::fromLatin1(second)};
    };
    row("GrBx_priglashenie", "Bt_igra_da", "Bt_igra_net");
    row("GrBx_zagadal_1", "Bt_zagadal_da", "Bt_zagadal_net");
    row("GrBx_zagadyvaj", "Bt_zagadyvaj_da", "Bt_zagadyvaj_net");
    row("GrBx_igrat_dalshe", "Bt_igrat_dalshe_da", "Bt_igrat_dalshe_net");
    row("GrBx_egik", "Bt_egik_da", "Bt_egik_net");
    row("GrBx_vopros", "Bt_vopros_da", "Bt_vopros_net");
    row("GrBx_ugadal_1", "Bt_ugadal_1_da", "Bt_ugadal_1_net");
    row("GrBx_devochka", "Bt_devchonka_da", "Bt_devchonka_net");
    row("GrBx_zagadal_2", "Bt_zagadal_2_da", "Bt_zagadal_2_net");
    row("GrBx_sdayus", "Ed_sdayus", "Bt_sdayus_ok");
    row("GrBx_neznayu", "Bt_neznayu_da", "Bt_neznayu_net");
    row("GrBx_fantaser", "Bt_fantaser_da", "Bt_fantaser_net");
    row("GrBx_kosmonavt", "Bt_kosmonavt_da", "Bt_kosmonavt_net");
    row("GrBx_nu_i_ladno", "Bt_nu_i_ladno_da", "Bt_nu_i_ladno_net");
    row("GrBx_pomogi", "Ed_vopros", "Bt_pomogi_ok");
    row("GrBx_slovo_2", "Ed_slovo_2", "Bt_slovo_2_ok");
    row("GrBx_proverka", "Bt_proverka_da", "Bt_proverka_net");
    row("GrBx_kulak", "Bt_kulak_da", "Bt_kulak_net");
    row("GrBx_spasibo", "Bt_spasibo_da", "Bt_spasibo_net");
  }
  void tabReachesScreenElementsInLayoutOrder() {
    QFETCH(QString, screen);
    QFETCH(QStringList, order);
    QWidget* container = FWindow->Find(screen);
    QVERIFY(container);
    QStringList reached;
    for (QWidget* w = container->nextInFocusChain(); w != container; w = w->nextInFocusChain()) {
      if (container->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) {
        reached << w->objectName();
      }
    }
    QCOMPARE(reached, order);
  }

  void daStandsRightOfNetOnNeznayu() {
    QWidget* da = FWindow->Find(QStringLiteral("Bt_neznayu_da"));
    QWidget* net = FWindow->Find(QStringLiteral("Bt_neznayu_net"));
    QVERIFY(da && net);
    QVERIFY(da->x() > net->geometry().right());
    QCOMPARE(da->y(), net->y());
  }

private:
  // The game's own window, for what its assembly of the tables decides; its store lies in a
  // folder of its own and is never written here.
  TForm1& Form() {
    if (!FForm) {
      FForm = std::make_unique<TForm1>(
          FStoreFolder.filePath(QStringLiteral("Voprosy.vpr")).toStdString());
      FForm->show();
      // The start-up sequence, run by the first activation, hides the panels.
      if (!QTest::qWaitForWindowActive(FForm.get())) TForm1Probe(*FForm).StartUp();
    }
    return *FForm;
  }

  std::unique_ptr<TBuiltWindow> FWindow;
  QTemporaryDir FStoreFolder;
  std::unique_ptr<TForm1> FForm;
};

QTEST_MAIN(TLayoutEdgeTest)
#include "layout_edge_test.moc"
