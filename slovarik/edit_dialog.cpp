// edit_dialog.cpp: the editor with its live preview of what will be stored.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "slovarik/edit_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/tree_tools.h"

namespace {

// Shows, while a text is being typed, what the store would make of it. PreviewHtml and
// PreviewNotes both go through the helper below with the same text and limit, so the marked text
// and the counts under it agree. TEditDialog runs both on each change of its line edit and lets
// the user save only when there is something besides blanks. The dialog itself cuts and replaces
// nothing: Text returns what was typed.
TEditPreview Preview(const QString& typed, std::size_t maxLength) {
  const QByteArray utf8 = typed.toUtf8();
  // The pointer leads into `utf8`, which is a named local so that its bytes outlive the call.
  return PreviewText({utf8.constData(), std::size_t(utf8.size())}, maxLength);
}

}  // namespace

QString PreviewHtml(const QString& typed, std::size_t maxLength) {
  QString html;
  // Binding to a data member of the temporary keeps the whole preview alive for the loop; an
  // accessor returning a reference would not.
  for (const TTextPiece& piece : Preview(typed, maxLength).Pieces) {
    // Escaped before it goes between tags or into the title attribute: a typed "<b>" becomes
    // "&lt;b&gt;" and is shown as typed instead of turning the preview bold.
    const QString text = QString::fromStdString(piece.Utf8).toHtmlEscaped();
    switch (piece.Mark) {
      case TPieceMark::Kept:
        html += text;
        break;
      case TPieceMark::Unstorable:
        // Each such piece is one character, stored as '?'.
        html += QStringLiteral("<span style=\"background:#ffb0b0;color:#800000\" title=\"%1\">?</span>")
                    .arg(text);
        break;
      case TPieceMark::Cut:
        html += QStringLiteral("<span style=\"color:#909090;text-decoration:line-through\">%1</span>")
                    .arg(text);
        break;
    }
  }
  return html;
}

// Both notes can apply at once and then take a line each. With neither, the join of an empty list
// is an empty string, by which UpdatePreview knows to hide the label.
QString PreviewNotes(const QString& typed, std::size_t maxLength) {
  const TEditPreview preview = Preview(typed, maxLength);
  QStringList notes;
  if (preview.CutCharacters > 0) {
    notes << QStringLiteral("Не поместится и будет отрезано: %1 (можно не больше %2).")
                 .arg(QString::fromStdString(CountText(preview.CutCharacters, "знак", "знака",
                                                       "знаков")))
                 .arg(maxLength);
  }
  if (preview.UnstorableCharacters > 0) {
    notes << QStringLiteral("Нельзя сохранить в файле игры: %1; в файл попадёт «?».")
                 .arg(QString::fromStdString(CountText(preview.UnstorableCharacters, "знак",
                                                       "знака", "знаков")));
  }
  return notes.join(QLatin1Char('\n'));
}

TEditDialog::TEditDialog(QWidget* parent, const QString& title, const QString& text,
                         std::size_t maxLength)
    : QDialog(parent), FMaxLength(maxLength), FEditor(new QLineEdit(text, this)),
      FPreview(new QLabel(this)), FNotes(new QLabel(this)) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      QStringLiteral("Не больше %1 знаков, только русские и латинские буквы, цифры и знаки.")
          .arg(maxLength),
      this));
  // The line edit gets no length limit from maxLength, so a longer text can be typed and its
  // surplus seen struck out.
  layout->addWidget(FEditor);
  layout->addWidget(new QLabel(QStringLiteral("Сохранится так:"), this));
  FPreview->setTextFormat(Qt::RichText);
  FPreview->setObjectName(QStringLiteral("preview"));
  layout->addWidget(FPreview);
  FNotes->setStyleSheet(QStringLiteral("color:#800000"));
  FNotes->setObjectName(QStringLiteral("notes"));
  layout->addWidget(FNotes);

  auto* buttons = new QDialogButtonBox(this);
  // Has to be set before the first UpdatePreview, which enables or disables this button through
  // the pointer.
  FSave = buttons->addButton(QStringLiteral("Сохранить"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  connect(FEditor, &QLineEdit::textChanged, this, &TEditDialog::UpdatePreview);
  // The initial text went in through the constructor, before the signal was connected, so the
  // first preview has to be asked for.
  UpdatePreview();
  resize(480, sizeHint().height());
}

QString TEditDialog::Text() const { return FEditor->text(); }
// Returns the label's markup, with the bold tags and the quotation marks, not the plain text.
QString TEditDialog::Preview() const { return FPreview->text(); }
QString TEditDialog::Notes() const { return FNotes->text(); }

void TEditDialog::UpdatePreview() {
  const QString typed = FEditor->text();
  FPreview->setText(QStringLiteral("<b>«%1»</b>").arg(PreviewHtml(typed, FMaxLength)));
  const QString notes = PreviewNotes(typed, FMaxLength);
  FNotes->setText(notes);
  FNotes->setVisible(!notes.isEmpty());
  // The game cannot ask an empty question or name an empty word: a letter must stay.
  FSave->setEnabled(StoresALetter(typed.toStdString(), FMaxLength));
}
