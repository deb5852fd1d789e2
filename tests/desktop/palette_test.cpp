// palette_test.cpp: under a dark desktop palette, set before the window is made, every element of
// every screen, interlude and the help still shows the colours of its row: button-face
// backgrounds, white text boxes and help text, navy, green, maroon and black text, light buttons.
// The error box and the text boxes' menus keep the light palette too.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <map>

#include "dialogue_support.h"
#include "ui/controls.h"
#include "ui/error_box.h"
#include "ui/form1_probe.h"
#include "ui/interludes.h"
#include "ui/palette.h"
#include "ui/screens.h"

namespace {

// A dark theme as KDE's Breeze Dark or GTK's Adwaita dark give it, with a colour for every role
// that the light palette never uses, so that any of them showing through is found.
QPalette DarkPalette() {
  // The four text roles differ only in their last byte (0xf0 to 0xf3), so a colour that shows
  // through can be traced to one role.
  QPalette dark;
  const std::map<QPalette::ColorRole, QColor> colours = {
      {QPalette::Window, QColor(0x31, 0x36, 0x3b)},     {QPalette::WindowText, QColor(0xfc, 0xfc, 0xf0)},
      {QPalette::Base, QColor(0x1b, 0x1e, 0x20)},       {QPalette::AlternateBase, QColor(0x23, 0x26, 0x29)},
      {QPalette::Text, QColor(0xfc, 0xfc, 0xf1)},       {QPalette::Button, QColor(0x2a, 0x2e, 0x32)},
      {QPalette::ButtonText, QColor(0xfc, 0xfc, 0xf2)}, {QPalette::Light, QColor(0x40, 0x46, 0x4c)},
      {QPalette::Midlight, QColor(0x38, 0x3d, 0x42)},   {QPalette::Mid, QColor(0x20, 0x23, 0x26)},
      {QPalette::Dark, QColor(0x19, 0x1b, 0x1d)},       {QPalette::Shadow, QColor(0x12, 0x13, 0x14)},
      {QPalette::Highlight, QColor(0x3d, 0xae, 0xe9)},  {QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xf3)},
  };
  for (const auto& [role, colour] : colours) dark.setColor(role, colour);
  return dark;
}

// WindowText has no colour of its own here and falls through to black.
QColor RowColour(TTextColour colour) {
  switch (colour) {
    case TTextColour::Navy: return {0, 0, 128};
    case TTextColour::Green: return {0, 128, 0};
    case TTextColour::Maroon: return {128, 0, 0};
    case TTextColour::WindowText: break;
  }
  return {0, 0, 0};
}

const QColor Face(0xEF, 0xEF, 0xEF), White(255, 255, 255), Black(0, 0, 0);

// Counts exact matches only, so the blended edges of smoothed text add nothing; callers convert to
// RGB32 first, which makes every pixel opaque like the colours compared.
int Count(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
  return count;
}

// The tolerance holds per channel and is inclusive: for Face (239) and 16, each channel may lie
// between 223 and 255.
bool Near(const QColor& a, const QColor& b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Every row of `rows` and of their children, depth first.
void EachRow(std::span<const TElementRow> rows, const std::function<void(const TElementRow&)>& visit) {
  // A parent is visited before its children, and the visitor has no way to end the walk, so
  // callers that want to stop must ignore the remaining rows themselves.
  for (const TElementRow& row : rows) {
    visit(row);
    EachRow(row.Children, visit);
  }
}

}  // namespace

class TPaletteTest : public QObject {
  Q_OBJECT

private slots:
  // QtTest runs this before the other slots, so the widgets they create start out under the dark
  // palette.
  void initTestCase() { QApplication::setPalette(DarkPalette()); }
  void everyElementHasTheColoursOfItsRow();
  void theErrorBoxStaysLight();
  void theTextBoxMenuStaysLight();
};

