// review.cpp: renders every screen, interlude panel and the help overlay of the window to PNG
// files, so that a person can look at them all at once, and the greeting's buttons in their
// three states (buttons_start, buttons_hover, buttons_pressed).
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: kubyrka_review [--scale S | --screen WIDTHxHEIGHT] OUTPUT_FOLDER
//        kubyrka_review [--scale S | --screen WIDTHxHEIGHT] --places
// --scale draws the window S times as large (1 to 3; default 1 or QT_SCALE_FACTOR, whatever the
// screen); --screen draws it at the automatic scale the game takes on a screen of that size.
// --places prints, instead of pictures, one line for every named element of the window: its
// name, then its left, top, width and height in the window's client area, in the screen's
// pixels at that scale (what a test clicks: "Bt_igra_da 130 399 94 31" at 1.25).
// Renders offscreen unless QT_QPA_PLATFORM says otherwise (e.g. xcb with
// QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark, to see the window under a dark theme).
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWindow>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

#include "desktop/session.h"
#include "desktop/window_scale.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/form1_probe.h"
#include "ui/interludes.h"
#include "ui/kubyrka_application.h"
#include "ui/main_window.h"

namespace {

// The texts the changing controls show in a game: a short and a long case, the long one at the
// largest length the game stores (20 characters for a word, 40 for a question).
struct TSample {
  const char* Suffix;
  const char* Word;
  const char* Guess;
  const char* Question;
  const char* NoWord;
};
constexpr TSample Samples[] = {
    {"short", "кот", "ёжик", "Он мяукает?", "пёс"},
    {"long", "широкоформатнейшие", "электрофотокопирование",
     "Он бывает в большом городе зимой и летом?", "достопримечательность"},
};

void SetLabel(TForm1& form, const char* name, const QString& text) {
  if (auto* label = form.findChild<TLabel*>(QString::fromLatin1(name))) label->setText(text);
}

void SetEdit(TForm1& form, const char* name, const QString& text) {
  if (auto* edit = form.findChild<TEdit*>(QString::fromLatin1(name))) edit->setText(text);
}

void Fill(TForm1& form, const TSample& sample) {
  // The game stores at most 20 and 40 characters, and the labels show what it stored.
  const QString word = QString::fromUtf8(sample.Word).left(20);
  const QString guess = QString::fromUtf8(sample.Guess).left(20);
  const QString question = QString::fromUtf8(sample.Question).left(40);
  const QString noWord = QString::fromUtf8(sample.NoWord).left(20);
  SetLabel(form, "Lb_Otvet", guess);
  SetLabel(form, "Lb_tek_vopros", question);
  SetLabel(form, "Lb_slovo_1", word);
  SetLabel(form, "Lb_slovo_2", guess);
  SetLabel(form, "Lb_vopros", question);
  SetLabel(form, "Lb_vopros_proverka", question);
  SetLabel(form, "Lb_slovo_proverka_da", word);
  SetLabel(form, "Lb_slovo_proverka_net", noWord);
  SetEdit(form, "Ed_sdayus", QString::fromUtf8(sample.Word));
  SetEdit(form, "Ed_vopros", QString::fromUtf8(sample.Question));
  SetEdit(form, "Ed_slovo_2", QString::fromUtf8(sample.NoWord));
}

bool Save(TForm1& form, const QDir& folder, const QString& name) {
  QApplication::processEvents();
  const QString path = folder.filePath(name + QStringLiteral(".png"));
  if (!form.grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// The greeting's buttons in the three states a player sees: at the start, where "Д А" has the
// focus; with the pointer over "Н Е Т"; and with "Н Е Т" held down, which gives it the focus.
bool SaveButtonStates(TForm1& form, TForm1Probe& probe, const QDir& folder) {
  probe.ShowScreen(probe.Screen("GrBx_priglashenie"));
  auto* no = form.findChild<TButton*>(QStringLiteral("Bt_igra_net"));
  if (!no) return false;
  bool ok = Save(form, folder, QStringLiteral("buttons_start"));
  no->setAttribute(Qt::WA_UnderMouse, true);
  no->update();
  ok = Save(form, folder, QStringLiteral("buttons_hover")) && ok;
  no->setFocus(Qt::MouseFocusReason);
  no->setDown(true);
  ok = Save(form, folder, QStringLiteral("buttons_pressed")) && ok;
  no->setDown(false);
  no->setAttribute(Qt::WA_UnderMouse, false);
  return ok;
}

int Usage(const char* self) {
  std::fprintf(stderr, "usage: %s [--scale S | --screen WIDTHxHEIGHT] OUTPUT_FOLDER | --places\n",
               self);
  return 2;
}

// Every named element below the window, at its place in the client area times `scale`.
void PrintPlaces(TForm1& form, double scale) {
  for (const QWidget* element : form.findChildren<QWidget*>()) {
    const QString name = element->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
    const QPoint at = element->mapTo(&form, QPoint(0, 0));
    const auto px = [scale](int v) { return qRound(v * scale); };
    std::printf("%s %d %d %d %d\n", qPrintable(name), px(at.x()), px(at.y()),
                px(element->width()), px(element->height()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Rendering needs no screen; a review run on a desktop should not flash a window either.
  UseWindowlessPlatform(true);
  // The scale, as the game takes it, before the application object fixes it.
  const QSize client(TForm1::ClientWidth, TForm1::ClientHeight);
  std::optional<TScaleChoice> scale;
  const char* output = nullptr;
  bool places = false;
  for (int i = 1; i < argc; ++i) {
    const QByteArray argument(argv[i]);
    if (argument == "--places") {
      places = true;
    } else if ((argument == "--scale" || argument == "--screen") && i + 1 < argc) {
      const QString value = QString::fromLocal8Bit(argv[++i]);
      if (argument == "--scale") {
        const std::optional<TScaleChoice> parsed = ParseScale(value);
        if (!parsed || parsed->Auto) return Usage(argv[0]);
        scale = *parsed;
      } else {
        const QStringList sides = value.split(QLatin1Char('x'));
        const int width = sides.value(0).toInt(), height = sides.value(1).toInt();
        if (sides.size() != 2 || width <= 0 || height <= 0) return Usage(argv[0]);
        const QRect screen(0, 0, width, height);
        scale = TScaleChoice{false, AutoScale({screen, 1.0, std::nullopt, screen}, client)};
      }
    } else if (!output && !argument.startsWith('-')) {
      output = argv[i];
    } else {
      return Usage(argv[0]);
    }
  }
  if (!output && !places) return Usage(argv[0]);
  // Scale 1 unless asked otherwise, here or by QT_SCALE_FACTOR: never the screen's.
  if (scale || !qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
    ApplyWindowScale(client, scale.value_or(TScaleChoice{false, 1.0}));
  TKubyrkaApplication application(argc, argv);
  ForgetWindowScale();
  if (places) {
    if (!InitFonts()) std::fprintf(stderr, "warning: Tahoma is not available\n");
    QTemporaryDir store;
    TForm1 form(QDir(store.path()).filePath(QStringLiteral("Voprosy.vpr")).toStdString());
    form.show();
    TForm1Probe(form).StartUp();
    PrintPlaces(form, scale ? scale->Scale : 1.0);
    return 0;
  }
  QDir folder(QString::fromLocal8Bit(output));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot create %s\n", output);
    return 1;
  }
  if (!InitFonts()) std::fprintf(stderr, "warning: Tahoma is not available\n");

  // The window keeps its store in a folder of its own, so the review leaves no file behind.
  QTemporaryDir store;
  TForm1 form(QDir(store.path()).filePath(QStringLiteral("Voprosy.vpr")).toStdString());
  form.show();
  TForm1Probe probe(form);
  probe.StartUp();

  bool ok = true;
  // Screens whose changing labels or text boxes show a text of the game, once with each sample.
  const QStringList changing = {"GrBx_egik",   "GrBx_vopros",  "GrBx_sdayus",
                                "GrBx_pomogi", "GrBx_slovo_2", "GrBx_proverka"};
  for (QWidget* screen : probe.Screens()) {
    probe.ShowScreen(screen);
    const QString name = screen->objectName();
    if (changing.contains(name)) {
      for (const TSample& sample : Samples) {
        Fill(form, sample);
        ok = Save(form, folder, name + QLatin1Char('_') + QLatin1String(sample.Suffix)) && ok;
      }
    } else {
      ok = Save(form, folder, name) && ok;
    }
  }

  probe.ShowScreen(probe.Screen("GrBx_egik"));
  for (int number = 0; number < TForm1::InterludeCount; ++number) {
    QWidget* panel = probe.Panels()[number];
    panel->show();
    ok = Save(form, folder, QStringLiteral("interlude_%1_%2")
                                .arg(number, 2, 10, QLatin1Char('0'))
                                .arg(panel->objectName())) && ok;
    panel->hide();
  }

  ok = SaveButtonStates(form, probe, folder) && ok;

  probe.ShowScreen(probe.Screen("GrBx_priglashenie"));
  // F1 as a player presses it: into the window, where its keys enter.
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(form.windowHandle(), &f1);
  ok = Save(form, folder, QStringLiteral("help_top")) && ok;
  if (auto* memo = form.findChild<TMemo*>(QStringLiteral("Memo_Help"))) {
    memo->moveCursor(QTextCursor::End);
    memo->ensureCursorVisible();
  }
  ok = Save(form, folder, QStringLiteral("help_end")) && ok;
  return ok ? 0 : 1;
}
