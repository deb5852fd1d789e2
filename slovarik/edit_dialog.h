// edit_dialog.h: the editor of one question or word, which shows before anything is saved what
// will be cut and which characters the store cannot hold.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Html of the text as it will be stored: unstorable characters marked, the cut part struck out.
QString PreviewHtml(const QString& typed, std::size_t maxLength);
// The notes under the preview: how many characters are cut and how many become '?'; empty when
// the text is stored as typed.
QString PreviewNotes(const QString& typed, std::size_t maxLength);

class TEditDialog : public QDialog {
  Q_OBJECT

public:
  TEditDialog(QWidget* parent, const QString& title, const QString& text, std::size_t maxLength);

  QString Text() const;
  QLineEdit* Editor() const { return FEditor; }
  QString Preview() const;
  QString Notes() const;

private:
  void UpdatePreview();

  std::size_t FMaxLength;
  QLineEdit* FEditor;
  QLabel* FPreview;
  QLabel* FNotes;
  QPushButton* FSave = nullptr;
};