void TPaletteTest::everyElementHasTheColoursOfItsRow() {
  // Without this the checks below could pass simply because the dark palette never took effect.
  QVERIFY(QApplication::palette().color(QPalette::Window) != Face);
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  TForm1Probe probe(form);
  // The text boxes need some text, because the check of an Edit counts black pixels.
  for (auto* edit : form.findChildren<QLineEdit*>()) edit->setText(QStringLiteral("Жук"));

  int checked = 0;
  // Shows the element's screen (and its panel), grabs the window and checks the element.
  const auto check = [&](QWidget* screen, QWidget* panel, const TElementRow& row) {
    QWidget* widget = form.findChild<QWidget*>(QString::fromUtf8(row.Name));
    QVERIFY2(widget, row.Name);
    probe.ShowScreen(screen);
    // The panel is up only for the grab and hidden again at once, so it cannot cover the elements
    // of the next check.
    if (panel) panel->show();
    const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (panel) panel->hide();
    // The element may be nested several levels deep, so its corner is mapped to the form. These
    // are logical coordinates while copy() takes pixels; the two agree at a device pixel ratio of
    // 1.
    const QRect place(widget->mapTo(&form, QPoint(0, 0)), widget->size());
    const QImage image = shot.copy(place);
    const QString where = QString::fromUtf8(row.Name);
    switch (row.Kind) {
      case TElementKind::Frame:
        QVERIFY2(image.pixelColor(3, image.height() - 4) == Face, qPrintable(where));
        break;
      case TElementKind::Label:
        QVERIFY2(image.pixelColor(0, 0) == Face, qPrintable(where));
        // A hidden or empty label has no ink to count, but it still goes on to the search for dark
        // colours below.
        if (!widget->isVisibleTo(&form) || static_cast<TLabel*>(widget)->text().isEmpty()) break;
        QVERIFY2(Count(image, RowColour(row.Colour)) >= 10, qPrintable(where));
        break;
      case TElementKind::Button:
        // The fill is compared loosely to allow for shading; the dark Button colour, with channels
        // near 0x2e, is still far outside the range.
        QVERIFY2(Near(image.pixelColor(6, image.height() / 2), Face, 16), qPrintable(where));
        QVERIFY2(Count(image, Black) >= 10, qPrintable(where));
        break;
      case TElementKind::Edit:
      case TElementKind::Memo:
        QVERIFY2(image.pixelColor(image.width() - 24, 4) == White, qPrintable(where));
        QVERIFY2(Count(image, Black) >= 10, qPrintable(where));
        break;
      // Pictures leave here, neither searched nor counted in `checked`.
      case TElementKind::Image: return;
    }
    // Nothing of the dark palette anywhere but in the pictures, which may hold any colour.
    if (row.Kind == TElementKind::Frame) {
      // A frame's area includes its children, pictures among them, so it is not searched as a
      // whole; the children are checked by their own rows.
      ++checked;
      return;
    }
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const QColor dark = DarkPalette().color(QPalette::ColorRole(role));
      // Pure black and white are legitimate in the light look, so a role with either value proves
      // nothing.
      if (role != QPalette::NoRole && dark != QColor(Qt::black) && dark != QColor(Qt::white))
        QVERIFY2(Count(image, dark) == 0, qPrintable(where + QStringLiteral(" shows role %1").arg(role)));
    }
    ++checked;
  };

  for (const TElementRow& screenRow : WindowRows()) {
    QWidget* screen = form.findChild<QWidget*>(QString::fromUtf8(screenRow.Name));
    QVERIFY(screen);
    // The help is opened by F1 and left by Escape instead of ShowScreen, and only its memo is
    // examined, adding one to `checked`.
    if (screen == form.findChild<QWidget*>(QStringLiteral("GrBx_Help"))) {
      probe.ShowScreen(probe.Screen("GrBx_priglashenie"));
      Key(form, Qt::Key_F1);
      const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
      Key(form, Qt::Key_Escape);
      QWidget* memo = form.findChild<QWidget*>(QStringLiteral("Memo_Help"));
      const QImage image = shot.copy(QRect(memo->mapTo(&form, QPoint(0, 0)), memo->size()));
      // This has to hold before the ink count means anything, since a dark background would itself
      // count as ink. Navy has a grey of 20 and passes the limit of 96; the dark palette's text,
      // about 250, does not.
      QCOMPARE(image.pixelColor(image.width() - 40, image.height() - 4), White);
      int ink = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 96;
      QVERIFY2(ink > 500, qPrintable(QString::number(ink)));
      ++checked;
      continue;
    }
    bool failed = false;
    // The span of one row makes the walk include the screen itself. A failed QVERIFY2 returns only
    // from `check`, so `failed` skips the remaining rows and then ends the test.
    EachRow({&screenRow, 1}, [&](const TElementRow& row) {
      if (failed) return;
      check(screen, nullptr, row);
      failed = QTest::currentTestFailed();
    });
    if (failed) return;
  }
  // The interlude panels are all checked on top of this one screen.
  QWidget* egik = probe.Screen("GrBx_egik");
  for (const TElementRow& panelRow : InterludePanelRows()) {
    QWidget* panel = form.findChild<QWidget*>(QString::fromUtf8(panelRow.Name));
    bool failed = false;
    EachRow({&panelRow, 1}, [&](const TElementRow& row) {
      if (failed) return;
      check(egik, panel, row);
      failed = QTest::currentTestFailed();
    });
    if (failed) return;
  }
  // Guards against row tables that come back empty or short, which would let the loops pass
  // without checking much.
  QVERIFY2(checked >= 250, qPrintable(QString::number(checked)));
}

void TPaletteTest::theErrorBoxStaysLight() {
  QImage shot;
  QString caption;
  {
    // The watch must exist before the box opens. Its callback takes the picture first and then
    // presses OK, as the box is gone afterwards.
    const TErrorBoxWatch watch([&](QMessageBox& box) {
      shot = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
      box.button(QMessageBox::Ok)->click();
    });
    ShowErrorBox(QStringLiteral("Диск переполнен."));
  }
  // A null image means the callback never ran.
  QVERIFY(!shot.isNull());
  QCOMPARE(shot.pixelColor(2, shot.height() / 2), Face);
  QVERIFY(Count(shot, Black) > 20);
  QCOMPARE(Count(shot, DarkPalette().color(QPalette::Window)), 0);
}

void TPaletteTest::theTextBoxMenuStaysLight() {
  TEdit edit(QFont(), nullptr);
  edit.show();
  QVERIFY(QTest::qWaitForWindowExposed(&edit));
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&edit, &event);
  // Looked up straight after the event is delivered, so this relies on the handler leaving the
  // menu open instead of running it to its end.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QVERIFY(menu);
  const QImage shot = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
  menu->close();
  // Fusion fills a menu with the text boxes' window colour.
  QCOMPARE(shot.pixelColor(shot.width() / 2, 2), White);
  QCOMPARE(Count(shot, DarkPalette().color(QPalette::Window)), 0);
}

KUBYRKA_TEST_MAIN(TPaletteTest)
#include "palette_test.moc"
