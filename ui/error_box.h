// error_box.h: the application's standard error message box.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QMessageBox;
class QString;
class QWidget;

// The caption of every error box: the program file's name without folder and extension, every
// character after the first in lower case.
QString ErrorBoxCaption();

// Shows `text` with the error icon and an OK button, modal, and returns when it is closed.
void ShowErrorBox(const QString& text, QWidget* owner = nullptr);

// Called with every error box once it is shown and its event loop runs, so that a test can read
// it and close it; an empty function (the default) leaves the box to the player.
using TErrorBoxObserver = std::function<void(QMessageBox&)>;
void SetErrorBoxObserver(TErrorBoxObserver observer);
