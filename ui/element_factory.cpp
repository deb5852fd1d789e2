// element_factory.cpp: builds frames, labels, buttons, text boxes, pictures and text views from
// element rows, with their tab order and stacking.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/element_factory.h"

#include <QVariant>

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/jpeg_picture.h"

namespace {

// Where a built widget keeps the address of its row (the rows are constant and live as long as
// the program).
const char* const RowProperty = "kubyrkaElementRow";

// A null pointer gives a null QString, so optional row texts can be passed without a check.
QString Utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

QRect RowRect(const TElementRow& row) { return {row.Left, row.Top, row.Width, row.Height}; }

// The row's Left and Top count only for a label that does not fill a frame; Width and Height are
// not read for either sort.
QWidget* CreateLabel(QWidget* container, const TElementRow& row) {
  auto* label = new TLabel(KubyrkaFont(row.FontPx, row.Bold), row.Colour, row.Flags, container);
  if (row.Flags & FillsFrame) {
    auto* frame = qobject_cast<TFrame*>(container);
    if (!frame) qFatal("%s fills a frame but lies outside one", row.Name);
    // InnerRect() is read once, here, so the frame must already have its final size: CreateElement
    // sets it before BuildElements adds the children.
    label->setGeometry(frame->InnerRect());
  } else {
    label->move(row.Left, row.Top);
  }
  // The call goes through a TLabel pointer, because only TLabel::setText sizes an auto-size label
  // to its text.
  label->setText(Utf8(row.Text));
  return label;
}

QWidget* CreateElement(QWidget* container, const TElementRow& row) {
  switch (row.Kind) {
    case TElementKind::Frame: {
      auto* frame = new TFrame(row.FontPx, container);
      frame->setGeometry(RowRect(row));
      return frame;
    }
    case TElementKind::Label: return CreateLabel(container, row);
    case TElementKind::Button: {
      auto* button = new TButton(Utf8(row.Text), KubyrkaFont(row.FontPx, row.Bold), container);
      button->setGeometry(RowRect(row));
      return button;
    }
    case TElementKind::Edit: {
      auto* edit = new TEdit(KubyrkaFont(row.FontPx, row.Bold), container);
      edit->setGeometry(RowRect(row));
      return edit;
    }
    case TElementKind::Image: {
      auto* image = row.Picture ? new TImage(Utf8(row.Picture), row.Mode, container)
                                : new TImage(QImage(), row.Mode, container);
      image->setGeometry(RowRect(row));
      return image;
    }
    case TElementKind::Memo: {
      auto* memo = new TMemo(Utf8(row.Text), KubyrkaFont(row.FontPx, row.Bold), container);
      memo->setGeometry(RowRect(row));
      return memo;
    }
  }
  // Every enumerator returns above, so BuildElements uses the result without a null test.
  return nullptr;
}

bool CanTakeFocus(TElementKind kind) {
  return kind == TElementKind::Button || kind == TElementKind::Edit || kind == TElementKind::Memo;
}

bool DrawnOnSurface(TElementKind kind) {
  return kind == TElementKind::Label || kind == TElementKind::Image;
}

// The widget-side counterpart of DrawnOnSurface: a kind added to one must be added to the other,
// or the stacking goes wrong.
bool IsSurfaceWidget(const QObject* child) {
  return qobject_cast<const TLabel*>(child) || qobject_cast<const TImage*>(child);
}

// Labels and pictures belong to the container's own surface: beneath every frame, button, text
// box and text view of the container, in their own order of creation among themselves.
void PutOnSurface(QWidget* container, const std::vector<QWidget*>& surface) {
  const QObjectList& children = container->children();  // bottom to top
  const auto lowestSolid = std::find_if(children.begin(), children.end(), [](const QObject* child) {
    return child->isWidgetType() && !IsSurfaceWidget(child);
  });
  if (lowestSolid == children.end()) return;
  // The pointer is taken out before the loop because stackUnder reorders the children() list that
  // the iterator walks.
  auto* solid = static_cast<QWidget*>(*lowestSolid);
  // Each widget lands directly beneath `solid`, above those moved before it, which keeps creation
  // order: Button, A, B becomes A, Button, B and then A, B, Button.
  for (QWidget* widget : surface) widget->stackUnder(solid);
}

}  // namespace

void BuildElements(QWidget* container, std::span<const TElementRow> rows,
                   TFrameContent content) {
  std::vector<std::pair<int, QWidget*>> focusable;
  std::vector<QWidget*> surface;
  for (const TElementRow& row : rows) {
    QWidget* widget = CreateElement(container, row);
    widget->setObjectName(Utf8(row.Name));
    widget->setProperty(RowProperty, QVariant::fromValue(reinterpret_cast<quintptr>(&row)));
    if (row.AccessibleName) widget->setAccessibleName(Utf8(row.AccessibleName));
    if (CanTakeFocus(row.Kind)) {
      if (row.TabOrder >= 0) {
        focusable.emplace_back(row.TabOrder, widget);
      } else {
        widget->setFocusPolicy(Qt::NoFocus);
      }
    }
    if (DrawnOnSurface(row.Kind)) surface.push_back(widget);
    if (row.Kind == TElementKind::Frame && content == TFrameContent::Now)
      BuildElements(widget, row.Children);
    widget->show();
  }
  std::stable_sort(focusable.begin(), focusable.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < focusable.size(); ++i) {
    QWidget::setTabOrder(focusable[i - 1].second, focusable[i].second);
  }
  PutOnSurface(container, surface);
}

const TElementRow* RowOf(const QObject* widget) {
  if (!widget) return nullptr;
  const QVariant row = widget->property(RowProperty);
  return row.isValid() ? reinterpret_cast<const TElementRow*>(row.value<quintptr>()) : nullptr;
}

void PrefetchPictures(std::span<const TElementRow> rows, double devicePixelRatio) {
  for (const TElementRow& row : rows) {
    if (row.Kind == TElementKind::Image && row.Picture) {
      const QString name = Utf8(row.Picture);
      // The same size calculation as TImage::DrawnSize(), with the row's size standing for the
      // widget's, so the prefetched decode matches what is painted later.
      const QSize drawn = DrawnSize(row.Mode, PictureSize(name), QSize(row.Width, row.Height));
      PrefetchPicture(name, DevicePixels(drawn, devicePixelRatio));
    }
    PrefetchPictures(row.Children, devicePixelRatio);
  }
}
