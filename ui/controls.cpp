// controls.cpp: painting and behaviour of the dialogue's frames, labels, buttons, text boxes,
// pictures and text view.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/fonts.h"
#include "ui/jpeg_picture.h"

QSize DrawnSize(TPictureMode mode, QSize stored, QSize rect) {
  if (stored.isEmpty()) return {0, 0};
  switch (mode) {
    case TPictureMode::None: return stored;
    case TPictureMode::Stretch: return rect;
    case TPictureMode::Proportional:
      if (stored.width() <= rect.width() && stored.height() <= rect.height()) return stored;
      break;
    case TPictureMode::ProportionalStretch: break;
  }
  // Exact integer arithmetic, so that a side that scales to a whole number is not lost to
  // rounding; the division cuts to whole pixels.
  const long long w = stored.width(), h = stored.height();
  long long drawnW = 0, drawnH = 0;
  if (w > h) {
    drawnW = rect.width();
    drawnH = h * rect.width() / w;
    if (drawnH > rect.height()) {
      drawnH = rect.height();
      drawnW = w * rect.height() / h;
    }
  } else {
    drawnH = rect.height();
    drawnW = w * rect.height() / h;
    if (drawnW > rect.width()) {
      drawnW = rect.width();
      drawnH = h * rect.width() / w;
    }
  }
  return {static_cast<int>(drawnW), static_cast<int>(drawnH)};
}

TFrame::TFrame(int fontPx, QWidget* parent) : QWidget(parent) {
  setFont(KubyrkaFont(fontPx, false));
  FBandHeight = WindowsLineHeight(font());
  // Opaque, so that a frame covers what lies beneath it (an interlude covers its screen).
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

QRect TFrame::InnerRect() const {
  const int top = FBandHeight + 2;
  return {2, top, width() - 4, height() - top - 2};
}

void TFrame::paintEvent(QPaintEvent*) {
  // Etched: a shadow rectangle with a highlight rectangle one pixel right of and below it, so
  // the border reads as a groove.
  QPainter painter(this);
  const QRect border(0, FBandHeight / 2, width(), height() - FBandHeight / 2);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(border.adjusted(0, 0, -2, -2));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(border.adjusted(1, 1, -1, -1));
}

TLabel::TLabel(const QFont& font, TTextColour colour, unsigned flags, QWidget* parent)
    : QLabel(parent), FFlags(flags) {
  setFont(font);
  setTextFormat(Qt::PlainText);
  if (colour != TTextColour::WindowText) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, TextColour(colour));
    setPalette(colours);
  }
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

void TLabel::setText(const QString& text) {
  QLabel::setText(text);
  if (AutoSize()) resize(TextSize());
  update();
}

QSize TLabel::TextSize() const {
  return {QFontMetrics(font()).horizontalAdvance(text()), WindowsLineHeight(font())};
}

void TLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::WindowText));
  const QFontMetrics metrics(font());
  const int ascent = WindowsAscent(font());
  const bool centred = (FFlags & FillsFrame) != 0;
  // A centred line that is wider than the label starts left of it, so both ends are cut.
  const auto drawLine = [&](const QString& line, int top) {
    const int left = centred ? (width() - metrics.horizontalAdvance(line)) / 2 : 0;
    DrawTextLine(painter, QPoint(left, top + ascent), line);
  };
  if ((FFlags & WordWrap) == 0) {
    drawLine(text(), 0);
    return;
  }
  // The layout only finds the breaks; each line is then drawn like a single line, one Windows
  // line height below the last, so the first line sits exactly where an unwrapped one would.
  const QString all = text();
  QTextLayout layout(all, font());
  QTextOption option;
  // A single word wider than the frame breaks inside the word, so its start still shows.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const int lineHeight = WindowsLineHeight(font());
  layout.beginLayout();
  for (int top = 0; top < height(); top += lineHeight) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width());
    drawLine(all.mid(line.textStart(), line.textLength()).trimmed(), top);
  }
  layout.endLayout();
}

TButton::TButton(const QString& caption, const QFont& font, QWidget* parent)
    : QPushButton(caption, parent) {
  setFont(font);
  // Enter in a text box must press nothing, so no button may be the default one.
  setAutoDefault(false);
  setDefault(false);
}

