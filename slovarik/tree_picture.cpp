// tree_picture.cpp: lays the learnt tree out as numbered parts and draws them into a PDF, a PNG
// or an SVG.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "slovarik/tree_picture.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <vector>

#include "engine/guess_game.h"

namespace {

const QColor Navy(0, 0, 128);
const QColor Green(0, 128, 0);
const QColor Maroon(128, 0, 0);
const QColor Ink(40, 40, 40);
const QColor Grey(110, 110, 110);
const QColor QuestionFill(234, 240, 255);
const QColor Paper(Qt::white);

// Sizes in the diagram's own units, pixels at 96 dots per inch.
constexpr qreal FontPixels = 13;
constexpr qreal Pad = 5;            // inside a question's box, above and below the text
constexpr qreal BoxWidth = 160;     // a question's box; longer questions wrap
constexpr qreal Trunk = 12;         // from a box to the branch line that joins its two answers
constexpr qreal ArrowLength = 20;   // from a word to the question asked after it
constexpr qreal PillPad = 8;        // beside a word's text
constexpr qreal HeadSize = 44;      // Кубырка at the root
constexpr qreal PartGap = 18;       // between two parts
constexpr qreal Margin = 24;        // round a poster
constexpr qreal ColumnGap = 48;     // between a poster's columns of parts
constexpr qreal MinWidth = 640;     // of a part: room for the title above a tree of one question
constexpr int PosterColumns = 6;    // questions across one part of a poster, at most
constexpr int OnePartDepth = 8;     // a tree no deeper than this is a single part of a poster
// A PNG of a large tree is drawn smaller rather than made of more pixels than this.
constexpr qreal MaxPngPixels = 24e6;
constexpr qreal PngScale = 2;       // a small tree's PNG: twice the screen's size, for printing
// A PDF's parts take as many questions across as fit A4 at no less than this share of the
// screen's size; then they are drawn at the size that fills the page's width, at most the screen's.
constexpr qreal MinPdfScale = 0.8;

QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

int Target(TNodeSpan nodes, int node, bool yes) {
  const std::int32_t link = yes ? nodes[node].YesNext : nodes[node].NoNext;
  return link >= 1 && std::size_t(link) < nodes.size() ? link : 0;
}

// One thing to draw, in the coordinates of its part.
struct TShape {
  enum TKind { Question, Again, Word, StartWord, Branch, Label, Arrow, Badge, Head, Note };
  TKind Kind;
  QRectF Rect;
  QString Text;
  QColor Colour;
  QPolygonF Line;  // Branch and Arrow
};

struct TPart {
  std::vector<TShape> Shapes;
  qreal Height = 0;
};

struct TFonts {
  TFonts() {
    // A plain sans serif wherever it is drawn, whatever the desktop's own font.
    Plain.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI"), QStringLiteral("Tahoma")});
    Plain.setStyleHint(QFont::SansSerif);
    Plain.setPixelSize(int(FontPixels));
    Plain.setHintingPreference(QFont::PreferNoHinting);
    Bold = Plain;
    Bold.setBold(true);
    Small = Plain;
    Small.setPixelSize(int(FontPixels) - 2);
    Small.setBold(true);
    Note = Plain;
    Note.setItalic(true);
    Title = Bold;
    Title.setPixelSize(22);
  }
  QFont Plain, Bold, Small, Note, Title;
};

// Word wrap where the text has spaces, anywhere where it has none.
int WrapFlags(const QFontMetricsF& metrics, const QString& text, qreal width) {
  const QRectF words =
      metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text);
  return words.width() <= width + 0.5 ? Qt::TextWordWrap : Qt::TextWrapAnywhere;
}

