// error_test.cpp: store errors shown in the standard error box, and what the dialogue does
// after them: a failed save keeps the check screen, a failed load still starts the game; no
// error travels through Qt's delivery of the event that met it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "dialogue_support.h"
#include "engine/io_error.h"
#include "ui/error_box.h"

namespace {

struct TShownBox {
  QString Caption;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QString Screen;
  bool HelpHidden = false;
};

// Records every box and closes it with its OK button, as a player would.
class TBoxCloser {
public:
  explicit TBoxCloser(TWindowFixture& fixture)
      : FWatch([this, &fixture](QMessageBox& box) {
          TShownBox shown{box.windowTitle(), box.text(), box.icon(), {}, false};
          if (fixture.Running()) {
            TForm1& form = fixture.Form();
            const QWidget* current = TForm1Probe(form).CurrentScreen();
            shown.Screen = current ? current->objectName() : QString();
            shown.HelpHidden = !form.findChild<QWidget*>(QStringLiteral("GrBx_Help"))->isVisible();
          }
          Boxes.append(shown);
          QAbstractButton* ok = box.button(QMessageBox::Ok);
          QVERIFY(ok);
          ok->click();
        }) {}
  QList<TShownBox> Boxes;

private:
  TErrorBoxWatch FWatch;
};

// The program's application object, which counts every exception that would leave a handler
// into Qt's delivery of an event: Qt is not written to be unwound, so none may.
class TStrictApplication : public TKubyrkaApplication {
public:
  using TKubyrkaApplication::TKubyrkaApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (...) {
      ++Escaped;
      return false;
    }
  }
  static inline int Escaped = 0;
};

}  // namespace

class TErrorTest : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { QCOMPARE(TStrictApplication::Escaped, 0); }
  void aFailedSaveKeepsTheCheckScreenAndTheRetryStoresOneNode();
  void aStoreThatCannotBeReadStillStartsTheGame();
  void aReadOnlyStoreIsSaidOnceAndPlayedWithoutABoxAfterTheLesson();
  void theCaptionIsTheProgramNameWithTheRestInLowerCase_data();
  void theCaptionIsTheProgramNameWithTheRestInLowerCase();
  void aStoreChangedByAnotherProgramIsNotOverwritten();
};

void TErrorTest::theCaptionIsTheProgramNameWithTheRestInLowerCase_data() {
  QTest::addColumn<QString>("program");
  QTest::addColumn<QString>("caption");
  QTest::newRow("mixed case, an extension") << "KuBYRKA.EXE" << "Kubyrka";
  QTest::newRow("two dots: only the last part goes") << "KuByrka.Game.exe" << "Kubyrka.game";
  QTest::newRow("the first letter keeps its case") << "kUBYRKA" << "kubyrka";
  QTest::newRow("Cyrillic") << "КУБЫРКА.exe" << "Кубырка";
}

// The program file copied (hard-linked where it can be) under another name and run: the name
// comes from the running file itself, not from anything the test could pass in.
void TErrorTest::theCaptionIsTheProgramNameWithTheRestInLowerCase() {
  QFETCH(QString, program);
  QFETCH(QString, caption);
  const QString probe = QCoreApplication::applicationDirPath() + QStringLiteral("/dialogue_caption_probe");
  QVERIFY2(QFileInfo::exists(probe), qPrintable(probe));
  QTemporaryDir dir;
  const QString renamed = dir.filePath(program);
  if (::link(QFile::encodeName(probe).constData(), QFile::encodeName(renamed).constData()) != 0) {
    QVERIFY(QFile::copy(probe, renamed));
  }
  QProcess run;
  run.start(renamed, {});
  QVERIFY(run.waitForFinished(10000));
  QCOMPARE(run.exitCode(), 0);
  QCOMPARE(QString::fromUtf8(run.readAllStandardOutput()), caption);
}

