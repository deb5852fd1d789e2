// look_test.cpp: bold that looks bold, Qt's texts in Russian, and the window's identity for docks.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <memory>
#include <string>

#include "ui/controls.h"
#include "ui/element_factory.h"
#include "ui/fonts.h"
#include "ui/kubyrka_application.h"
#include "ui/palette.h"

namespace {

QImage RenderLabel(const QString& text, bool bold, qreal ratio) {
  TLabel label(KubyrkaFont(19, bold), TTextColour::Navy, NoFlags, nullptr);
  label.setText(text);
  QImage image((QSizeF(label.size()) * ratio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  label.render(&image);
  image.setDevicePixelRatio(1);
  return image;
}

bool Inked(QRgb pixel) { return qGray(pixel) < 128; }

// The thickest run of ink across a column (a horizontal stroke's height) and across a row
// (an upright stroke's width), over the whole image.
int ThickestRun(const QImage& image, bool down) {
  int best = 0;
  const int lines = down ? image.width() : image.height();
  const int length = down ? image.height() : image.width();
  for (int line = 0; line < lines; ++line) {
    int run = 0;
    for (int at = 0; at < length; ++at) {
      const QRgb pixel = down ? image.pixel(line, at) : image.pixel(at, line);
      run = Inked(pixel) ? run + 1 : 0;
      best = std::max(best, run);
    }
  }
  return best;
}

class BoldStrokesTest : public testing::TestWithParam<qreal> {};

// Wine's Tahoma Bold has bold advances and regular outlines; drawn bold, both the horizontal bars
// of "—" and the stems of "ШШ" must come out thicker than the regular face's, and the text's width
// stays the advance of the bold face.
TEST_P(BoldStrokesTest, HorizontalAndUprightStrokesThicken) {
  const qreal ratio = GetParam();
  for (const bool down : {true, false}) {
    const QString text = down ? QStringLiteral("— — —") : QStringLiteral("ШШ");
    const int regular = ThickestRun(RenderLabel(text, false, ratio), down);
    const int bold = ThickestRun(RenderLabel(text, true, ratio), down);
    EXPECT_GE(bold, regular + int(ratio)) << (down ? "horizontal" : "upright") << " strokes: "
                                           << regular << " regular, " << bold << " bold";
  }
  TLabel label(KubyrkaFont(19, true), TTextColour::Navy, NoFlags, nullptr);
  label.setText(QStringLiteral("Ну, что, загадал?"));
  EXPECT_EQ(label.width(), QFontMetrics(label.font()).horizontalAdvance(label.text()));
}

INSTANTIATE_TEST_SUITE_P(Scales, BoldStrokesTest, testing::Values(1.0, 1.5, 2.0),
                         [](const auto& row) { return std::to_string(int(row.param * 100)); });

// The emboldening grows upwards: letters without descenders leave the rows below the baseline.
TEST(BoldStrokesTest, StaysOnTheBaseline) {
  const QImage image = RenderLabel(QStringLiteral("ЖШН"), true, 2.0);
  TLabel label(KubyrkaFont(19, true), TTextColour::Navy, NoFlags, nullptr);
  const int baseline = 2 * WindowsAscent(label.font());
  for (int y = baseline; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ASSERT_FALSE(Inked(image.pixel(x, y))) << x << ", " << y;
}

// The growth of bold text is the union of shifted copies of the coverage: a stem's ink grows by
// exactly the growth, nothing grows left or down, and a row grows upwards by whole pixels.
TEST(GrownCoverageTest, GrowsRightByTheFractionAndUpByWholePixels) {
  const struct {
    double Right;
    int Up;
  } cases[] = {{1.0, 1}, {1.3, 1}, {1.625, 1}, {1.95, 2}, {2.925, 2}, {3.9, 3}};
  const uchar stem[] = {0, 0, 40, 255, 255, 56, 0, 0, 0, 0, 0, 0};
  for (const auto& c : cases) {
    QImage mask(int(std::size(stem)), 8, QImage::Format_Alpha8);
    mask.fill(0);
    const int row = 6;
    std::copy(std::begin(stem), std::end(stem), mask.scanLine(row));
    const QImage grown = GrownCoverage(mask, c.Right, c.Up);
    const auto ink = [&](int y) {
      int sum = 0;
      for (int x = 0; x < grown.width(); ++x) sum += grown.constScanLine(y)[x];
      return sum;
    };
    const int before = 40 + 255 + 255 + 56;
    EXPECT_NEAR(ink(row), before + 255 * c.Right, 2) << c.Right;
    EXPECT_EQ(grown.constScanLine(row)[1], 0) << "grew left at " << c.Right;
    EXPECT_EQ(grown.constScanLine(row)[2], 40) << "the left edge darkened at " << c.Right;
    EXPECT_EQ(ink(row + 1), 0) << "grew down at " << c.Right;
    for (int y = row - c.Up; y < row; ++y) EXPECT_EQ(ink(y), ink(row)) << c.Right << ", row " << y;
    EXPECT_EQ(ink(row - c.Up - 1), 0) << c.Right;
  }
}

// A text box with the focus wears a ring as heavy as a focused button's: two dark pixels at its
// edge, where the one without the focus has the style's thin light border.
TEST(TextBoxFocusTest, TheFocusedBoxWearsAHeavyRing) {
  QWidget window;
  TEdit* boxes[2] = {new TEdit(KubyrkaFont(19, true), &window),
                     new TEdit(KubyrkaFont(19, true), &window)};
  boxes[0]->setGeometry(0, 0, 200, 31);
  boxes[1]->setGeometry(0, 40, 200, 31);
  boxes[0]->setFocus();
  ASSERT_EQ(window.focusWidget(), boxes[0]);
  const auto darkAtEdge = [](TEdit* box) {
    QImage image(box->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    box->render(&image);
    int dark = 0;
    for (int x = 0; x < 4; ++x) dark += qGray(image.pixel(x, box->height() / 2)) < 64;
    return dark;
  };
  EXPECT_GE(darkAtEdge(boxes[0]), 2);
  EXPECT_EQ(darkAtEdge(boxes[1]), 0);
}

// The help's scroll bar shows where the text is: a dark thumb on the light groove, where the
// style's own is nearly white.
TEST(ScrollBarTest, TheHelpsThumbIsDark) {
  QString lines;
  for (int line = 0; line < 60; ++line) lines += QStringLiteral("строка %1\n").arg(line);
  TMemo memo(lines, KubyrkaFont(WindowFontPx, false), nullptr);
  memo.resize(300, 200);
  memo.show();
  QImage image(memo.size(), QImage::Format_RGB32);
  memo.render(&image);
  const QScrollBar* scrollBar = memo.verticalScrollBar();
  const QRect bar(scrollBar->mapTo(&memo, QPoint(0, 0)), scrollBar->size());
  ASSERT_FALSE(bar.isEmpty());
  // Down the middle of the bar, between its arrow buttons: the thumb at the top, then the groove.
  int dark = 0, light = 0;
  for (int y = bar.top() + bar.width(); y < bar.bottom() - bar.width(); ++y) {
    const int grey = qGray(image.pixel(bar.center().x(), y));
    dark += grey < 0x90;
    light += grey > 0xD0;
  }
  EXPECT_GE(dark, 10);
  EXPECT_GE(light, 10);
}

TEST(TranslationTest, QtsOwnTextsAreRussian) {
  const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_ru.qm");
  ASSERT_TRUE(QFile::exists(file)) << "install qt6-translations-l10n";
  auto* application = qobject_cast<TKubyrkaApplication*>(QCoreApplication::instance());
  ASSERT_NE(application, nullptr);
  EXPECT_TRUE(application->QtTranslated());
  TEdit edit(KubyrkaFont(19, true), nullptr);
  edit.setText(QStringLiteral("ёжик"));
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
  EXPECT_EQ(texts, QStringList({"Отменить действие", "Повторить действие", "Вырезать",
                                "Копировать", "Вставить", "Удалить", "Выделить всё"}))
      << texts.join(QStringLiteral(", ")).toStdString();
}

TEST(IdentityTest, DocksFindTheDesktopEntryAndTheSquareIcon) {
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.kubyrka.Kubyrka"));
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("kubyrka"));
  QFile entry(QStringLiteral(KUBYRKA_SOURCE_DIR "/packaging/%1.desktop.in")
                  .arg(QGuiApplication::desktopFileName()));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << "no desktop entry named after the id";
  EXPECT_TRUE(entry.readAll().split('\n').contains("StartupWMClass=kubyrka"));
  const QIcon icon = QGuiApplication::windowIcon();
  ASSERT_FALSE(icon.availableSizes().isEmpty());
  for (const QSize& size : icon.availableSizes()) EXPECT_EQ(size.width(), size.height());
  EXPECT_TRUE(icon.availableSizes().contains(QSize(48, 48)));
}

}  // namespace