// The tree cut into parts `columns` questions deep, each part as wide as the widest.
class TLayout {
public:
  TLayout(TNodeSpan nodes, const TFonts& fonts)
      : FNodes(nodes), FFonts(fonts), FPlain(fonts.Plain), FBold(fonts.Bold), FSmall(fonts.Small) {
    FRowHeight = FBold.height() + 2 * Pad;
    FPillHeight = FPlain.height() + 4;
    FLabelWidth = FSmall.horizontalAdvance(QStringLiteral("нет")) + 12;
    qreal widestWord = FBold.horizontalAdvance(FromUtf8(ShownText(StartWordCp1251)));
    for (const TWordNode& node : nodes) {
      widestWord = std::max({widestWord, FPlain.horizontalAdvance(FromUtf8(ShownText(node.YesWord.View()))),
                             FPlain.horizontalAdvance(FromUtf8(ShownText(node.NoWord.View())))});
    }
    FWordWidth = widestWord + 2 * PillPad;
    FColumnWidth = BoxWidth + Trunk + FLabelWidth + FWordWidth + ArrowLength;
    FBadgeWidth = FSmall.horizontalAdvance(QString::number(TWordTree::MaxNodes)) + 14;
    FSlotWidth = std::max(HeadSize, FBadgeWidth) + 6 + FWordWidth + ArrowLength;
  }

  // The width of every part `columns` questions deep.
  qreal WidthFor(int columns) const {
    return std::max(MinWidth, FSlotWidth + columns * FColumnWidth + 8 + FBadgeWidth);
  }

  void Build(int columns) {
    FColumns = columns;
    Width = WidthFor(columns);
    Parts.clear();
    FQueued.clear();
    FListed.assign(FNodes.size(), false);
    BuildParts();
  }

  std::vector<TPart> Parts;
  qreal Width = 0;

private:
  struct TPending {
    int Node;
    QString Word;
    QColor Colour;
    int Number;
  };

  void BuildParts() {
    TPart first;
    const qreal top = FSmall.height() + 4;
    const qreal y = top + FRowHeight / 2;
    first.Shapes.push_back({TShape::Head, QRectF(0, y - HeadSize / 2, HeadSize, HeadSize), {}, {}, {}});
    const QString start = FromUtf8(ShownText(StartWordCp1251));
    const QRectF pill = Pill(HeadSize + 6, y, start, FBold);
    first.Shapes.push_back({TShape::StartWord, pill, start, Ink, {}});
    qreal bottom = top + FRowHeight;
    if (!FNodes.empty()) {
      Arrow(first, pill.right(), FSlotWidth, y, Ink);
      bottom = Place(first, 0, 0, top);
    } else {
      const QString note = QStringLiteral("Кубырка пока ничего не знает: после «ёжика» он сдаётся.");
      const qreal width = QFontMetricsF(FFonts.Note).horizontalAdvance(note) + 4;
      first.Shapes.push_back(
          {TShape::Note, QRectF(pill.right() + 12, y - FPillHeight / 2, width, FPillHeight), note, Grey, {}});
    }
    first.Height = std::max(bottom, y + HeadSize / 2);
    Parts.push_back(std::move(first));

    while (!FPending.empty()) {
      const TPending pending = FPending.front();
      FPending.pop_front();
      TPart part;
      part.Shapes.push_back({TShape::Note, QRectF(0, 0, Width, FSmall.height() + 2),
                             QStringLiteral("%1. Кубырка назвал слово «%2», а задумано другое:")
                                 .arg(pending.Number)
                                 .arg(pending.Word),
                             Grey, {}});
      const qreal partTop = FSmall.height() + 6;
      const qreal partY = partTop + FRowHeight / 2;
      const QRectF badge(0, partY - FPillHeight / 2, FBadgeWidth, FPillHeight);
      part.Shapes.push_back({TShape::Badge, badge, QString::number(pending.Number), pending.Colour, {}});
      const QRectF word = Pill(badge.right() + 6, partY, pending.Word, FPlain);
      part.Shapes.push_back({TShape::Word, word, pending.Word, pending.Colour, {}});
      Arrow(part, word.right(), FSlotWidth, partY, Ink);
      part.Height = Place(part, pending.Node, 0, partTop);
      Parts.push_back(std::move(part));
    }
  }

