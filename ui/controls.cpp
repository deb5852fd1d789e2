// controls.cpp: painting and behaviour of the dialogue's frames, labels, buttons, text boxes,
// pictures and text view.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"

#include <QFontMetrics>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QPainterPath>
#include <QLinearGradient>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/fonts.h"
#include "ui/jpeg_picture.h"
#include "ui/palette.h"
#include "ui/press_guard.h"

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

namespace {

// The whole device pixels that lie inside `logical`, a rectangle in the painter's coordinates.
// At a fractional scale a widget's edges fall inside device pixels; these are the pixels that
// belong to it alone.
QRect DevicePixelsInside(const QPainter& painter, const QRectF& logical) {
  constexpr qreal slack = 1e-6;  // 2.0000001 is 2, not 3
  const QRectF device = painter.deviceTransform().mapRect(logical);
  const int left = int(std::ceil(device.left() - slack));
  const int top = int(std::ceil(device.top() - slack));
  const int right = int(std::floor(device.right() + slack));
  const int bottom = int(std::floor(device.bottom() + slack));
  return {QPoint(left, top), QPoint(right - 1, bottom - 1)};
}

// Makes the painter draw in device pixels, one unit a pixel, until it is restored.
void PaintInDevicePixels(QPainter& painter) {
  painter.setWorldTransform(painter.deviceTransform().inverted() * painter.worldTransform());
}

// Menus are windows of their own and take the application's palette, which a desktop theme may
// have made dark; the text boxes' menus get the program's.
void PopUpPinnedMenu(QMenu* menu, const QPoint& at) {
  if (!menu) return;
  PinPalette(menu);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(at);
}

}  // namespace

int EtchedLineWidth(qreal devicePixelRatio) {
  // Both lines of the groove must fit in the 2 px between a frame's edge and its inner area,
  // whatever the scale: never more than one logical pixel, never less than one device pixel.
  return std::max(1, int(std::floor(devicePixelRatio + 1e-6)));
}

QSize DevicePixels(QSize drawn, qreal ratio) {
  return {int(std::ceil(drawn.width() * ratio - 1e-6)),
          int(std::ceil(drawn.height() * ratio - 1e-6))};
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
  // Etched: a shadow rectangle with a highlight rectangle one line right of and below it, so the
  // border reads as a groove. Both are laid on whole device pixels inside the frame, every line
  // the same width, so that no scale loses or thins a line.
  QPainter painter(this);
  const int top = FBandHeight / 2;
  const QRect box = DevicePixelsInside(painter, QRectF(0, top, width(), height() - top));
  const int line = EtchedLineWidth(painter.deviceTransform().m11());
  PaintInDevicePixels(painter);
  const auto outline = [&](const QRect& rect, const QColor& colour) {
    painter.fillRect(rect.left(), rect.top(), rect.width(), line, colour);
    painter.fillRect(rect.left(), rect.bottom() - line + 1, rect.width(), line, colour);
    painter.fillRect(rect.left(), rect.top(), line, rect.height(), colour);
    painter.fillRect(rect.right() - line + 1, rect.top(), line, rect.height(), colour);
  };
  outline(box.adjusted(0, 0, -line, -line), palette().color(QPalette::Dark));
  outline(box.adjusted(line, line, 0, 0), palette().color(QPalette::Light));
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
  // A label that fills a frame lies on the frame's own face; a background of its own would cover
  // the frame's border wherever its edge falls inside a device pixel.
  setAutoFillBackground((flags & FillsFrame) == 0);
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
  if (centred) {
    // A too-long text is cut at the area's edges, short of the frame's border.
    const QTransform logical = painter.worldTransform();
    const QRect inside = DevicePixelsInside(painter, rect());
    PaintInDevicePixels(painter);
    painter.setClipRect(inside);
    painter.setWorldTransform(logical);
  }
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

TButtonState TButton::State() const {
  TButtonState state;
  state.Enabled = isEnabled();
  state.Down = isDown();
  state.Hovered = underMouse();
  // The window's focus widget, not QWidget::hasFocus: the mark must show from the first frame,
  // which the window manager may paint before it activates the window.
  state.Focused = window()->focusWidget() == this;
  return state;
}

TButtonLook ButtonLook(TButtonState state) {
  TButtonLook look;
  look.Border = QColor(0xA0, 0xA0, 0xA0);
  look.FaceTop = QColor(0xFA, 0xFA, 0xFA);
  look.FaceBottom = QColor(0xE4, 0xE4, 0xE4);
  if (!state.Enabled) return look;
  if (state.Down) {
    // Sunken: darker, the light at the bottom, the caption one pixel down and right.
    look.Border = QColor(0x50, 0x50, 0x50);
    look.FaceTop = QColor(0xC8, 0xC8, 0xC8);
    look.FaceBottom = QColor(0xD8, 0xD8, 0xD8);
    look.CaptionShift = 1;
  } else if (state.Hovered) {
    // Warm and bright, with a dark border: plainly not the grey of a button at rest.
    look.Border = QColor(0x40, 0x40, 0x40);
    look.FaceTop = QColor(0xFF, 0xF8, 0xD0);
    look.FaceBottom = QColor(0xFF, 0xE8, 0x90);
  }
  look.Ring = state.Focused;
  return look;
}

void TButton::paintEvent(QPaintEvent*) {
  // Drawn here rather than by the style, whose hover, pressed and focus looks are too faint for
  // a child to follow and whose focus mark waits for a first Tab. Everything lies on whole
  // device pixels inside the button's rectangle, so no state moves or grows anything.
  const TButtonState state = State();
  const TButtonLook look = ButtonLook(state);
  QPainter painter(this);
  const qreal scale = painter.deviceTransform().m11();
  const QTransform logical = painter.worldTransform();
  const QRectF box = DevicePixelsInside(painter, rect());
  PaintInDevicePixels(painter);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const auto rounded = [&](qreal inset, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius, radius);
    return path;
  };
  const qreal border = EtchedLineWidth(scale);
  const qreal radius = 3 * scale;
  painter.fillPath(rounded(0, radius), look.Border);
  QLinearGradient face(box.topLeft(), box.bottomLeft());
  face.setColorAt(0, look.FaceTop);
  face.setColorAt(1, look.FaceBottom);
  painter.fillPath(rounded(border, radius - border), face);
  if (look.Ring) {
    // Two pixels wide, one pixel in from the border, in the caption's colour.
    const qreal gap = std::max<qreal>(1, std::round(scale));
    const qreal width = std::max<qreal>(2, std::round(2 * scale));
    const qreal outer = 2.5 * scale;
    QPainterPath ring = rounded(border + gap, outer);
    ring.addPath(rounded(border + gap + width, std::max(outer - width, 0.5 * scale)));
    ring.setFillRule(Qt::OddEvenFill);
    painter.fillPath(ring, palette().color(QPalette::Active, QPalette::ButtonText));
  }
  painter.setWorldTransform(logical);
  painter.setRenderHint(QPainter::Antialiasing, false);

  // The caption stands where the style would put it, overstruck where the bold face needs it.
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this)
                         .translated(look.CaptionShift, look.CaptionShift);
  const QString caption = text();
  const int left = area.left() + (area.width() - QFontMetrics(font()).horizontalAdvance(caption)) / 2;
  const int top = area.top() + (area.height() - WindowsLineHeight(font())) / 2;
  painter.setPen(palette().color(state.Enabled ? QPalette::Active : QPalette::Disabled,
                                 QPalette::ButtonText));
  DrawTextLine(painter, QPoint(left, top + WindowsAscent(font())), caption);
}

