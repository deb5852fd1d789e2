// accessible_screens.cpp: the window's frames and pictures as screen readers see them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessible_screens.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "ui/button_light.h"
#include "ui/controls.h"
#include "ui/element_table.h"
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

// The size of the window's screens, of the help and of an interlude panel.
constexpr QSize ScreenSize(464, 373);

// Whether `child` of a screen is an interlude panel over it: a frame as large as the screen.
bool IsPanel(const QWidget* child) {
  return qobject_cast<const TFrame*>(child) && child->size() == ScreenSize;
}

// A line as a screen reader is told it. Screen readers speak some marks by name (Orca, at its
// usual level: "двоеточие", "троеточие", "дефис", "апостроф"), which a child must not hear in
// the middle of a sentence: the pauses they stand for are told with marks that are not read.
QString ForScreenReaders(QString text) {
  static const QRegularExpression Dots(QStringLiteral("\\s*(?:\\.{2,}|…)"));
  text.replace(Dots, QStringLiteral("."));
  static const QRegularExpression Colon(QStringLiteral("\\s*:"));
  text.replace(Colon, QStringLiteral(","));
  static const QRegularExpression Dash(QStringLiteral("\\s+[-–—](?=\\s|$)"));
  text.replace(Dash, QStringLiteral(","));
  // "Ха-ха" is read "ха дефис ха"; a word of two parts reads as well as two words.
  static const QRegularExpression Hyphen(QStringLiteral("(?<=\\w)-(?=\\w)"),
                                         QRegularExpression::UseUnicodePropertiesOption);
  text.replace(Hyphen, QStringLiteral(" "));
  text.remove(QLatin1Char('\''));
  return text.trimmed();
}

QString LineText(const QLabel* label) {
  return ForScreenReaders(label->accessibleName().isEmpty() ? label->text()
                                                             : label->accessibleName());
}

// The lines of `frame` in reading order, through its inner frames; an interlude panel over a
// screen is no part of the screen's own text.
void CollectLines(const QWidget* frame, std::vector<TShownLine>& lines) {
  for (QWidget* child : ReadingOrder(frame, true)) {
    if (auto* label = qobject_cast<QLabel*>(child)) {
      const TElementRow* row = RowOf(label);
      lines.push_back({LineText(label), row && (row->Flags & GameText)});
    } else if (IsFrame(child) && !IsPanel(child)) {
      CollectLines(child, lines);
    }
  }
}

// A frame's name: everything it says, its lines in reading order joined into sentences, each
// line as it is shown (a screen reader then finds every label within the name and does not read
// it twice); the name of its first element when it has no text (the help's view).
QString FrameName(const QWidget* frame) {
  std::vector<TShownLine> lines;
  CollectLines(frame, lines);
  return JoinedLines(lines);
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
        role() == QAccessible::Window) {
      return QAccessibleWidget::text(kind);
    }
    // A screen keeps its own name while an interlude covers it: the interlude's words are the
    // panel's.
    const QString said = FrameName(widget());
    if (!said.isEmpty()) return said;
    const QList<QWidget*> children = Children();
    return children.isEmpty() ? QString() : children.front()->accessibleName();
  }

private:
  // A hidden frame reports nothing at all.
  QList<QWidget*> Children() const {
    return widget()->isVisible() ? ReadingOrder(widget()) : QList<QWidget*>();
  }
};

// A line of text, told as LineText says; a label that shows a game's text too.
class TLineAccessible : public QAccessibleWidget {
public:
  explicit TLineAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return LineText(static_cast<const QLabel*>(widget()));
    return QAccessibleWidget::text(kind);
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
    const bool whole = widget->size() == ScreenSize;
    return new TFrameAccessible(widget, whole ? QAccessible::Pane : QAccessible::Grouping);
  }
  if (className == QLatin1String("TLabel")) return new TLineAccessible(widget);
  if (className == QLatin1String("TImage"))
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  return nullptr;
}

// The controls of one line, in the places they hold on it, put in the order Tab visits them: a
// screen reader then reads first the control that has the focus as the screen comes, and the
// one Tab goes to next ("Д А" stands right of "Н Е Т" on one screen, and has the focus first).
void OrderControlsByTab(QList<QWidget*>& line) {
  QList<qsizetype> places;
  QList<QWidget*> controls;
  for (qsizetype at = 0; at < line.size(); ++at) {
    if (line.at(at)->focusPolicy() & Qt::TabFocus) {
      places << at;
      controls << line.at(at);
    }
  }
  if (controls.size() < 2) return;
  // The focus chain is the tab order, whatever the order of creation.
  QList<QWidget*> chain;
  QWidget* window = line.front()->window();
  for (QWidget* next = window->nextInFocusChain(); next && next != window;
       next = next->nextInFocusChain())
    chain << next;
  std::stable_sort(controls.begin(), controls.end(), [&](const QWidget* a, const QWidget* b) {
    return chain.indexOf(a) < chain.indexOf(b);
  });
  for (qsizetype i = 0; i < places.size(); ++i) line[places.at(i)] = controls.at(i);
}

}  // namespace

QString JoinedLines(std::span<const TShownLine> lines) {
  static const QString Marks = QStringLiteral(".!?…:;,-");
  QString joined;
  bool previousGame = false;
  for (const TShownLine& line : lines) {
    const QString text = line.Text.trimmed();
    if (text.isEmpty()) continue;
    if (!joined.isEmpty()) {
      if (!Marks.contains(joined.back())) {
        if (line.Game || (previousGame && !text.front().isUpper())) {
          joined += QLatin1Char(',');
        } else if (text.front().isUpper()) {
          joined += QLatin1Char('.');
        }
      }
      joined += QLatin1Char(' ');
    }
    joined += text;
    previousGame = line.Game;
  }
  // A screen that ends on its text box ends its words on the colon before it.
  while (joined.endsWith(QLatin1Char(','))) joined.chop(1);
  return joined;
}

QList<QWidget*> ReadingOrder(const QWidget* frame, bool coveredToo) {
  const QObjectList& siblings = frame->children();
  QList<QWidget*> shown;
  for (QObject* object : siblings) {
    auto* child = qobject_cast<QWidget*>(object);
    if (!child || child->isWindow() || !child->isVisibleTo(frame) ||
        (!coveredToo && Covered(child, siblings)) || qobject_cast<TButtonLight*>(child))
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
    OrderControlsByTab(line);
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