  QRectF Pill(qreal x, qreal y, const QString& text, const QFontMetricsF& metrics) const {
    const qreal width = std::max(metrics.horizontalAdvance(text) + 2 * PillPad, 3 * PillPad);
    return QRectF(x, y - FPillHeight / 2, width, FPillHeight);
  }

  void Arrow(TPart& part, qreal from, qreal to, qreal y, const QColor& colour) const {
    part.Shapes.push_back({TShape::Arrow, {}, {}, colour, QPolygonF{QPointF(from + 2, y), QPointF(to - 2, y)}});
  }

  qreal TextHeight(const QString& text, const QFontMetricsF& metrics, qreal width) const {
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), WrapFlags(metrics, text, width), text).height();
  }

  // Lays the question `node` out at `column` from `top` down; returns the bottom of all it
  // takes. Its first line, and the first answer, lie at top + row height / 2.
  qreal Place(TPart& part, int node, int column, qreal top) {
    const qreal x = FSlotWidth + column * FColumnWidth;
    if (FListed[std::size_t(node)]) {
      // A second link to a question listed already: a damaged or foreign file.
      const QString text = QStringLiteral("↻ снова вопрос «%1»")
                               .arg(FromUtf8(ShownText(FNodes[node].Question.View())));
      const qreal height = TextHeight(text, QFontMetricsF(FFonts.Note), BoxWidth - 2 * Pad) + 2 * Pad - 4;
      part.Shapes.push_back({TShape::Again, QRectF(x, top + 2, BoxWidth, height), text, Grey, {}});
      return std::max(top + FRowHeight, top + height + 6);
    }
    FListed[std::size_t(node)] = true;
    const QString question = FromUtf8(ShownText(FNodes[node].Question.View()));
    const qreal boxHeight = TextHeight(question, FBold, BoxWidth - 2 * Pad) + 2 * Pad;
    const QRectF box(x, top, BoxWidth, boxHeight);
    part.Shapes.push_back({TShape::Question, box, question, Navy, {}});

    const qreal yesY = top + FRowHeight / 2;
    const qreal yesBottom = Answer(part, node, true, column, top);
    const qreal noTop = std::max(yesBottom, top + FRowHeight);
    const qreal noY = noTop + FRowHeight / 2;
    const qreal noBottom = Answer(part, node, false, column, noTop);

    const qreal trunk = box.right() + Trunk;
    const qreal pill = trunk + FLabelWidth;
    part.Shapes.push_back({TShape::Branch, {}, {}, Ink,
                           QPolygonF{QPointF(box.right(), yesY), QPointF(trunk, yesY),
                                     QPointF(trunk, noY), QPointF(pill, noY)}});
    part.Shapes.push_back({TShape::Branch, {}, {}, Ink, QPolygonF{QPointF(trunk, yesY), QPointF(pill, yesY)}});
    const qreal labelHeight = FSmall.height();
    part.Shapes.push_back({TShape::Label, QRectF(trunk + 3, yesY - labelHeight - 1, FLabelWidth, labelHeight),
                           QStringLiteral("да"), Green, {}});
    part.Shapes.push_back({TShape::Label, QRectF(trunk + 3, noY - labelHeight - 1, FLabelWidth, labelHeight),
                           QStringLiteral("нет"), Maroon, {}});
    return std::max(noBottom, top + boxHeight + 8);
  }

  // The answer on one branch of `node`: its word, and what follows when the word is wrong.
  qreal Answer(TPart& part, int node, bool yes, int column, qreal top) {
    const TWordNode& n = FNodes[node];
    const QString word = FromUtf8(ShownText(yes ? n.YesWord.View() : n.NoWord.View()));
    const QColor colour = yes ? Green : Maroon;
    const qreal y = top + FRowHeight / 2;
    const qreal x = FSlotWidth + column * FColumnWidth + BoxWidth + Trunk + FLabelWidth;
    const QRectF pill = Pill(x, y, word, FPlain);
    part.Shapes.push_back({TShape::Word, pill, word, colour, {}});
    const int next = Target(FNodes, node, yes);
    if (next == 0) return top + FRowHeight;
    const qreal nextX = FSlotWidth + (column + 1) * FColumnWidth;
    if (column + 1 < FColumns && !FQueued.contains(next)) {
      Arrow(part, pill.right(), nextX, y, Ink);
      return Place(part, next, column + 1, top);
    }
    // Goes on in a part of its own, or in one that a second link (a damaged file) made already.
    auto [at, added] = FQueued.try_emplace(next, int(Parts.size() + FPending.size()) + 2);
    if (added) FPending.push_back({next, word, colour, at->second});
    const qreal badgeX = pill.right() + 10;
    Arrow(part, pill.right(), badgeX, y, Ink);
    part.Shapes.push_back({TShape::Badge, QRectF(badgeX, y - FPillHeight / 2, FBadgeWidth, FPillHeight),
                           QString::number(at->second), colour, {}});
    return top + FRowHeight;
  }

  TNodeSpan FNodes;
  int FColumns = 1;
  const TFonts& FFonts;
  QFontMetricsF FPlain, FBold, FSmall;
  qreal FRowHeight = 0, FPillHeight = 0, FLabelWidth = 0, FWordWidth = 0, FColumnWidth = 0,
        FBadgeWidth = 0, FSlotWidth = 0;
  std::vector<bool> FListed;
  std::map<int, int> FQueued;  // a question that begins a part of its own, and that part's number
  std::deque<TPending> FPending;
};