// Another program (the companion, an editor) rewrote the store while the game ran: the lesson
// is refused with a text that says so, and the other program's file stays.
void TErrorTest::aStoreChangedByAnotherProgramIsNotOverwritten() {
  TWindowFixture fixture;
  TBoxCloser closer(fixture);
  TForm1& form = fixture.Start();
  STEP(TeachUpToCheck(form));
  const TBytes record = StoreFromText("Он летает? | орёл | ёжик | 0 | 0 | -1");
  const QByteArray other(reinterpret_cast<const char*>(record.data()), qsizetype(record.size()));
  {
    QFile store(fixture.Folder() + QStringLiteral("/Voprosy.vpr"));
    QVERIFY(store.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(store.write(other), qint64(other.size()));
  }
  STEP(Press(form, QStringLiteral("Bt_proverka_da")));
  QCOMPARE(closer.Boxes.size(), 1);
  QCOMPARE(closer.Boxes[0].Text, QString::fromUtf8(EStoreChanged().what()));
  QVERIFY(closer.Boxes[0].Text.contains(QStringLiteral("другая программа")));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_proverka"));
  QCOMPARE(fixture.StoreBytes(), other);
}

void TErrorTest::aFailedSaveKeepsTheCheckScreenAndTheRetryStoresOneNode() {
  TWindowFixture fixture;
  TBoxCloser closer(fixture);
  TForm1& form = fixture.Start();
  STEP(TeachUpToCheck(form));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_proverka"));

  // A file-size limit below one record makes the write fail, as a full disk would, for root too.
  rlimit old{};
  QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 10;
  QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
  Press(form, QStringLiteral("Bt_proverka_da"));
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  if (QTest::currentTestFailed()) return;
  QCOMPARE(closer.Boxes.size(), 1);
  QCOMPARE(closer.Boxes[0].Caption, QStringLiteral("dialogue_error_test"));
  QCOMPARE(closer.Boxes[0].Icon, QMessageBox::Critical);
  QCOMPARE(closer.Boxes[0].Text, QString::fromStdString(IoErrorText(IoDiskFull)));
  QVERIFY(closer.Boxes[0].Text.endsWith(QLatin1Char('.')));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_proverka"));
  QCOMPARE(TForm1Probe(form).Game().Tree().NodeCount(), 0);
  QCOMPARE(fixture.StoreBytes(), QByteArray(""));

  QCOMPARE(QDir(fixture.Folder()).entryList(QDir::Files), QStringList{QStringLiteral("Voprosy.vpr")});
  STEP(Press(form, QStringLiteral("Bt_proverka_da")));
  QCOMPARE(closer.Boxes.size(), 1);
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_spasibo"));
  QCOMPARE(TForm1Probe(form).Game().Tree().NodeCount(), 1);
  QCOMPARE(StoreToText(fixture.StoreBytes()), QStringLiteral("Он мяукает? | кот | ёжик | 0 | 0 | -1\n"));
}

void TErrorTest::aReadOnlyStoreIsSaidOnceAndPlayedWithoutABoxAfterTheLesson() {
  TWindowFixture fixture("");
  // The read-only attribute, or permission bits that let the player read only (as root every
  // file takes writing, so the file layer refuses it here).
  TFaultyFiles files;
  files.Refused[TFileOp::OpenRegular] = EACCES;
  files.Refused[TFileOp::OpenExisting] = EACCES;
  fixture.Files = &files;
  TBoxCloser closer(fixture);
  TForm1& form = fixture.Start();
  QTRY_COMPARE(closer.Boxes.size(), 1);
  const QString store = QDir::toNativeSeparators(QDir(fixture.Folder()).absoluteFilePath(
      QStringLiteral("Voprosy.vpr")));
  QCOMPARE(closer.Boxes[0].Text,
           QStringLiteral("Кубырка не может запомнить новые слова: файл %1 только для чтения.")
               .arg(store));
  QCOMPARE(closer.Boxes[0].Screen, QStringLiteral("GrBx_priglashenie"));

  STEP(TeachUpToCheck(form));
  STEP(Press(form, QStringLiteral("Bt_proverka_da")));
  QCOMPARE(closer.Boxes.size(), 1);
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_spasibo"));
  QCOMPARE(TForm1Probe(form).Game().Tree().NodeCount(), 1);
  QCOMPARE(fixture.StoreBytes(), QByteArray(""));
}

void TErrorTest::aStoreThatCannotBeReadStillStartsTheGame() {
  TWindowFixture fixture;
  // A folder where the store should be: it exists, but cannot be opened as a file.
  QVERIFY(QDir(fixture.Folder()).mkdir(QStringLiteral("Voprosy.vpr")));
  TBoxCloser closer(fixture);
  TForm1& form = fixture.Start();
  QTRY_COMPARE(closer.Boxes.size(), 1);
  QCOMPARE(closer.Boxes[0].Text, QString::fromStdString(IoErrorText(IoAccessDenied)));
  // The box came once the start-up sequence had shown the greeting and hidden the rest.
  QCOMPARE(closer.Boxes[0].Screen, QStringLiteral("GrBx_priglashenie"));
  QVERIFY(closer.Boxes[0].HelpHidden);
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_priglashenie"));

  // The window's later activations do not run the start-up again, and the game plays.
  QVERIFY(form.isActiveWindow());
  QCOMPARE(closer.Boxes.size(), 1);
  STEP(RejectFirstGuess(form));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_sdayus"));
}

int main(int argc, char** argv) {
  TStrictApplication application(argc, argv);
  InitFonts();
  TErrorTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "error_test.moc"
