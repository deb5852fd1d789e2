// frames_test.cpp: at the scale in QT_SCALE_FACTOR (the test runs at 1, 1.25, 1.5, 1.75 and 2),
// every frame of every screen, interlude panel and the help shows both lines of its etched
// border on all four sides, each line the same whole number of device pixels wide.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <cmath>
#include <functional>
#include <vector>

#include "dialogue_support.h"
#include "ui/controls.h"
#include "ui/form1_probe.h"
#include "ui/palette.h"

namespace {

const QColor Shadow = KubyrkaPalette().color(QPalette::Dark);
const QColor Highlight = KubyrkaPalette().color(QPalette::Light);

struct TRun {
  QColor Colour;
  int Length;
};

// The runs of shadow and highlight met on the way from `from`, `steps` pixels long; any other
// colour ends a run and is left out.
std::vector<TRun> Runs(const QImage& shot, QPoint from, QPoint step, int steps) {
  std::vector<TRun> runs;
  QColor last;
  for (int i = 0; i < steps; ++i) {
    const QPoint at = from + step * i;
    const QColor colour = shot.rect().contains(at) ? shot.pixelColor(at) : QColor();
    const bool line = colour == Shadow || colour == Highlight;
    if (line && colour == last) {
      ++runs.back().Length;
    } else if (line) {
      runs.push_back({colour, 1});
    }
    last = line ? colour : QColor();
  }
  return runs;
}

struct TSide {
  const char* Name;
  QPoint From;  // just outside the frame
  QPoint Step;  // inwards
  int Steps;    // up to the inner area
  bool ShadowOutside;
};

// Three crossings of each side of `frame`, a quarter, half and three quarters along it.
std::vector<TSide> Crossings(const TFrame& frame, const QWidget& window, qreal ratio) {
  const QRectF device(QPointF(frame.mapTo(&window, QPoint(0, 0))) * ratio,
                      QSizeF(frame.size()) * ratio);
  const QRect inner = frame.InnerRect();
  const int left = int(std::floor(device.left())) - 1;
  const int top = int(std::floor(device.top())) - 1;
  const int right = int(std::ceil(device.right()));
  const int bottom = int(std::ceil(device.bottom()));
  const int sideSteps = int(std::ceil(2 * ratio)) + 2;
  // The top line runs through the band above the inner area.
  const int topSteps = int(std::ceil(inner.top() * ratio)) + 1;
  std::vector<TSide> sides;
  for (const double along : {0.25, 0.5, 0.75}) {
    const int x = int(device.left() + device.width() * along);
    const int y = int(device.top() + device.height() * along);
    sides.push_back({"left", {left, y}, {1, 0}, sideSteps, true});
    sides.push_back({"top", {x, top}, {0, 1}, topSteps, true});
    sides.push_back({"right", {right, y}, {-1, 0}, sideSteps, false});
    sides.push_back({"bottom", {x, bottom}, {0, -1}, sideSteps, false});
  }
  return sides;
}

}  // namespace

class TFramesTest : public QObject {
  Q_OBJECT

private slots:
  void everyFrameHasBothLinesOnEverySide();
};

void TFramesTest::everyFrameHasBothLinesOnEverySide() {
  QVERIFY2(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"), "run at a QT_SCALE_FACTOR");
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  TForm1Probe probe(form);
  const qreal ratio = form.devicePixelRatioF();
  QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());

  // Every view the player gets: each screen, each panel over the guess screen, the help. Each
  // shows its own frame and the frames inside it, which nothing else covers.
  struct TView {
    std::function<void()> Enter;
    QWidget* Top;
  };
  std::vector<TView> views;
  for (QWidget* screen : probe.Screens())
    views.push_back({[&probe, screen] { probe.ShowScreen(screen); }, screen});
  for (QWidget* panel : probe.Panels())
    views.push_back({[&probe, panel] {
                       probe.ShowScreen(probe.Screen("GrBx_egik"));
                       panel->show();
                     },
                     panel});
  views.push_back({[&form] { Key(form, Qt::Key_F1); },
                   form.findChild<QWidget*>(QStringLiteral("GrBx_Help"))});

  int frames = 0;
  for (const TView& view : views) {
    view.Enter();
    const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QList<TFrame*> shown = view.Top->findChildren<TFrame*>();
    shown.prepend(qobject_cast<TFrame*>(view.Top));
    for (const TFrame* frame : shown) {
      QVERIFY(frame);
      if (!frame->isVisibleTo(&form)) continue;
      std::vector<int> widths;
      for (const TSide& side : Crossings(*frame, form, ratio)) {
        const std::vector<TRun> runs = Runs(shot, side.From, side.Step, side.Steps);
        const QString where = QStringLiteral("%1, %2 side at %3, %4")
                                  .arg(frame->objectName(), QLatin1String(side.Name))
                                  .arg(side.From.x())
                                  .arg(side.From.y());
        QVERIFY2(runs.size() == 2, qPrintable(where + QStringLiteral(": %1 lines").arg(runs.size())));
        QVERIFY2(runs[0].Colour == (side.ShadowOutside ? Shadow : Highlight), qPrintable(where));
        QVERIFY2(runs[1].Colour == (side.ShadowOutside ? Highlight : Shadow), qPrintable(where));
        widths.push_back(runs[0].Length);
        widths.push_back(runs[1].Length);
      }
      for (const int width : widths)
        QVERIFY2(width == widths.front(),
                 qPrintable(frame->objectName() + QStringLiteral(": lines %1 and %2 pixels wide")
                                                      .arg(widths.front())
                                                      .arg(width)));
      // One device pixel at least, one logical pixel at most: both fit in front of the inner area.
      QVERIFY(widths.front() >= 1 && widths.front() <= std::max(1.0, ratio));
      ++frames;
    }
    Key(form, Qt::Key_Escape);
    for (QWidget* panel : probe.Panels()) panel->hide();
  }
  QVERIFY2(frames >= 19 + 16 + 1 + 6, qPrintable(QString::number(frames)));
}

KUBYRKA_TEST_MAIN(TFramesTest)
#include "frames_test.moc"