void DrawArrowHead(QPainter& painter, QPointF tip, const QColor& colour) {
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(tip + QPointF(-7, -4));
  head.lineTo(tip + QPointF(-7, 4));
  head.closeSubpath();
  painter.fillPath(head, colour);
}

void DrawPart(QPainter& painter, const TPart& part, const TFonts& fonts, const QImage& head) {
  for (const TShape& shape : part.Shapes) {
    switch (shape.Kind) {
      case TShape::Question: {
        painter.setPen(QPen(Navy, 1.5));
        painter.setBrush(QuestionFill);
        painter.drawRoundedRect(shape.Rect, 6, 6);
        painter.setFont(fonts.Bold);
        const QRectF text = shape.Rect.adjusted(Pad, Pad, -Pad, -Pad);
        painter.drawText(text, WrapFlags(QFontMetricsF(fonts.Bold), shape.Text, text.width()) |
                                   Qt::AlignLeft | Qt::AlignTop,
                         shape.Text);
        break;
      }
      case TShape::Again: {
        painter.setPen(QPen(Grey, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(shape.Rect, 6, 6);
        painter.setFont(fonts.Note);
        const QRectF text = shape.Rect.adjusted(Pad, Pad - 2, -Pad, -Pad + 2);
        painter.drawText(text, WrapFlags(QFontMetricsF(fonts.Note), shape.Text, text.width()),
                         shape.Text);
        break;
      }
      case TShape::Word:
      case TShape::StartWord:
        painter.setPen(QPen(shape.Colour, 1.2));
        painter.setBrush(Paper);
        painter.drawRoundedRect(shape.Rect, shape.Rect.height() / 2, shape.Rect.height() / 2);
        painter.setFont(shape.Kind == TShape::StartWord ? fonts.Bold : fonts.Plain);
        painter.drawText(shape.Rect, Qt::AlignCenter, shape.Text);
        break;
      case TShape::Branch:
        painter.setPen(QPen(Ink, 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(shape.Line);
        break;
      case TShape::Arrow:
        painter.setPen(QPen(shape.Colour, 1.2));
        painter.drawLine(shape.Line[0], shape.Line[1] - QPointF(6, 0));
        DrawArrowHead(painter, shape.Line[1], shape.Colour);
        break;
      case TShape::Label:
        painter.setPen(shape.Colour);
        painter.setFont(fonts.Small);
        painter.drawText(shape.Rect, Qt::AlignLeft | Qt::AlignBottom, shape.Text);
        break;
      case TShape::Badge:
        painter.setPen(Qt::NoPen);
        painter.setBrush(shape.Colour);
        painter.drawRoundedRect(shape.Rect, 5, 5);
        painter.setPen(Paper);
        painter.setFont(fonts.Small);
        painter.drawText(shape.Rect, Qt::AlignCenter, shape.Text);
        break;
      case TShape::Head:
        painter.drawImage(shape.Rect, head);
        break;
      case TShape::Note:
        painter.setPen(shape.Colour);
        painter.setFont(fonts.Note);
        painter.drawText(shape.Rect, Qt::AlignLeft | Qt::AlignVCenter, shape.Text);
        break;
    }
  }
}

// The lines above the diagram: what it is, its figures and how to read it.
struct TTitle {
  QString Heading, Figures, Legend;
  qreal Height(const TFonts& fonts, qreal width) const {
    const QFontMetricsF plain(fonts.Plain);
    const auto lines = [&](const QString& text) {
      return plain.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
    };
    return QFontMetricsF(fonts.Title).height() + lines(Figures) + lines(Legend) + 16;
  }
  void Draw(QPainter& painter, const TFonts& fonts, QPointF at, qreal width) const {
    const qreal title = QFontMetricsF(fonts.Title).height();
    const QFontMetricsF plain(fonts.Plain);
    painter.setPen(Navy);
    painter.setFont(fonts.Title);
    painter.drawText(QRectF(at, QSizeF(width, title)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                     Heading);
    painter.setFont(fonts.Plain);
    qreal y = at.y() + title + 4;
    for (const auto& [text, colour] : {std::pair{Figures, Ink}, std::pair{Legend, Grey}}) {
      const QRectF rect = plain.boundingRect(QRectF(at.x(), y, width, 1e6), Qt::TextWordWrap, text);
      painter.setPen(colour);
      painter.drawText(QRectF(at.x(), y, width, rect.height()), Qt::TextWordWrap | Qt::AlignLeft, text);
      y += rect.height() + 2;
    }
  }
};

TTitle TitleOf(TNodeSpan nodes) {
  return {QStringLiteral("Чему научился Кубырка — %1")
              .arg(QLocale(QLocale::Russian).toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"))),
          FromUtf8(FiguresText(Figures(nodes))),
          QStringLiteral("Кубырка называет слово после ответа «да» или «нет»; если слово не то, он "
                         "задаёт вопрос, к которому ведёт стрелка. Номер ведёт к части с тем же номером.")};
}

int DeepestQuestions(TNodeSpan nodes) { return Figures(nodes).MostQuestions; }

// A poster: the parts in columns, as many as make the whole about as high as an A-series sheet
// standing upright.
struct TPoster {
  std::vector<QPointF> Places;  // of each part
  QSizeF Size;
};

TPoster PosterOf(const TLayout& layout, const TTitle& title, const TFonts& fonts) {
  qreal total = 0, tallest = 0;
  for (const TPart& part : layout.Parts) {
    total += part.Height + PartGap;
    tallest = std::max(tallest, part.Height);
  }
  const int columns =
      std::max(1, int(std::lround(std::sqrt(total / (M_SQRT2 * (layout.Width + ColumnGap))))));
  // The columns of parts in order, each filled before the next one begins.
  const auto pack = [&](qreal height, TPoster* poster) {
    int used = 1;
    qreal x = Margin, y = 0, bottom = 0;
    for (const TPart& part : layout.Parts) {
      if (y > 0 && y + part.Height > height) {
        ++used;
        x += layout.Width + ColumnGap;
        y = 0;
      }
      if (poster) poster->Places.emplace_back(x, y);
      y += part.Height + PartGap;
      bottom = std::max(bottom, y);
    }
    if (poster) poster->Size = QSizeF(x + layout.Width + Margin, bottom);
    return used;
  };
  // The lowest columns that take every part in `columns` of them.
  qreal low = std::max(tallest, total / columns), high = std::max(low, total);
  while (high - low > 1) {
    const qreal middle = (low + high) / 2;
    (pack(middle, nullptr) <= columns ? high : low) = middle;
  }
  TPoster poster;
  pack(high, &poster);
  const qreal titleHeight = title.Height(fonts, layout.Width);
  for (QPointF& place : poster.Places) place.ry() += Margin + titleHeight;
  poster.Size.rheight() += Margin + titleHeight + Margin;
  return poster;
}

QImage HeadImage() { return QImage(QStringLiteral(":/slovarik/kubyrka_head.png")); }

void DrawPoster(QPainter& painter, const TLayout& layout, const TPoster& poster,
                const TTitle& title, const TFonts& fonts) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.fillRect(QRectF(QPointF(), poster.Size), Paper);
  title.Draw(painter, fonts, QPointF(Margin, Margin), layout.Width);
  const QImage head = HeadImage();
  for (std::size_t i = 0; i < layout.Parts.size(); ++i) {
    painter.save();
    painter.translate(poster.Places[i]);
    DrawPart(painter, layout.Parts[i], fonts, head);
    painter.restore();
  }
}

QString WriteFailure(const QSaveFile& file) {
  switch (file.error()) {
    case QFileDevice::PermissionsError:
      return QStringLiteral("нет прав на запись в эту папку");
    case QFileDevice::ResourceError:
    case QFileDevice::WriteError:
      return QStringLiteral("не удалось дописать файл (диск полон?)");
    default:
      return QStringLiteral("не удалось создать файл");
  }
}

// The PDF: A4 pages across, the parts as wide as a page takes at a readable size, a part never
// split between two pages (one taller than a page is drawn smaller on a page of its own).
int WritePdf(QIODevice& device, TNodeSpan nodes, const TFonts& fonts) {
  QPdfWriter pdf(&device);
  pdf.setTitle(QStringLiteral("Чему научился Кубырка"));
  pdf.setCreator(QStringLiteral("kubyrka-slovarik"));
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
  const QRectF page = pdf.pageLayout().paintRect(QPageLayout::Inch);
  const qreal pageWidth = page.width() * 96, pageHeight = page.height() * 96;

  // As many questions across as fit at no less than MinPdfScale of the screen's size.
  TLayout layout(nodes, fonts);
  int columns = 1;
  while (columns < PosterColumns && layout.WidthFor(columns + 1) * MinPdfScale <= pageWidth)
    ++columns;
  layout.Build(columns);
  const qreal scale = std::min<qreal>(1, pageWidth / layout.Width);
  const qreal room = pageHeight / scale;
  const TTitle title = TitleOf(nodes);
  const qreal footer = QFontMetricsF(fonts.Note).height() + 6;

  // Which parts go on which page.
  std::vector<std::vector<std::size_t>> pages(1);
  qreal y = title.Height(fonts, layout.Width);
  for (std::size_t i = 0; i < layout.Parts.size(); ++i) {
    const qreal height = layout.Parts[i].Height;
    if (y > 0 && y + height > room - footer) {
      pages.emplace_back();
      y = 0;
    }
    pages.back().push_back(i);
    y += height + PartGap;
  }

  QPainter painter(&pdf);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal toDevice = pdf.resolution() / 96.0 * scale;
  const QImage head = HeadImage();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) pdf.newPage();
    painter.resetTransform();
    painter.scale(toDevice, toDevice);
    qreal at = 0;
    if (p == 0) {
      title.Draw(painter, fonts, QPointF(0, 0), layout.Width);
      at = title.Height(fonts, layout.Width);
    }
    for (const std::size_t i : pages[p]) {
      const TPart& part = layout.Parts[i];
      painter.save();
      painter.translate(0, at);
      const qreal fit = part.Height > room - footer ? (room - footer) / part.Height : 1.0;
      painter.scale(fit, fit);
      DrawPart(painter, part, fonts, head);
      painter.restore();
      at += part.Height + PartGap;
    }
    painter.setPen(Grey);
    painter.setFont(fonts.Note);
    painter.drawText(QRectF(0, room - footer + 4, layout.Width, footer), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Словарик Кубырки · лист %1 из %2").arg(p + 1).arg(pages.size()));
  }
  painter.end();
  return int(pages.size());
}

}  // namespace

std::optional<TPictureKind> PictureKindOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QStringLiteral("pdf")) return TPictureKind::Pdf;
  if (suffix == QStringLiteral("png")) return TPictureKind::Png;
  if (suffix == QStringLiteral("svg")) return TPictureKind::Svg;
  return std::nullopt;
}

TPictureResult SaveTreePicture(TNodeSpan nodes, const QString& path, const QString& storePath) {
  TPictureResult result;
  const std::optional<TPictureKind> kind = PictureKindOf(path);
  const QFileInfo target(path);
  if (!kind || (*kind == TPictureKind::Svg && !CanWriteSvg())) {
    result.Error = CanWriteSvg() ? QStringLiteral("картинку можно сохранить как .pdf, .png или .svg")
                                 : QStringLiteral("картинку можно сохранить как .pdf или .png");
    return result;
  }
  if (target.isDir()) {
    result.Error = QStringLiteral("это папка, а не файл");
    return result;
  }
  if (target.exists() && !target.isFile()) {
    result.Error = QStringLiteral("это не обычный файл");
    return result;
  }
  if (!storePath.isEmpty() && target.exists() &&
      target.canonicalFilePath() == QFileInfo(storePath).canonicalFilePath()) {
    result.Error = QStringLiteral("это файл игры; картинку нужно сохранить в другой файл");
    return result;
  }
  if (!target.dir().exists()) {
    result.Error = QStringLiteral("нет такой папки: %1").arg(QDir::toNativeSeparators(target.path()));
    return result;
  }

  const TFonts fonts;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    result.Error = WriteFailure(file);
    return result;
  }
  // A poster's parts as deep as the whole tree when it is shallow, else bands of equal depth.
  const int depth = std::max(1, DeepestQuestions(nodes));
  const int bands = depth <= OnePartDepth ? 1 : (depth + PosterColumns - 1) / PosterColumns;
  const int posterColumns = (depth + bands - 1) / bands;
  bool drawn = true;
  switch (*kind) {
    case TPictureKind::Pdf:
      result.Pages = WritePdf(file, nodes, fonts);
      break;
    case TPictureKind::Png: {
      TLayout layout(nodes, fonts);
      layout.Build(posterColumns);
      const TTitle title = TitleOf(nodes);
      const TPoster poster = PosterOf(layout, title, fonts);
      const qreal area = poster.Size.width() * poster.Size.height();
      const qreal scale = std::min(PngScale, std::sqrt(MaxPngPixels / area));
      QImage image(QSize(int(std::ceil(poster.Size.width() * scale)),
                         int(std::ceil(poster.Size.height() * scale))),
                   QImage::Format_RGB888);
      if (image.isNull()) {
        result.Error = QStringLiteral("не хватило памяти на картинку");
        return result;
      }
      // For printing: the diagram's units are pixels at 96 dots per inch.
      image.setDotsPerMeterX(int(std::lround(96 * scale / 0.0254)));
      image.setDotsPerMeterY(image.dotsPerMeterX());
      {
        QPainter painter(&image);
        painter.scale(scale, scale);
        DrawPoster(painter, layout, poster, title, fonts);
      }
      QImageWriter writer(&file, "png");
      writer.setCompression(20);  // of 100: a flat drawing packs well even so, and fast
      drawn = writer.write(image);
      result.Pages = 1;
      result.Pixels = image.size();
      break;
    }
    case TPictureKind::Svg: {
      TLayout layout(nodes, fonts);
      layout.Build(posterColumns);
      const TTitle title = TitleOf(nodes);
      const TPoster poster = PosterOf(layout, title, fonts);
      drawn = PaintSvg(file, poster.Size, QStringLiteral("Чему научился Кубырка"), title.Figures,
                       [&](QPainter& painter) { DrawPoster(painter, layout, poster, title, fonts); });
      result.Pages = 1;
      result.Pixels = poster.Size.toSize();
      break;
    }
  }
  if (!drawn || !file.commit()) {
    result.Error = WriteFailure(file);
    result.Pages = 0;
  }
  return result;
}
