// bold_gaps_test.cpp: bold text reads as words at every scale of the window: in every bold text
// of the screens and interludes, drawn as the game draws it, each gap between two letters of a
// word is small beside the gap between two words («Загадывай», not «Загады вай»). Each scale
// from 1 to 3 in steps of a quarter is drawn by a run of this program of its own under
// QT_SCALE_FACTOR, as the game's window is.
// Usage: desktop_bold_gaps_test            (the test: runs itself at every scale)
//        desktop_bold_gaps_test --measure  (prints the failing texts at QT_SCALE_FACTOR)
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPixmap>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/interludes.h"
#include "ui/kubyrka_application.h"
#include "ui/screens.h"

namespace {

// An inner gap may be at most this share of the narrowest gap between two words of the same
// text: a reader by syllables sees a space where a gap inside a word comes near it.
constexpr double InnerShare = 2.0 / 3;

struct TText {
  const char* Name;
  QString Text;
  int Px;
};

void CollectBold(std::span<const TElementRow> rows, std::vector<TText>& texts) {
  for (const TElementRow& row : rows) {
    const bool text = row.Kind == TElementKind::Label || row.Kind == TElementKind::Button;
    if (text && row.Bold && *row.Text) {
      // A text of one word is measured beside itself, so that it has a gap between words too.
      QString shown = QString::fromUtf8(row.Text).trimmed();
      if (!shown.contains(QLatin1Char(' '))) shown += QLatin1Char(' ') + shown;
      texts.push_back({row.Name, shown, row.FontPx});
    }
    CollectBold(row.Children, texts);
  }
}

struct TRun {
  int From, To;  // device columns, To excluded
};

// The runs of columns without ink between the first and the last inked column: a column is
// inked where one of its pixels is at least a quarter dark.
std::vector<TRun> BlankRuns(const QImage& image) {
  std::vector<bool> inked(std::size_t(image.width()), false);
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int light = std::min({qRed(line[x]), qGreen(line[x]), qBlue(line[x])});
      if (light <= 191) inked[std::size_t(x)] = true;
    }
  }
  std::vector<TRun> runs;
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x) {
    if (!inked[std::size_t(x)]) continue;
    if (last >= 0 && x > last + 1) runs.push_back({last + 1, x});
    if (first < 0) first = x;
    last = x;
  }
  return runs;
}

struct TGaps {
  double Inner = 0, Word = 1e9;
};

// The gaps in `image`, where `text` starts at device column `origin`: each blank run is put
// between the two characters whose boundary, as the bold face lays the line out, lies nearest
// its middle; a run at a space is a gap between words, one between two letters a gap inside a
// word, and those beside a mark ("!!!", ",") are neither.
TGaps Gaps(const QImage& image, const QString& text, const QFont& font, double origin,
           qreal ratio) {
  const QFontMetricsF metrics(font);
  std::vector<double> boundaries;  // device pixels, before character 1, 2, ...
  for (int at = 1; at < text.size(); ++at)
    boundaries.push_back(origin + metrics.horizontalAdvance(text.left(at)) * ratio);
  TGaps gaps;
  for (const TRun& run : BlankRuns(image)) {
    const double middle = (run.From + run.To) / 2.0;
    const auto nearest = std::min_element(
        boundaries.begin(), boundaries.end(),
        [&](double a, double b) { return std::abs(a - middle) < std::abs(b - middle); });
    if (nearest == boundaries.end()) continue;
    const int after = int(nearest - boundaries.begin()) + 1;
    const QChar left = text[after - 1], right = text[after];
    const double width = (run.To - run.From) / ratio;
    if (left == QLatin1Char(' ') || right == QLatin1Char(' ')) {
      gaps.Word = std::min(gaps.Word, width);
    } else if (left.isLetter() && right.isLetter()) {
      gaps.Inner = std::max(gaps.Inner, width);
    }
  }
  return gaps;
}

// The texts whose widest gap between two letters of a word is not small beside their narrowest
// gap between words, each as a label shows it and as a child would type it into a text box,
// printed one line each: scale, name, the widest inner gap and the narrowest word gap in the
// window's pixels. Prints "ok N" for N texts measured when none fails.
int Measure() {
  if (!InitFonts()) {
    std::fprintf(stderr, "Tahoma is not available\n");
    return 1;
  }
  std::vector<TText> texts;
  CollectBold(WindowRows(), texts);
  CollectBold(InterludePanelRows(), texts);
  int failing = 0, measured = 0;
  const auto check = [&](const char* name, const char* kind, const TGaps& gaps, qreal ratio) {
    ++measured;
    // Give or take half a device pixel, which either gap may gain or lose to the pixel grid.
    if (gaps.Word < 1e9 && gaps.Inner <= InnerShare * gaps.Word + 0.5 / ratio) return;
    std::printf("%.2f %s%s %.2f %.2f\n", ratio, name, kind, gaps.Inner, gaps.Word);
    ++failing;
  };
  for (const TText& text : texts) {
    const QFont font = KubyrkaFont(text.Px, true);
    TLabel label(font, TTextColour::WindowText, NoFlags, nullptr);
    label.setText(text.Text);
    QPalette white = label.palette();
    white.setColor(QPalette::Window, Qt::white);
    label.setPalette(white);
    const QPixmap shot = label.grab();
    const qreal ratio = shot.devicePixelRatio();
    check(text.Name, "", Gaps(shot.toImage().convertToFormat(QImage::Format_RGB32), text.Text,
                              font, 0, ratio),
          ratio);

    // The same words typed into a text box (19 px bold), its frame left out.
    const QFont typed = KubyrkaFont(19, true);
    TEdit box(typed, nullptr);
    box.setText(text.Text);
    box.resize(int(QFontMetricsF(typed).horizontalAdvance(text.Text)) + 24, 31);
    box.setCursorPosition(0);
    const QImage whole = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int edge = int(std::ceil(3 * ratio));
    const QImage inside = whole.copy(edge, edge, whole.width() - 2 * edge, whole.height() - 2 * edge);
    // The line starts where its first letter's ink does, less that letter's left bearing.
    const auto inked = [&](int x) {
      for (int y = 0; y < inside.height(); ++y)
        if (qGray(inside.pixel(x, y)) <= 191) return true;
      return false;
    };
    int first = 0;
    while (first < inside.width() && !inked(first)) ++first;
    const double origin = first - QFontMetricsF(typed).leftBearing(text.Text[0]) * ratio;
    check(text.Name, " (typed)", Gaps(inside, text.Text, typed, origin, ratio), ratio);
  }
  if (failing == 0) std::printf("ok %d\n", measured);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TKubyrkaApplication application(argc, argv);
  if (argc > 1 && QByteArray(argv[1]) == "--measure") return Measure();

  const QString self = QCoreApplication::applicationFilePath();
  int failures = 0;
  for (double scale = 1.0; scale <= 3.0 + 1e-9; scale += 0.25) {
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    environment.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    run.setProcessEnvironment(environment);
    run.start(self, {QStringLiteral("--measure")});
    if (!run.waitForFinished(60000) || run.exitCode() != 0) {
      std::fprintf(stderr, "at %g: %s\n", scale, run.readAllStandardError().constData());
      return 1;
    }
    const QByteArray said = run.readAllStandardOutput();
    const bool ok = said.startsWith("ok ") && said.mid(3).trimmed().toInt() > 0;
    std::printf("%s scale %.2f: %s", ok ? "PASS" : "FAIL", scale,
                ok ? said.constData() : ("\n" + said).constData());
    failures += !ok;
  }
  return failures == 0 ? 0 : 1;
}
