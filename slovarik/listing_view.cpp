// listing_view.cpp: the Словарик's tree view, which keeps every row whole.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "slovarik/listing_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "ui/emboldened_text.h"

namespace {

// The rows use the view's font, bold or italic. A row's width is the sum of its characters'
// advances, kept for the letters of Russian and Latin texts, rounded up: a little more than the
// shaped text takes, at a tenth of the cost of shaping three thousand rows.
class TRowMetrics {
public:
  explicit TRowMetrics(const QFont& base) : FBase(base) {}
  int Width(const QTreeWidgetItem& item) {
    const QVariant set = item.data(0, Qt::FontRole);
    const QFont font = set.isValid() ? set.value<QFont>() : FBase;
    TFace& face = FFaces[(font.bold() ? 1 : 0) + (font.italic() ? 2 : 0)];
    if (!face.Metrics) {
      face.Metrics.emplace(font);
      face.Advances.fill(-1);
    }
    qreal width = 0;
    for (const QChar c : item.text(0)) {
      if (c.unicode() >= face.Advances.size()) {
        width += face.Metrics->horizontalAdvance(c);
        continue;
      }
      qreal& advance = face.Advances[c.unicode()];
      if (advance < 0) advance = face.Metrics->horizontalAdvance(c);
      width += advance;
    }
    return int(std::ceil(width)) + 1;
  }

private:
  struct TFace {
    std::optional<QFontMetricsF> Metrics;
    std::array<qreal, 0x500> Advances;  // up to the end of the Cyrillic block; -1 not asked yet
  };
  QFont FBase;
  std::array<TFace, 4> FFaces;
};

// The delegate's text margins on both sides, and a little room for the focus frame.
int TextMargins(const QStyle& style, const QWidget* widget) {
  return 2 * (style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1) + 4;
}

// How far a bold row's letters grow to the right, in pixels: less than the game's, and not
// upwards, as at the size of a list's text a whole pixel each way fills the letters' counters
// («е» comes out as «ө»).
constexpr double RowGrowth = 0.7;

// Draws a bold row itself where the bold face comes out thin (under Wine, Tahoma Bold: regular
// letters on a bold face's advances, which stand apart), as the game draws its bold text; every
// other row as Qt draws it.
class TRowDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QWidget* view = item.widget;
    if (!OverstrikesBold(item.font)) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    const QStyle* style = view ? view->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
    const QString text = item.text;
    // The background, selection and focus as for any row; then the text.
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);
    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (item.state & QStyle::State_Active)  ? QPalette::Active
                                                                              : QPalette::Inactive;
    const QPalette::ColorRole role =
        (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    const QFontMetricsF metrics(item.font);
    const qreal margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const qreal top = textRect.top() + (textRect.height() - metrics.height()) / 2;
    painter->save();
    painter->setClipRect(textRect);
    painter->setFont(item.font);
    painter->setPen(item.palette.color(group, role));
    DrawEmboldened(*painter, QPointF(textRect.left() + margin, top + metrics.ascent()), text,
                   false, RowGrowth, false);
    painter->restore();
  }
};

}  // namespace

TListingView::TListingView(QWidget* parent) : QTreeWidget(parent) {
  setItemDelegate(new TRowDelegate(this));
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::Fixed);
}

void TListingView::FitColumnToRows() {
  // Measured here rather than by the header's resize-to-contents, which looks only at the rows
  // near the viewport and so misses a deep branch further down.
  TRowMetrics metrics(font());
  const int margins = TextMargins(*style(), this);
  const int step = indentation();
  const int first = rootIsDecorated() ? step : 0;
  int widest = 0;
  std::vector<std::pair<const QTreeWidgetItem*, int>> todo;
  for (int i = topLevelItemCount() - 1; i >= 0; --i) todo.emplace_back(topLevelItem(i), first);
  while (!todo.empty()) {
    const auto [item, indent] = todo.back();
    todo.pop_back();
    widest = std::max(widest, indent + metrics.Width(*item));
    for (int i = item->childCount() - 1; i >= 0; --i) todo.emplace_back(item->child(i), indent + step);
  }
  FRowsWidth = widest + margins;
  SetColumnWidth();
}

void TListingView::SetColumnWidth() {
  // As wide as the rows need and at least as the viewport, so a selection spans the view.
  header()->resizeSection(0, std::max(FRowsWidth, viewport()->width()));
}

void TListingView::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  SetColumnWidth();
}

int TListingView::TextWidth(const QModelIndex& index) const {
  const QVariant set = index.data(Qt::FontRole);
  const QFontMetrics metrics(set.isValid() ? set.value<QFont>() : font());
  return metrics.horizontalAdvance(index.data().toString()) + TextMargins(*style(), this);
}

QString TListingView::CutRowText(const QPoint& point) const {
  const QModelIndex index = indexAt(point);
  if (!index.isValid()) return {};
  const QRect rect = visualRect(index);
  const bool cut = rect.left() < 0 || rect.left() + TextWidth(index) > viewport()->width();
  return cut ? index.data().toString() : QString();
}

void TListingView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTreeWidget::scrollTo(index, hint);
  // The tree scrolls sideways by whole columns, and there is one: bring the row's own start into
  // view, with one level of the branch lines before it, and as much of its text as fits.
  if (!index.isValid()) return;
  const QRect rect = visualRect(index);
  const int room = viewport()->width();
  const int start = rect.left() - indentation();
  const int end = rect.left() + TextWidth(index);
  QScrollBar* bar = horizontalScrollBar();
  if (start < 0) {
    bar->setValue(bar->value() + start);
  } else if (end > room) {
    bar->setValue(bar->value() + std::min(end - room, start));
  }
}

bool TListingView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = CutRowText(help->pos());
    if (text.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), text, viewport(), visualRect(indexAt(help->pos())));
    }
    return true;
  }
  return QTreeWidget::viewportEvent(event);
}

// A row of a deep branch would ask the style for a branch mark on every level above it, which
// costs a long chain of questions its frame; only the row's own level carries a mark (the expand
// arrow), so only that one is drawn.
void TListingView::drawBranches(QPainter* painter, const QRect& rect,
                                const QModelIndex& index) const {
  QStyleOption option;
  option.initFrom(this);
  const int width = indentation();
  option.rect = QRect(rect.right() - width + 1, rect.top(), width, rect.height());
  option.state = QStyle::State_Item;
  if (model()->hasChildren(index)) option.state |= QStyle::State_Children;
  if (isExpanded(index)) option.state |= QStyle::State_Open;
  if (index.sibling(index.row() + 1, 0).isValid()) option.state |= QStyle::State_Sibling;
  style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, painter, this);
}
