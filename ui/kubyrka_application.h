// kubyrka_application.h: the application object: one look and one language on every desktop.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QIcon>

// The desktop entry's id (its file name without ".desktop"), by which docks and task bars find
// the program's icon and name for its window.
inline constexpr char DesktopEntryId[] = "org.kubyrka.Kubyrka";

// The program's application object. It makes the program look and read the same on every
// desktop: the Fusion style with the fixed light palette (palette.h) whatever the desktop's
// theme, Qt's own texts (the text boxes' menus) in Russian, and the window identity docks use.
//
// Errors are not its business: a handler's failure is its outcome, and the window shows it in
// the standard error box (ui/error_box.h). No exception passes through Qt's event delivery.
class TKubyrkaApplication : public QApplication {
  Q_OBJECT

public:
  TKubyrkaApplication(int& argc, char** argv);

  // Whether Qt's Russian translation (qtbase_ru.qm in Qt's translations folder, from Debian's
  // qt6-translations-l10n) was found and installed. Without it Qt's texts stay English.
  bool QtTranslated() const noexcept { return FQtTranslated; }

private:
  bool FQtTranslated = false;
};

// What the program's application object does to look and read the same on every desktop, for a
// test that starts from a plain QApplication: the window identity, the Fusion style, the fixed
// palette, the square icon and Qt's Russian translation. Returns whether the translation was
// installed.
bool SetUpApplication(QApplication& application);

// The square icon of the program at the sizes the program carries (":/icon/kubyrka_<n>.png")
// up to 128 x 128, for the window's title bar, task bar and switcher; each file is read when
// first drawn. Asked for a listed size at a device pixel ratio above 1, as a window manager's
// icon is, it gives that file at its own pixel size, not a resampled larger one.
QIcon SquareIcon();
