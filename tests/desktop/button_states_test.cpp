// button_states_test.cpp: the greeting's buttons as the review program renders them at the
// start, under the pointer and held down: the focus ring from the start, a warm face and a
// darker border under the pointer, a darker face held down, and nothing else of the window moved.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

#include "tests/common/button_look.h"

namespace {

const QColor Ink(0, 0, 0);  // the buttons' caption colour

struct TStates {
  qreal Ratio = 1;
  QImage Start, Hover, Pressed;
  QRect Yes, No;  // the buttons' device pixels
};

// Runs the review program at `scale` and loads its three renders of the greeting's buttons.
void Render(qreal scale, TStates& states) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QProcess review;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                           "QT_SCALE_FACTOR_ROUNDING_POLICY"})
    environment.remove(QString::fromLatin1(name));
  review.setProcessEnvironment(environment);
  review.start(QStringLiteral(KUBYRKA_REVIEW_PROGRAM),
               {QStringLiteral("--scale"), QString::number(scale), folder.path()});
  ASSERT_TRUE(review.waitForFinished(60000));
  ASSERT_EQ(review.exitCode(), 0) << review.readAllStandardError().toStdString();
  const auto load = [&](const char* name) {
    return QImage(folder.filePath(QLatin1String(name) + QStringLiteral(".png")))
        .convertToFormat(QImage::Format_RGB32);
  };
  states.Ratio = scale;
  states.Start = load("buttons_start");
  states.Hover = load("buttons_hover");
  states.Pressed = load("buttons_pressed");
  ASSERT_FALSE(states.Start.isNull());
  ASSERT_EQ(states.Start.size(), QSize(qRound(479 * scale), qRound(391 * scale)));
  ASSERT_EQ(states.Hover.size(), states.Start.size());
  ASSERT_EQ(states.Pressed.size(), states.Start.size());
  const auto yes = RowPlaceInWindow(QStringLiteral("Bt_igra_da"));
  const auto no = RowPlaceInWindow(QStringLiteral("Bt_igra_net"));
  ASSERT_TRUE(yes && no);
  states.Yes = DeviceRectInside(*yes, scale);
  states.No = DeviceRectInside(*no, scale);
}

// The face between the ring and the caption, left of the middle, and the border, at mid height.
int FaceGrey(const QImage& shot, const QRect& button, qreal ratio) {
  return qGray(shot.pixel(button.left() + int(std::ceil(7 * ratio)), button.center().y()));
}
// How far the face's colour in `one` lies from that in `other`: the channels' differences added.
int FaceDistance(const QImage& one, const QImage& other, const QRect& button, qreal ratio) {
  const QPoint at(button.left() + int(std::ceil(7 * ratio)), button.center().y());
  const QRgb a = one.pixel(at), b = other.pixel(at);
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}
int BorderGrey(const QImage& shot, const QRect& button) {
  return qGray(shot.pixel(button.left(), button.center().y()));
}

// The pixels that differ between two renders outside `a` and `b`.
int ChangedOutside(const QImage& one, const QImage& other, const QRect& a, const QRect& b) {
  int changed = 0;
  for (int y = 0; y < one.height(); ++y)
    for (int x = 0; x < one.width(); ++x)
      if (!a.contains(x, y) && !b.contains(x, y)) changed += one.pixel(x, y) != other.pixel(x, y);
  return changed;
}

bool Same(const QImage& one, const QImage& other, const QRect& rect) {
  return one.copy(rect) == other.copy(rect);
}

class ButtonStatesTest : public testing::TestWithParam<qreal> {};

TEST_P(ButtonStatesTest, FocusHoverAndPressShowAndNothingMoves) {
  TStates s;
  ASSERT_NO_FATAL_FAILURE(Render(GetParam(), s));
  const qreal r = s.Ratio;

  // At the start "Д А" has the focus and shows it, with no key pressed; "Н Е Т" shows no ring.
  EXPECT_TRUE(ShowsFocusRing(s.Start, s.Yes, r, Ink));
  EXPECT_TRUE(ShowsNoRing(s.Start, s.No, r, Ink));

  // Under the pointer: a warm face plainly not the grey at rest, a darker border, still no
  // ring; "Д А" as it was.
  EXPECT_GE(FaceDistance(s.Hover, s.Start, s.No, r), 60);
  EXPECT_LT(BorderGrey(s.Hover, s.No) + 40, BorderGrey(s.Start, s.No));
  EXPECT_TRUE(ShowsNoRing(s.Hover, s.No, r, Ink));
  EXPECT_TRUE(Same(s.Hover, s.Start, s.Yes));

  // Held down: clearly darker than both, and the press has taken the focus and its ring along.
  EXPECT_LT(FaceGrey(s.Pressed, s.No, r) + 20, FaceGrey(s.Start, s.No, r));
  EXPECT_LT(FaceGrey(s.Pressed, s.No, r) + 20, FaceGrey(s.Hover, s.No, r));
  EXPECT_TRUE(ShowsFocusRing(s.Pressed, s.No, r, Ink));
  EXPECT_TRUE(ShowsNoRing(s.Pressed, s.Yes, r, Ink));

  // Every state is drawn inside the buttons' own pixels: nothing else of the window changes.
  EXPECT_EQ(ChangedOutside(s.Start, s.Hover, s.Yes, s.No), 0);
  EXPECT_EQ(ChangedOutside(s.Start, s.Pressed, s.Yes, s.No), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, ButtonStatesTest, testing::Values(1.0, 1.25, 1.75, 2.5, 3.0),
                         [](const auto& row) { return std::to_string(int(row.param * 100)); });

}  // namespace
