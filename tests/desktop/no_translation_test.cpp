// no_translation_test.cpp: without Qt's Russian translation (the qt.conf beside this test points
// Qt's translations folder nowhere) the program's application object still starts, the window
// plays on, and Qt's own texts are simply English.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QLibraryInfo>
#include <QMenu>
#include <QtTest>

#include <memory>

#include "dialogue_support.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/form1_probe.h"

class TNoTranslationTest : public QObject {
  Q_OBJECT

private slots:
  void theGamePlaysInEnglishQt();
};

void TNoTranslationTest::theGamePlaysInEnglishQt() {
  QVERIFY2(!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                          QStringLiteral("/qtbase_ru.qm")),
           qPrintable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
  auto* application = qobject_cast<TKubyrkaApplication*>(QCoreApplication::instance());
  QVERIFY(application);
  QVERIFY(!application->QtTranslated());

  TEdit edit(KubyrkaFont(19, true), nullptr);
  edit.setText(QStringLiteral("ёжик"));
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QVERIFY(!menu->actions().isEmpty());
  QCOMPARE(menu->actions().first()->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("&Undo"));

  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  STEP(Press(form, QStringLiteral("Bt_igra_da")));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_zagadal_1"));
}

KUBYRKA_TEST_MAIN(TNoTranslationTest)
#include "no_translation_test.moc"
