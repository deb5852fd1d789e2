// controls.h: the dialogue's thin control layer: frames, labels, buttons, text boxes, pictures
// and the read-only text view, each built from one element row.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include "ui/element_table.h"

// The size a picture of `stored` pixels takes in a rectangle of `rect` pixels, drawn from the
// rectangle's top-left corner. Where proportions are kept, a picture wider than high is fitted to
// the rectangle's width first and any other to its height, then shrunk to the other side if it
// still sticks out; sizes are cut to whole pixels. None draws the picture at its stored size.
// An empty stored size gives an empty size.
QSize DrawnSize(TPictureMode mode, QSize stored, QSize rect);
// The device pixels a picture drawn `drawn` large covers at `ratio` device pixels per pixel,
// rounded up: the size it is decoded for.
QSize DevicePixels(QSize drawn, qreal ratio);

// The width in device pixels of each line of a frame's etched border at `devicePixelRatio`.
int EtchedLineWidth(qreal devicePixelRatio);

// A panel with an etched border and no title. The top border runs through the middle of a band
// one line of the frame's font high; the inner area starts below that band, 2 px in from the
// other edges.
class TFrame : public QWidget {
  Q_OBJECT
public:
  TFrame(int fontPx, QWidget* parent);
  // The area a child that fills the frame occupies, in the frame's coordinates.
  QRect InnerRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int FBandHeight;  // one line of the frame's font, Windows metrics
};

// One line of text on its container's background, drawn with the Windows line metrics of its
// font: the baseline lies WindowsAscent below the top. An auto-size label (neither FillsFrame
// nor WordWrap) keeps its left, top corner and takes the width of its text and one Windows line
// height; a FillsFrame label keeps its size and centres its text at its top, cutting a too-long
// text at both edges; a WordWrap label breaks its text at word boundaries, one Windows line per
// line. Change the text through TLabel::setText, which sizes an auto-size label anew (calling
// QLabel::setText through a QLabel pointer does not).
class TLabel : public QLabel {
  Q_OBJECT
public:
  TLabel(const QFont& font, TTextColour colour, unsigned flags, QWidget* parent);
  void setText(const QString& text);
  bool AutoSize() const { return (FFlags & (FillsFrame | WordWrap)) == 0; }
  QSize TextSize() const;  // the size an auto-size label takes for its current text

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  unsigned FFlags;
};

// What a button shows of itself: enabled, held down (by the pointer or Space), under the
// pointer, and whether it has the window's keyboard focus.
struct TButtonState {
  bool Enabled = true;
  bool Down = false;
  bool Hovered = false;
  bool Focused = false;
};
// How a button in `state` is drawn: the border, the face's gradient from top to bottom, the
// caption's shift in pixels, and whether the focus ring shows. Under the pointer the face is
// lighter and the border darker; held down, both are darker and the caption moves; the ring,
// two pixels wide in the caption's colour just inside the border, marks the focused button in
// every state but disabled.
struct TButtonLook {
  QColor Border;
  QColor FaceTop;
  QColor FaceBottom;
  int CaptionShift = 0;
  bool Ring = false;
};
TButtonLook ButtonLook(TButtonState state);

// A push button, never default or auto-default. Enter, Return and Space press it when it has
// the keyboard focus. The second press of a double click that began on another button does
// nothing (TPressGuard). Its looks (ButtonLook) are drawn inside its rectangle on whole device
// pixels, in the fixed palette whatever the style.
class TButton : public QPushButton {
  Q_OBJECT
public:
  TButton(const QString& caption, const QFont& font, QWidget* parent);
  TButtonState State() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A single-line text box with no length limit of its own, window-text on the window colour.
//
// Where bold needs emboldening (OverstrikesBold) the box draws its letters itself, as a label
// does (DrawEmboldened): the line edit lays the text out and draws its frame and selection, with
// its own letters and cursor made invisible, and the box draws the letters over that layout and
// a cursor that blinks at the desktop's rate.
class TEdit : public QLineEdit {
  Q_OBJECT
public:
  TEdit(const QFont& font, QWidget* parent);

protected:
  // Draws the letters where bold needs it, and rings the box while it has the focus.
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  void DrawLetters();
  void RestartBlink();

  bool FOwnLetters = false;
  QColor FText, FDisabledText, FHighlightedText;
  QTimer* FBlink = nullptr;
  bool FCursorShown = false;
};

// A JPEG picture drawn from the widget's top-left corner in a picture mode. It paints from a
// decode at least as large as the drawn size in device pixels (from the smallest of the
// picture's variants that covers it, see LoadPicture) straight into the target rectangle, so an
// enlarged picture or a high-density screen gets the source's detail, never an enlarged
// low-density copy. The drawn size in logical pixels comes from the stored size alone. A null
// picture draws nothing.
class TImage : public QWidget {
  Q_OBJECT
public:
  TImage(const QImage& picture, TPictureMode mode, QWidget* parent);
  // An embedded picture (see LoadPicture), decoded when it is first painted, and only as large
  // as it is drawn: most screens are never seen in a short game, and decoding every picture at
  // full size would double the start-up time and the memory the window takes.
  TImage(const QString& pictureName, TPictureMode mode, QWidget* parent);
  // The picture as this widget draws it at its current device pixel ratio, or at `ratio`.
  const QImage& Picture() const { return Picture(devicePixelRatioF()); }
  const QImage& Picture(qreal ratio) const;
  TPictureMode Mode() const { return FMode; }
  // The picture's own pixel size, which the picture mode scales from.
  QSize StoredSize() const { return FStoredSize; }
  QSize DrawnSize() const { return ::DrawnSize(FMode, FStoredSize, size()); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString FPictureName;  // empty for a picture handed over already decoded
  QSize FStoredSize;
  mutable QImage FPicture;
  mutable QSize FDecodedFor;  // the device size FPicture was decoded for
  TPictureMode FMode;
};

// A read-only multi-line text view: selectable with the pointer, scrolled by keys and the wheel,
// not editable, with no text cursor; a vertical scroll bar always and no horizontal one, wrapping
// at word boundaries; window text on the window colour.
class TMemo : public QPlainTextEdit {
  Q_OBJECT
public:
  TMemo(const QString& text, const QFont& font, QWidget* parent);

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
};
