// controls_test.cpp: labels, frames, buttons, text boxes and pictures as the factory builds them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "tests/platform/platform_test_support.h"
#include "ui/controls.h"
#include "ui/element_factory.h"
#include "ui/fonts.h"

namespace {

// The next widget after `widget` that the Tab key reaches.
QWidget* NextTabStop(QWidget* widget) {
  // The focus chain is a ring, so the walk ends at the latest when it comes back to `widget`; a
  // result equal to `widget` means there is no other tab stop. TabFocus is one bit of the policy,
  // so widgets with StrongFocus or WheelFocus count as well.
  QWidget* next = widget->nextInFocusChain();
  while (next != widget && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
  return next;
}

// A screen-sized container with its elements built from `rows`.
std::unique_ptr<QWidget> Build(std::span<const TElementRow> rows) {
  // The returned screen owns the widgets built in it, so a test must keep it in a variable for as
  // long as it uses pointers from Find. It is never shown; the tests read geometry, render into
  // images or send events directly.
  auto screen = std::make_unique<QWidget>();
  screen->resize(464, 373);
  BuildElements(screen.get(), rows);
  return screen;
}

// Looks up a descendant by object name and type. findChild searches recursively, so a label inside
// a frame is found from the screen too. A missing name or a wrong type gives a non-fatal failure
// and a null result, which a caller must check before it dereferences.
template <typename T>
T* Find(const QWidget& container, const char* name) {
  T* widget = container.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Renders the widget and its children at one image pixel per logical pixel, so widget coordinates
// can be used as pixel coordinates. A new QImage has undefined contents, hence the fill before
// drawing.
QImage Render(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  widget.render(&image);
  return image;
}

// Whether any pixel of column `x` between rows `top` and `bottom` (exclusive) has `ink`.
bool ColumnHasInk(const QImage& image, int x, int top, int bottom, QColor ink) {
  // The colour must match exactly, so antialiased edge pixels, which blend ink with background, do
  // not count. An empty row range gives false.
  for (int y = top; y < bottom; ++y) {
    if (image.pixelColor(x, y) == ink) return true;
  }
  return false;
}

// Whether any of `count` columns from `x` has `ink`: one column may fall between two letters.
bool ColumnsHaveInk(const QImage& image, int x, int count, QColor ink) {
  for (int column = x; column < x + count; ++column) {
    if (ColumnHasInk(image, column, 0, image.height(), ink)) return true;
  }
  return false;
}

// Whether any pixel between rows `top` and `bottom` (exclusive) has `ink`, over the full width.
// RowsHaveInk(image, 18, 19, ink) therefore tests row 18 alone.
bool RowsHaveInk(const QImage& image, int top, int bottom, QColor ink) {
  for (int x = 0; x < image.width(); ++x) {
    if (ColumnHasInk(image, x, top, bottom, ink)) return true;
  }
  return false;
}

// QFontInfo reports the font that was really matched, not the one asked for, so a silent fallback
// to another family fails here. Bold and regular are looked up separately because they can resolve
// differently.
TEST(FontsTest, TahomaIsAvailable) {
  EXPECT_TRUE(InitFonts());
  EXPECT_EQ(QFontInfo(KubyrkaFont(19, true)).family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(QFontInfo(KubyrkaFont(11, false)).family(), QStringLiteral("Tahoma"));
}

// A font size in pixels and the label height expected for it.
struct TLineCase {
  int FontPx;
  int Height;
};

class LabelHeightTest : public testing::TestWithParam<TLineCase> {};

// gtest finds this by argument-dependent lookup, so it has to stand in the same namespace as
// TLineCase. Without it a failure would show the case as raw bytes.
void PrintTo(const TLineCase& c, std::ostream* out) { *out << c.FontPx << "px"; }

// Auto-size labels take the Windows line height of their font, which is taller than Qt's own.
TEST_P(LabelHeightTest, FollowsTheWindowsMetrics) {
  // The row gives no width or height and no FillsFrame flag, which leaves the label to size itself
  // from its text and font.
  const TElementRow rows[] = {{.Kind = TElementKind::Label, .Name = "Label", .Left = 30, .Top = 40,
                               .Text = "Ну, что, загадал?", .FontPx = GetParam().FontPx, .Bold = true,
                               .Colour = TTextColour::Navy}};
  const auto screen = Build(rows);
  TLabel* label = Find<TLabel>(*screen, "Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->geometry().topLeft(), QPoint(30, 40));
  EXPECT_EQ(label->height(), GetParam().Height);
  EXPECT_GT(label->width(), 0);

  // A longer text on an existing label must resize it at once: wider, but with the same height and
  // the same top left corner.
  const int oneWord = label->width();
  label->setText(QStringLiteral("Ну, что, загадал? Ну, что, загадал?"));
  EXPECT_GT(label->width(), oneWord);
  EXPECT_EQ(label->height(), GetParam().Height);
  EXPECT_EQ(label->geometry().topLeft(), QPoint(30, 40));
}

// The last argument names each case, such as "17px". gtest requires these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Labels, LabelHeightTest,
                         testing::Values(TLineCase{17, 21}, TLineCase{19, 23}, TLineCase{21, 25},
                                         TLineCase{24, 29}, TLineCase{27, 33}),
                         [](const auto& row) { return std::to_string(row.param.FontPx) + "px"; });

// Glyphs stand on the Windows baseline: a letter without descender ends just above it.
TEST(LabelBaselineTest, TextStandsOnTheWindowsBaseline) {
  const TElementRow rows[] = {{.Kind = TElementKind::Label, .Name = "Label", .Text = "ЖЖЖ",
                               .FontPx = 19, .Bold = true, .Colour = TTextColour::Maroon}};
  const auto screen = Build(rows);
  TLabel* label = Find<TLabel>(*screen, "Label");
  ASSERT_NE(label, nullptr);
  const QImage image = Render(*label);
  const QColor maroon(128, 0, 0);
  // The ascent counts the rows above the baseline. With 19, the letters must touch row 18 and
  // leave row 19 and everything below it empty, so a shift of one pixel either way fails one of
  // the two checks.
  const int ascent = WindowsAscent(label->font());
  EXPECT_EQ(ascent, 19);
  EXPECT_TRUE(RowsHaveInk(image, ascent - 1, ascent, maroon));
  EXPECT_FALSE(RowsHaveInk(image, ascent, image.height(), maroon));
}

// Dark pixels of a rendered control: its text (and a little of its frame).
int DarkPixels(const QImage& image) {
  // Each comparison adds 0 or 1. A grey level of 95 still counts and 96 does not, so, unlike the
  // exact colour match above, this also takes in the darker antialiased pixels.
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 96;
  }
  return dark;
}

// Serves both as the printed value and as the test name suffix, so the results must be valid in
// test names. Kinds that fall to "Other" share one name, and two of them in the same suite would
// clash.
std::string KindName(TElementKind kind) {
  switch (kind) {
    case TElementKind::Label: return "Label";
    case TElementKind::Button: return "Button";
    case TElementKind::Edit: return "Edit";
    default: return "Other";
  }
}

class BoldTextTest : public testing::TestWithParam<TElementKind> {};

}  // namespace

// TElementKind lives in the global namespace, so its printer must too for gtest to find it.
void PrintTo(TElementKind kind, std::ostream* out) { *out << KindName(kind); }

namespace {

// Wine's Tahoma Bold has bold widths but regular strokes; bold text must still look bold.
TEST_P(BoldTextTest, IsDrawnHeavierThanRegular) {
  // Indexed by `bold`: ink[0] holds the regular count and ink[1] the bold one. Everything else in
  // the row is the same for both, so the frame of a button or text box adds about equally to each.
  std::array<int, 2> ink{};
  for (const bool bold : {false, true}) {
    const TElementRow rows[] = {{.Kind = GetParam(), .Name = "Control", .Left = 0, .Top = 0,
                                 .Width = 300, .Height = 31, .Text = "Д А Н Е Т", .FontPx = 19,
                                 .Bold = bold, .TabOrder = 0}};
    const auto screen = Build(rows);
    QWidget* control = Find<QWidget>(*screen, "Control");
    // The text box gets its text here directly, so that both weights are compared on the same
    // letters whatever the factory does with the row's Text.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(QStringLiteral("Д А Н Е Т"));
    ink[bold] = DarkPixels(Render(*control));
  }
  // Bold needs more than a quarter extra dark pixels: with 200 for regular, 250 fails and 251
  // passes. The strict comparison also fails when nothing is drawn at all, since 0 is not greater
  // than 0.
  EXPECT_GT(ink[1], ink[0] * 5 / 4) << "regular " << ink[0] << ", bold " << ink[1];
}

INSTANTIATE_TEST_SUITE_P(Controls, BoldTextTest,
                         testing::Values(TElementKind::Label, TElementKind::Button,
                                         TElementKind::Edit),
                         [](const auto& row) { return KindName(row.param); });

// Size is the frame's outer size; Inner is the expected area in the frame's own coordinates, as x,
// y, width and height.
struct TFrameCase {
  const char* Name;
  int FontPx;
  QSize Size;
  QRect Inner;
};

class FrameInnerAreaTest : public testing::TestWithParam<TFrameCase> {};

// A case prints as its name, in test names and failure messages alike.
void PrintTo(const TFrameCase& c, std::ostream* out) { *out << c.Name; }

// A label that fills its frame takes exactly the frame's inner area.
TEST_P(FrameInnerAreaTest, StartsBelowTheBand) {
  const TFrameCase& frameCase = GetParam();
  const TElementRow inner[] = {{.Kind = TElementKind::Label, .Name = "Inner", .Text = "слово",
                                .FontPx = 19, .Bold = true, .Colour = TTextColour::Maroon,
                                .Flags = FillsFrame}};
  const TElementRow rows[] = {{.Kind = TElementKind::Frame, .Name = "Frame", .Left = 5, .Top = 9,
                               .Width = frameCase.Size.width(), .Height = frameCase.Size.height(),
                               .FontPx = frameCase.FontPx, .Children = inner}};
  const auto screen = Build(rows);
  TFrame* frame = Find<TFrame>(*screen, "Frame");
  TLabel* label = Find<TLabel>(*screen, "Inner");
  // Both pointers are dereferenced below, so this check has to be fatal.
  ASSERT_TRUE(frame && label);
  EXPECT_EQ(frame->geometry(), QRect(QPoint(5, 9), frameCase.Size));
  EXPECT_EQ(frame->InnerRect(), frameCase.Inner);
  // The frame is the label's parent, so the label's geometry is relative to the frame and can be
  // compared with the same rectangle as InnerRect, without the frame's offset of (5, 9).
  EXPECT_EQ(label->parentWidget(), frame);
  EXPECT_EQ(label->geometry(), frameCase.Inner);
  EXPECT_EQ(frame->focusPolicy(), Qt::NoFocus);
}

// The inner area leaves 2 pixels at the left, right and bottom, and a band at the top that depends
// on the font: 15 pixels at 11px, 6 at 3px. For GrBx_otvet that gives 247 - 2 - 2 = 243 wide and
// 58 - 15 - 2 = 41 high.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameInnerAreaTest,
    testing::Values(TFrameCase{"GrBx_otvet", 11, {247, 58}, {2, 15, 243, 41}},
                    TFrameCase{"GroupBox2", 11, {455, 47}, {2, 15, 451, 30}},
                    TFrameCase{"GroupBox1", 3, {453, 38}, {2, 6, 449, 30}},
                    TFrameCase{"GroupBox4", 3, {437, 33}, {2, 6, 433, 25}}),
    [](const auto& row) { return std::string(row.param.Name); });

// The rows mix the kinds on purpose, with a button first and a label last, so plain creation order
// would give a different stacking. Labels and pictures must end up below the rest, and within each
// of the two groups the row order stays.
TEST(StackingTest, LabelsAndPicturesLieBeneathFramesButtonsAndTextBoxes) {
  const TElementRow rows[] = {
      {.Kind = TElementKind::Button, .Name = "Button", .Left = 10, .Top = 10, .Width = 75,
       .Height = 25, .Text = "Д А", .FontPx = 16, .Bold = true, .TabOrder = 0},
      {.Kind = TElementKind::Label, .Name = "LabelOverButton", .Left = 20, .Top = 12,
       .Text = "Загадал?", .FontPx = 19, .Bold = true},
      {.Kind = TElementKind::Image, .Name = "Picture", .Left = 0, .Top = 0, .Width = 200,
       .Height = 200, .Mode = TPictureMode::Stretch, .Picture = "no_such_picture"},
      {.Kind = TElementKind::Frame, .Name = "Frame", .Left = 100, .Top = 100, .Width = 100,
       .Height = 50},
      {.Kind = TElementKind::Edit, .Name = "Edit", .Left = 150, .Top = 120, .Width = 100,
       .Height = 31, .FontPx = 19, .Bold = true, .TabOrder = 1},
      {.Kind = TElementKind::Label, .Name = "LabelOverFrame", .Left = 110, .Top = 110,
       .Text = "Я подожду", .FontPx = 19, .Bold = true},
  };
  const auto screen = Build(rows);
  // Qt keeps a widget's children in stacking order, the lowest first, so the list of names shows
  // the layers directly.
  QStringList bottomToTop;
  for (const QObject* child : screen->children()) bottomToTop << child->objectName();
  EXPECT_EQ(bottomToTop, QStringList({"LabelOverButton", "Picture", "LabelOverFrame", "Button",
                                      "Frame", "Edit"}));
  // childAt returns the topmost child at a point, and each point lies where several overlap: (30,
  // 20) in the button, its label and the picture, (160, 130) in the text box, the frame and the
  // picture, (120, 125) in the frame, its label and the picture.
  EXPECT_EQ(screen->childAt(30, 20)->objectName(), QStringLiteral("Button"));
  EXPECT_EQ(screen->childAt(160, 130)->objectName(), QStringLiteral("Edit"));
  EXPECT_EQ(screen->childAt(120, 125)->objectName(), QStringLiteral("Frame"));
}

// The button's row comes before the text box's although its TabOrder is higher, and the frame has
// a TabOrder too but must still take no focus. With two tab stops the ring leads from each to the
// other, past the label, the picture and the frame.
TEST(FocusTest, TabOrderFollowsTheRowsAndOnlyControlsTakeFocus) {
  const TElementRow rows[] = {
      {.Kind = TElementKind::Label, .Name = "Label", .Text = "Напиши,", .FontPx = 19},
      {.Kind = TElementKind::Button, .Name = "Ok", .Left = 10, .Top = 100, .Width = 75,
       .Height = 25, .Text = "ОК", .FontPx = 16, .Bold = true, .TabOrder = 1},
      {.Kind = TElementKind::Edit, .Name = "Edit", .Left = 10, .Top = 50, .Width = 200,
       .Height = 31, .FontPx = 19, .Bold = true, .TabOrder = 0},
      {.Kind = TElementKind::Frame, .Name = "Frame", .Left = 10, .Top = 150, .Width = 100,
       .Height = 50, .TabOrder = 2},
      {.Kind = TElementKind::Image, .Name = "Picture", .Left = 300, .Top = 0, .Width = 50,
       .Height = 50, .Mode = TPictureMode::Stretch, .Picture = "no_such_picture"},
  };
  const auto screen = Build(rows);
  QWidget* edit = Find<QWidget>(*screen, "Edit");
  QWidget* ok = Find<QWidget>(*screen, "Ok");
  EXPECT_EQ(NextTabStop(edit), ok);
  EXPECT_EQ(NextTabStop(ok), edit);
  for (const char* name : {"Label", "Frame", "Picture"}) {
    EXPECT_EQ(Find<QWidget>(*screen, name)->focusPolicy(), Qt::NoFocus) << name;
  }
}

// Enter in a text box presses nothing; Enter, Return or Space on a focused button presses it.
TEST(KeyboardTest, EnterPressesOnlyTheFocusedButton) {
  const TElementRow rows[] = {
      {.Kind = TElementKind::Edit, .Name = "Edit", .Left = 10, .Top = 50, .Width = 200,
       .Height = 31, .FontPx = 19, .Bold = true, .TabOrder = 0},
      {.Kind = TElementKind::Button, .Name = "Ok", .Left = 10, .Top = 100, .Width = 75,
       .Height = 25, .Text = "ОК", .FontPx = 16, .Bold = true, .TabOrder = 1},
  };
  const auto screen = Build(rows);
  auto* ok = Find<QPushButton>(*screen, "Ok");
  auto* edit = Find<QLineEdit>(*screen, "Edit");
  // In a dialog, a default or auto-default button is pressed by Enter even while another widget
  // has the focus.
  EXPECT_FALSE(ok->isDefault() || ok->autoDefault());
  // The spy counts only signals emitted after it is made, so it has to exist before the first key.
  // It is not reset in between, so the final 3 is one click for each key sent to the button.
  QSignalSpy clicks(ok, &QPushButton::clicked);
  // Key_Return is the main key and Key_Enter the one on the keypad; Qt reports them separately, so
  // both are sent. keyClick delivers to the given widget, so the screen need not be shown or
  // active.
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClick(edit, Qt::Key_Enter);
  EXPECT_EQ(clicks.count(), 0);
  QTest::keyClick(ok, Qt::Key_Return);
  QTest::keyClick(ok, Qt::Key_Enter);
  QTest::keyClick(ok, Qt::Key_Space);
  EXPECT_EQ(clicks.count(), 3);
}

// QLineEdit by default cuts text at 32767 characters. The 40000 used here lie above that, so the
// test passes only if the factory raises the limit.
TEST(EditTest, TakesAnyLength) {
  const TElementRow rows[] = {{.Kind = TElementKind::Edit, .Name = "Edit", .Width = 200,
                               .Height = 31, .FontPx = 19, .Bold = true, .TabOrder = 0}};
  const auto screen = Build(rows);
  auto* edit = Find<QLineEdit>(*screen, "Edit");
  EXPECT_TRUE(edit->text().isEmpty());
  const QString longText(40000, QChar(u'ж'));
  edit->setText(longText);
  EXPECT_EQ(edit->text(), longText);
}

// A frame of the question's size with a one-line centred label in its inner area.
class CentredLabelTest : public testing::Test {
protected:
  // Runs before each test, so a text set by one test does not reach the next. FLabel belongs to
  // the widget tree under FScreen and is valid only as long as that lives. Find does not stop the
  // test on a miss, so each test checks FLabel itself.
  void SetUp() override {
    FScreen = Build(Rows);
    FLabel = Find<TLabel>(*FScreen, "Lb_tek_vopros");
  }
  static constexpr TElementRow Inner[] = {{.Kind = TElementKind::Label, .Name = "Lb_tek_vopros",
                                           .FontPx = 19, .Bold = true,
                                           .Colour = TTextColour::Maroon, .Flags = FillsFrame}};
  // Rows refers to Inner, so Inner must be declared first, and both are static so that the
  // reference is a constant expression and outlives each fixture.
  static constexpr TElementRow Rows[] = {{.Kind = TElementKind::Frame, .Name = "GroupBox2",
                                          .Left = 5, .Top = 236, .Width = 455, .Height = 47,
                                          .Children = Inner}};
  const QColor Maroon{128, 0, 0};
  std::unique_ptr<QWidget> FScreen;
  TLabel* FLabel = nullptr;
};

TEST_F(CentredLabelTest, ATooLongTextIsCutAtBothEdges) {
  ASSERT_NE(FLabel, nullptr);
  FLabel->setText(QStringLiteral("Ж").repeated(40));
  // A label that fills its frame keeps the frame's inner area whatever its text: 455 - 4 = 451
  // wide and 47 - 17 = 30 high. It must not grow as an auto-size label does.
  EXPECT_EQ(FLabel->size(), QSize(451, 30));
  const QImage image = Render(*FLabel);
  EXPECT_TRUE(ColumnsHaveInk(image, 0, 3, Maroon));
  EXPECT_TRUE(ColumnsHaveInk(image, image.width() - 3, 3, Maroon));
}

TEST_F(CentredLabelTest, AShortTextStandsInTheMiddleOfTheTopLine) {
  ASSERT_NE(FLabel, nullptr);
  FLabel->setText(QStringLiteral("Он живой?"));
  const QImage image = Render(*FLabel);
  // These start values mean "no ink yet": the first inked column lowers `left`, and each later one
  // moves `right`. If nothing is drawn, `right` stays -1 and the fatal check below stops the test
  // before the margins are compared.
  int left = image.width(), right = -1;
  for (int x = 0; x < image.width(); ++x) {
    if (ColumnHasInk(image, x, 0, image.height(), Maroon)) {
      left = std::min(left, x);
      right = x;
    }
  }
  ASSERT_GE(right, 0);
  EXPECT_GT(left, 100);
  // Compares the empty margins on both sides. With ink in columns 170 to 280 of 451, the right
  // margin is 451 - 1 - 280 = 170, a difference of 0. Up to 3 pixels are allowed, as letters carry
  // unequal space at their sides.
  EXPECT_LE(std::abs(left - (image.width() - 1 - right)), 3);
  const int lineHeight = WindowsLineHeight(FLabel->font());
  // The label is higher than one line, so ink below the first line height would mean that the text
  // is centred vertically or has wrapped.
  EXPECT_FALSE(RowsHaveInk(image, lineHeight, image.height(), Maroon));
}

// The guess wraps at word boundaries; its first line shows whole, centred, and the second begins
// one Windows line lower, cut by the bottom of the area.
TEST(WordWrapLabelTest, FirstLineShowsWhole) {
  static constexpr TElementRow inner[] = {{.Kind = TElementKind::Label, .Name = "Lb_Otvet",
                                           .FontPx = 27, .Bold = true,
                                           .Colour = TTextColour::Maroon,
                                           .Flags = FillsFrame | WordWrap}};
  static constexpr TElementRow rows[] = {{.Kind = TElementKind::Frame, .Name = "GrBx_otvet",
                                          .Left = 205, .Top = 163, .Width = 247, .Height = 58,
                                          .Children = inner}};
  const auto screen = Build(rows);
  TLabel* label = Find<TLabel>(*screen, "Lb_Otvet");
  ASSERT_NE(label, nullptr);
  label->setText(QStringLiteral("крокодил зелёный большой"));
  EXPECT_EQ(label->size(), QSize(243, 41));
  const QImage image = Render(*label);
  const QColor maroon(128, 0, 0);
  const int lineHeight = WindowsLineHeight(label->font());
  // The checks below split the image at this row, so a wrong height has to stop the test. Of the
  // 41 rows, 33 hold the first line and the other 8 the top of the second.
  ASSERT_EQ(lineHeight, 33);
  EXPECT_TRUE(RowsHaveInk(image, 0, lineHeight, maroon));
  // Empty outer columns show that the first line fits between the edges. A text that did not wrap
  // would be wider than the area and be cut there.
  EXPECT_FALSE(ColumnHasInk(image, 0, 0, lineHeight, maroon));
  EXPECT_FALSE(ColumnHasInk(image, image.width() - 1, 0, lineHeight, maroon));
  EXPECT_FALSE(RowsHaveInk(image, 0, 1, maroon));  // the top of the first line is not cut
  EXPECT_TRUE(RowsHaveInk(image, lineHeight, image.height(), maroon));  // the second line begins
}

// A picture is drawn from its decoded source into the device pixels, so at a device pixel ratio
// of 2 one-pixel stripes of a source twice the widget's size stay sharp.
TEST(ImageTest, DrawsFromTheFullSourceAtDevicePixelRatioTwo) {
  // Even columns are black and odd ones white, so any scaling down and up again would blend
  // neighbours into grey.
  QImage stripes(200, 100, QImage::Format_RGB32);
  for (int x = 0; x < stripes.width(); ++x) {
    for (int y = 0; y < stripes.height(); ++y) stripes.setPixel(x, y, x % 2 ? 0xffffffffu : 0xff000000u);
  }
  TImage image(stripes, TPictureMode::Stretch, nullptr);
  image.resize(100, 50);
  QImage target(200, 100, QImage::Format_RGB32);
  // At ratio 2 the 200 x 100 device pixels make a logical area of 100 x 50, exactly the widget's
  // size, so each source pixel falls on one device pixel.
  target.setDevicePixelRatio(2);
  // Grey is neither of the stripe colours, so pixels that are left undrawn fail the comparison.
  target.fill(Qt::gray);
  image.render(&target);
  // Two neighbouring pairs, one near the left and one in the middle, each with a black and a white
  // column.
  for (int x : {20, 21, 100, 101}) {
    EXPECT_EQ(target.pixel(x, 50), stripes.pixel(x, 50)) << x;
  }
}

TEST(ImageTest, ProportionalPictureLeavesTheRestOfItsRectangleToTheBackground) {
  QImage red(100, 50, QImage::Format_RGB32);
  red.fill(Qt::red);
  QWidget background;
  background.resize(80, 80);
  background.setAutoFillBackground(true);
  // `background` is declared before `image`, so `image` is destroyed first and removes itself from
  // its parent. In the other order the parent would delete an object that lives on the stack.
  TImage image(red, TPictureMode::ProportionalStretch, &background);
  image.resize(80, 80);
  // The smaller of the factors 80/100 and 80/50 applies, so 100 x 50 becomes 80 x 40. The picture
  // stands at the top: (40, 20) lies inside it and (40, 60) in the free part below.
  EXPECT_EQ(image.DrawnSize(), QSize(80, 40));
  const QImage shown = Render(background);
  EXPECT_EQ(shown.pixelColor(40, 20), QColor(Qt::red));
  EXPECT_EQ(shown.pixelColor(40, 60), background.palette().color(QPalette::Window));
}

// A picture name that cannot be loaded still gives a widget, with its accessible name set and a
// null picture. The screen's background must show through at its centre, with no placeholder
// drawn.
TEST(ImageTest, AnUndecodablePictureShowsNothing) {
  const TElementRow rows[] = {{.Kind = TElementKind::Image, .Name = "Img", .Width = 50,
                               .Height = 50, .Mode = TPictureMode::Stretch,
                               .Picture = "no_such_picture", .AccessibleName = "Кубырка"}};
  const auto screen = Build(rows);
  auto* image = Find<TImage>(*screen, "Img");
  EXPECT_TRUE(image->Picture().isNull());
  EXPECT_EQ(image->accessibleName(), QStringLiteral("Кубырка"));
  screen->setAutoFillBackground(true);
  const QImage shown = Render(*screen);
  EXPECT_EQ(shown.pixelColor(25, 25), screen->palette().color(QPalette::Window));
}

}  // namespace
