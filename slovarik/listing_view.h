// listing_view.h: the Словарик's tree view: every row whole, however deep, with a horizontal
// scroll bar, the row in view when it is chosen, and a tooltip where a row runs out of sight.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTreeWidget>

class TListingView final : public QTreeWidget {
public:
  explicit TListingView(QWidget* parent = nullptr);

  // Makes the one column as wide as its widest row, indentation included; call after the rows
  // are in. The view never elides a row: what does not fit scrolls sideways.
  void FitColumnToRows();
  // The whole text of the row at `point` of the viewport when part of it is out of sight (cut at
  // the viewport's edge), else empty: what the tooltip shows.
  QString CutRowText(const QPoint& point) const;

  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
  bool viewportEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  int TextWidth(const QModelIndex& index) const;
  void SetColumnWidth();

  int FRowsWidth = 0;
};