void TButton::enterEvent(QEnterEvent* event) {
  QPushButton::enterEvent(event);
  update();
}

void TButton::leaveEvent(QEvent* event) {
  QPushButton::leaveEvent(event);
  update();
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

void TButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && TPressGuard::Ignores(this, *event)) {
    event->accept();
    return;
  }
  QPushButton::mousePressEvent(event);
}

void TButton::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && TPressGuard::Ignores(this, *event)) {
    event->accept();
    return;
  }
  QPushButton::mouseDoubleClickEvent(event);
}

TEdit::TEdit(const QFont& font, QWidget* parent) : QLineEdit(parent) {
  setFont(font);
  setMaxLength(std::numeric_limits<int>::max());  // the text is cut only where it is stored
  PinPalette(this);
  if (!OverstrikesBold(font)) return;
  // The bold file puts each letter at the left of a cell widened for a bold one: a word typed
  // into the box would open a gap after «ы». Its letters are drawn as a label's are instead.
  FOwnLetters = true;
  QPalette colours = palette();
  FText = colours.color(QPalette::Active, QPalette::Text);
  FDisabledText = colours.color(QPalette::Disabled, QPalette::Text);
  FHighlightedText = colours.color(QPalette::Active, QPalette::HighlightedText);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    colours.setColor(group, QPalette::Text, Qt::transparent);
    colours.setColor(group, QPalette::HighlightedText, Qt::transparent);
  }
  setPalette(colours);
  FBlink = new QTimer(this);
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  FBlink->setInterval(flash > 0 ? flash / 2 : 500);
  connect(FBlink, &QTimer::timeout, this, [this] {
    FCursorShown = !FCursorShown;
    update();
  });
  connect(this, &QLineEdit::cursorPositionChanged, this, &TEdit::RestartBlink);
  connect(this, &QLineEdit::textChanged, this, &TEdit::RestartBlink);
}

void TEdit::RestartBlink() {
  if (!FBlink) return;
  FCursorShown = hasFocus();
  if (hasFocus() && QGuiApplication::styleHints()->cursorFlashTime() > 0) {
    FBlink->start();
  } else {
    FBlink->stop();
  }
  update();
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
  PopUpPinnedMenu(createStandardContextMenu(), event->globalPos());
}

void TEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  DrawLetters();
  // The style's focus mark is a thin navy line; the text box with the focus wears a ring as
  // heavy as a focused button's, in the text's colour, over its border.
  if (window()->focusWidget() != this) return;
  QPainter painter(this);
  const qreal scale = painter.deviceTransform().m11();
  const QRect box = DevicePixelsInside(painter, rect());
  PaintInDevicePixels(painter);
  const int width = std::max(2, int(std::lround(2 * scale)));
  QPainterPath ring;
  ring.addRect(box);
  ring.addRect(box.adjusted(width, width, -width, -width));
  ring.setFillRule(Qt::OddEvenFill);
  painter.fillPath(ring, FOwnLetters ? FText : palette().color(QPalette::Active, QPalette::Text));
}

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  RestartBlink();
  update();
}

void TEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  RestartBlink();
  update();
}

void TEdit::DrawLetters() {
  if (!FOwnLetters) return;
  // The text's origin is found from the cursor: QLineEdit reports the cursor 5 px left of its x
  // position, on the top of the text line.
  const QRect cursor = cursorRect();
  const QFontMetricsF metrics(font());
  const int left = cursor.x() + 5 - qRound(metrics.horizontalAdvance(text().left(cursorPosition())));
  const QPoint baseline(left, cursor.y() + QFontMetrics(font()).ascent());
  QStyleOptionFrame frame;
  initStyleOption(&frame);
  QPainter painter(this);
  painter.setFont(font());
  painter.setClipRect(style()->subElementRect(QStyle::SE_LineEditContents, &frame, this));
  if (echoMode() == QLineEdit::Normal && !text().isEmpty()) {
    painter.setPen(isEnabled() ? FText : FDisabledText);
    DrawEmboldened(painter, baseline, text(), false);
    if (hasSelectedText()) {
      const int from = selectionStart(), to = selectionEnd();
      const int x0 = left + qRound(metrics.horizontalAdvance(text().left(from)));
      const int x1 = left + qRound(metrics.horizontalAdvance(text().left(to)));
      painter.save();
      painter.setClipRect(QRect(x0, 0, x1 - x0 + 1, height()), Qt::IntersectClip);
      painter.setPen(FHighlightedText);
      DrawEmboldened(painter, baseline, text(), false);
      painter.restore();
    }
  }
  if (FCursorShown && hasFocus() && !isReadOnly()) {
    // One pixel wide from the top of the line to its bottom, as the line edit's own.
    const int x = cursor.x() + 5;
    const int height = QFontMetrics(font()).height();
    painter.fillRect(QRect(x, cursor.y(), 1, height), FText);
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

const QImage& TImage::Picture(qreal ratio) const {
  if (FPictureName.isEmpty()) return FPicture;
  const QSize needed = DevicePixels(DrawnSize(), ratio);
  // Decoded anew when the drawn size in device pixels changes (the window moved to a screen of
  // another density); LoadPicture keeps every decode, so going back costs nothing.
  if (FPicture.isNull() || needed != FDecodedFor) {
    FPicture = LoadPicture(FPictureName, needed);
    FDecodedFor = needed;
  }
  return FPicture;
}

void TImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The painter's scale, not the widget's: a grab or a print may draw at another density.
  if (Picture(std::abs(painter.deviceTransform().m11())).isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(QPoint(0, 0), DrawnSize()), FPicture);
}

namespace {

// The application's style for a scroll bar, with a thumb that stands out: Fusion draws it a
// shade lighter than its groove, nearly white on light grey, which a child can hardly find.
class TScrollBarStyle : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control != CC_ScrollBar) return;
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar || bar->minimum == bar->maximum) return;
    const QRect slider = subControlRect(control, option, SC_ScrollBarSlider, widget);
    if (slider.isEmpty()) return;
    const bool active = (bar->activeSubControls & SC_ScrollBarSlider) &&
                        (bar->state & (State_MouseOver | State_Sunken));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(active ? QColor(0x50, 0x50, 0x50) : QColor(0x80, 0x80, 0x80));
    painter->drawRoundedRect(QRectF(slider).adjusted(2, 1, -2, -1), 3, 3);
    painter->restore();
  }
};

}  // namespace

TMemo::TMemo(const QString& text, const QFont& font, QWidget* parent) : QPlainTextEdit(parent) {
  setFont(font);
  setReadOnly(true);
  // Selectable by the pointer only: selecting by keyboard would show a blinking text cursor in a
  // text nobody can change, and arrow keys would move that cursor instead of the text. Without
  // it the keys scroll the view (arrows, Page Up and Down, Home, End, Space).
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setUndoRedoEnabled(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WordWrap);
  PinPalette(this);
  auto* barStyle = new TScrollBarStyle(QApplication::style()->name());
  barStyle->setParent(this);
  verticalScrollBar()->setStyle(barStyle);
  setPlainText(text);
}

void TMemo::contextMenuEvent(QContextMenuEvent* event) {
  PopUpPinnedMenu(createStandardContextMenu(event->pos()), event->globalPos());
}