void TButton::paintEvent(QPaintEvent*) {
  // The style draws the button without its caption; the caption follows, overstruck where the
  // bold face needs it.
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
    area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                   style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
  }
  const int left = area.left() + (area.width() - QFontMetrics(font()).horizontalAdvance(caption)) / 2;
  const int top = area.top() + (area.height() - WindowsLineHeight(font())) / 2;
  const bool enabled = (option.state & QStyle::State_Enabled) != 0;
  painter.setPen(option.palette.color(enabled ? QPalette::Active : QPalette::Disabled,
                                      QPalette::ButtonText));
  DrawTextLine(painter, QPoint(left, top + WindowsAscent(font())), caption);
}

void TButton::keyPressEvent(QKeyEvent* event) {
  // QPushButton leaves Enter to a default button; here Enter presses the focused button, as
  // Space does.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

TEdit::TEdit(const QFont& font, QWidget* parent) : QLineEdit(parent) {
  setFont(font);
  setMaxLength(std::numeric_limits<int>::max());  // the text is cut only where it is stored
  QPalette colours = palette();
  colours.setColor(QPalette::Text, WindowTextColour());
  colours.setColor(QPalette::Base, WindowColour());
  setPalette(colours);
}

void TEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!OverstrikesBold(font()) || text().isEmpty() || echoMode() != QLineEdit::Normal) return;
  // The text is drawn once more, one pixel to the right. Its origin is found from the cursor:
  // QLineEdit reports the cursor 5 px left of its x position, on the top of the text line.
  const QRect cursor = cursorRect();
  const QFontMetricsF metrics(font());
  const int left = cursor.x() + 5 - qRound(metrics.horizontalAdvance(text().left(cursorPosition())));
  const QPoint baseline(left + 1, cursor.y() + QFontMetrics(font()).ascent());
  QStyleOptionFrame frame;
  initStyleOption(&frame);
  QPainter painter(this);
  painter.setClipRect(style()->subElementRect(QStyle::SE_LineEditContents, &frame, this));
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(baseline, text());
  if (hasSelectedText()) {
    const int from = selectionStart(), to = selectionEnd();
    const int x0 = left + qRound(metrics.horizontalAdvance(text().left(from)));
    const int x1 = left + qRound(metrics.horizontalAdvance(text().left(to)));
    painter.setClipRect(QRect(x0, 0, x1 - x0 + 1, height()), Qt::IntersectClip);
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(baseline, text());
  }
}

TImage::TImage(const QImage& picture, TPictureMode mode, QWidget* parent)
    : QWidget(parent), FStoredSize(picture.size()), FPicture(picture), FMode(mode) {
  setFocusPolicy(Qt::NoFocus);
}

TImage::TImage(const QString& pictureName, TPictureMode mode, QWidget* parent)
    : QWidget(parent), FPictureName(pictureName), FStoredSize(PictureSize(pictureName)),
      FMode(mode) {
  setFocusPolicy(Qt::NoFocus);
}

const QImage& TImage::Picture() const {
  if (FPictureName.isEmpty()) return FPicture;
  const qreal ratio = devicePixelRatioF();
  const QSize drawn = DrawnSize();
  const QSize needed(int(std::ceil(drawn.width() * ratio)), int(std::ceil(drawn.height() * ratio)));
  // A decode too small for this screen (the window moved to a denser one) is done again.
  if (FPicture.isNull() || FPicture.width() < std::min(needed.width(), FStoredSize.width()) ||
      FPicture.height() < std::min(needed.height(), FStoredSize.height())) {
    FPicture = LoadPicture(FPictureName, needed);
  }
  return FPicture;
}

void TImage::paintEvent(QPaintEvent*) {
  if (Picture().isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(QPoint(0, 0), DrawnSize()), FPicture);
}

TMemo::TMemo(const QString& text, const QFont& font, QWidget* parent) : QPlainTextEdit(parent) {
  setFont(font);
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setUndoRedoEnabled(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WordWrap);
  QPalette colours = palette();
  colours.setColor(QPalette::Text, WindowTextColour());
  colours.setColor(QPalette::Base, WindowColour());
  setPalette(colours);
  setPlainText(text);
}
