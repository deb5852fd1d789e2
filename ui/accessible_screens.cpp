// accessible_screens.cpp: the window's frames and pictures as screen readers see them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessible_screens.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

#include <algorithm>

#include "ui/button_light.h"
#include "ui/controls.h"
#include "ui/main_window.h"

namespace {

bool IsFrame(const QObject* object) {
  return qobject_cast<const TFrame*>(object) || qobject_cast<const TForm1*>(object);
}

// Whether `child` is covered whole by a frame that lies above it among its siblings. Frames
// paint their whole face, so nothing beneath one shows through it.
bool Covered(const QWidget* child, const QObjectList& siblings) {
  const auto at = std::find(siblings.begin(), siblings.end(), child);
  for (auto above = at + 1; above < siblings.end(); ++above) {
    const auto* frame = qobject_cast<const TFrame*>(*above);
    if (frame && frame->isVisible() && frame->geometry().contains(child->geometry())) return true;
  }
  return false;
}

// A frame's name: its first line of text in reading order, looked for through its frames; the
// name of its first element when it has no text (the help's view).
QString FirstLine(const QWidget* frame) {
  for (QWidget* child : ReadingOrder(frame)) {
    if (auto* label = qobject_cast<QLabel*>(child)) {
      const QString name =
          label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
      if (!name.trimmed().isEmpty()) return name.trimmed();
    }
    if (IsFrame(child)) {
      const QString inner = FirstLine(child);
      if (!inner.isEmpty()) return inner;
    }
  }
  return {};
}

// A screen, an interlude panel, an inner frame or the window.
class TFrameAccessible : public QAccessibleWidget {
public:
  TFrameAccessible(QWidget* frame, QAccessible::Role role) : QAccessibleWidget(frame, role) {}

  int childCount() const override { return int(Children().size()); }

  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = Children();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    return int(Children().indexOf(qobject_cast<QWidget*>(child->object())));
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (!widget()->isVisible()) state.invisible = true;
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name || !widget()->accessibleName().isEmpty() ||
        role() != QAccessible::Pane) {
      return QAccessibleWidget::text(kind);
    }
    const QString first = FirstLine(widget());
    if (!first.isEmpty()) return first;
    const QList<QWidget*> children = Children();
    return children.isEmpty() ? QString() : children.front()->accessibleName();
  }

private:
  // A hidden frame reports nothing at all.
  QList<QWidget*> Children() const {
    return widget()->isVisible() ? ReadingOrder(widget()) : QList<QWidget*>();
  }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (className == QLatin1String("TForm1"))
    return new TFrameAccessible(widget, QAccessible::Window);
  if (className == QLatin1String("TFrame")) {
    // A frame as large as the window's screens is a screen, the help or an interlude panel;
    // the others are the frames inside a screen.
    const bool whole = widget->size() == QSize(464, 373);
    return new TFrameAccessible(widget, whole ? QAccessible::Pane : QAccessible::Grouping);
  }
  if (className == QLatin1String("TImage"))
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  return nullptr;
}

}  // namespace

QList<QWidget*> ReadingOrder(const QWidget* frame) {
  const QObjectList& siblings = frame->children();
  QList<QWidget*> shown;
  for (QObject* object : siblings) {
    auto* child = qobject_cast<QWidget*>(object);
    if (!child || child->isWindow() || !child->isVisibleTo(frame) || Covered(child, siblings) ||
        qobject_cast<TButtonLight*>(child))
      continue;
    shown.append(child);
  }
  // Top to bottom; an element whose top lies within half the height of the shorter of it and
  // the line's first element stands on that line, and a line reads left to right. The tall
  // pictures beside the texts start lines of their own.
  std::stable_sort(shown.begin(), shown.end(),
                   [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
  QList<QWidget*> ordered;
  for (qsizetype first = 0; first < shown.size();) {
    const QWidget* head = shown.at(first);
    qsizetype end = first + 1;
    while (end < shown.size() &&
           shown.at(end)->y() < head->y() + std::min(head->height(), shown.at(end)->height()) / 2)
      ++end;
    QList<QWidget*> line = shown.mid(first, end - first);
    std::stable_sort(line.begin(), line.end(),
                     [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    ordered.append(line);
    first = end;
  }
  return ordered;
}

void InstallScreenAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}
