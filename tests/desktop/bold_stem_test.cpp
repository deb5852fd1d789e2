// bold_stem_test.cpp: bold text keeps its weight at every scale of the window: the stem of «Т» in
// «Ты выиграл!», measured in the window's own pixels, stays within 5 % of its width at scale 1
// from scale 1 to 3 in steps of a quarter. Each scale is drawn by a run of this program of its own
// under QT_SCALE_FACTOR, as the game's window is.
// Usage: desktop_bold_stem_test            (the test: runs itself at every scale)
//        desktop_bold_stem_test --measure  (prints the stem at the scale of QT_SCALE_FACTOR)
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QProcess>

#include <cmath>
#include <cstdio>
#include <vector>

#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/kubyrka_application.h"

namespace {

// The widths of the stem, in the window's pixels, on rows from just below the bar to just
// above the baseline: the ink across the letter's advance, a smoothed pixel counted by its share
// of ink. On white, maroon's ink shows as the loss of green.
std::vector<double> StemWidths(const QImage& image, const QFont& font, qreal ratio) {
  const QFontMetricsF metrics(font);
  const double baseline = WindowsAscent(font) * ratio;
  const double capHeight = metrics.capHeight() * ratio;
  const int right = int(std::floor(metrics.horizontalAdvance(QStringLiteral("Т")) * ratio));
  std::vector<double> widths;
  for (int y = int(baseline - 0.6 * capHeight); y < int(baseline - 0.15 * capHeight); ++y) {
    double ink = 0;
    for (int x = 0; x < right; ++x) ink += (255 - qGreen(image.pixel(x, y))) / 255.0;
    widths.push_back(ink / ratio);
  }
  return widths;
}

int Measure() {
  if (!InitFonts()) {
    std::fprintf(stderr, "Tahoma is not available\n");
    return 1;
  }
  TLabel label(KubyrkaFont(24, true), TTextColour::Maroon, NoFlags, nullptr);
  label.setText(QStringLiteral("Ты выиграл!"));
  QPalette white = label.palette();
  white.setColor(QPalette::Window, Qt::white);
  label.setPalette(white);
  const QPixmap shot = label.grab();
  const qreal ratio = shot.devicePixelRatio();
  const std::vector<double> widths =
      StemWidths(shot.toImage().convertToFormat(QImage::Format_RGB32), label.font(), ratio);
  if (widths.empty()) return 1;
  double sum = 0;
  for (const double width : widths) sum += width;
  std::printf("%.4f %.4f %d\n", ratio, sum / double(widths.size()), label.width());
  return 0;
}

struct TMeasured {
  double Ratio = 0, Stem = 0;
  int LabelWidth = 0;
};

bool MeasureAt(const QString& self, double scale, TMeasured& measured) {
  QProcess run;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
  environment.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
  run.setProcessEnvironment(environment);
  run.start(self, {QStringLiteral("--measure")});
  if (!run.waitForFinished(60000) || run.exitCode() != 0) {
    std::fprintf(stderr, "at %g: %s\n", scale, run.readAllStandardError().constData());
    return false;
  }
  const QList<QByteArray> fields = run.readAllStandardOutput().simplified().split(' ');
  if (fields.size() != 3) return false;
  measured = {fields[0].toDouble(), fields[1].toDouble(), fields[2].toInt()};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TKubyrkaApplication application(argc, argv);
  if (argc > 1 && QByteArray(argv[1]) == "--measure") return Measure();

  const QString self = QCoreApplication::applicationFilePath();
  TMeasured one;
  if (!MeasureAt(self, 1.0, one)) return 1;
  int failures = 0;
  for (double scale = 1.0; scale <= 3.0 + 1e-9; scale += 0.25) {
    TMeasured at;
    if (!MeasureAt(self, scale, at)) return 1;
    const double change = at.Stem / one.Stem - 1;
    // The label's width, in the window's pixels, is the bold face's advance at every scale.
    const bool ok = std::abs(at.Ratio - scale) < 1e-6 && std::abs(change) <= 0.05 &&
                    at.LabelWidth == one.LabelWidth;
    std::printf("%s scale %.2f: stem %.2f px (%+.1f %% of scale 1), label %d px\n",
                ok ? "PASS" : "FAIL", scale, at.Stem, 100 * change, at.LabelWidth);
    failures += !ok;
  }
  return failures == 0 ? 0 : 1;
}
