// speech_service_test.cpp: the real voice (Qt TextToSpeech) against speech services that are not
// there, fail, or never answer: the game plays on exactly as without a voice, and closes.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLocalServer>
#include <QLocalSocket>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <unistd.h>

#include "dialogue_support.h"
#include "ui/form1_probe.h"
#include "voice/host_voice.h"
#include "voice/speech_voice.h"

namespace {

constexpr std::string_view OneNode = "Он мяукает? | кот | рыба | -1 0 0\n";

// A stand-in for speech-dispatcher on a socket of its own, found through SPEECHD_ADDRESS (which
// also keeps the library from spawning a real one).
class TFakeService : public QObject {
public:
  enum TMode { Absent, Closes, Errors, Hangs };

  explicit TFakeService(TMode mode) : FMode(mode) {
    const QString path = FDir.filePath(QStringLiteral("speechd.sock"));
    qputenv("SPEECHD_ADDRESS", ("unix_socket:" + path).toLocal8Bit());
    if (mode == Absent) return;
    if (!FServer.listen(path)) qFatal("cannot listen on %s", qPrintable(path));
    // Hangs never accepts: the connection waits in the backlog and no answer ever comes.
    if (mode == Hangs) return;
    connect(&FServer, &QLocalServer::newConnection, this, [this] {
      while (QLocalSocket* client = FServer.nextPendingConnection()) {
        if (FMode == Closes) {
          client->close();
          continue;
        }
        connect(client, &QLocalSocket::readyRead, client, [client] {
          client->readAll();
          client->write("300 ERR\r\n");
        });
      }
    });
  }
  ~TFakeService() override { qunsetenv("SPEECHD_ADDRESS"); }

private:
  TMode FMode;
  QTemporaryDir FDir;
  QLocalServer FServer;
};

}  // namespace

class TSpeechServiceTest : public QObject {
  Q_OBJECT

private slots:
  void theGamePlaysOnSilentWithAServiceThatFails_data();
  void theGamePlaysOnSilentWithAServiceThatFails();
  void aBrokenPipeToTheServiceDoesNotEndTheGame();
};

// The speech library writes to a socket the service may have closed (seen: SIGPIPE in spd_open
// against the service that closes the connection); the game must outlive that.
void TSpeechServiceTest::aBrokenPipeToTheServiceDoesNotEndTheGame() {
  TFakeService service(TFakeService::Closes);
  TSpeechVoice voice(TVoiceTuning{});
  int pipe[2];
  QVERIFY(::pipe(pipe) == 0);
  ::close(pipe[0]);
  const char byte = 0;
  const ssize_t written = ::write(pipe[1], &byte, 1);  // SIGPIPE ends the test here if not ignored
  const int error = errno;
  ::close(pipe[1]);
  QCOMPARE(written, ssize_t(-1));
  QCOMPARE(error, EPIPE);
}

void TSpeechServiceTest::theGamePlaysOnSilentWithAServiceThatFails_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<bool>("reportsSilent");  // a service that never answers reports nothing
  QTest::newRow("no service") << int(TFakeService::Absent) << true;
  QTest::newRow("closes the connection") << int(TFakeService::Closes) << true;
  QTest::newRow("answers every command with an error") << int(TFakeService::Errors) << true;
  QTest::newRow("never answers") << int(TFakeService::Hangs) << false;
}

void TSpeechServiceTest::theGamePlaysOnSilentWithAServiceThatFails() {
  QFETCH(int, mode);
  QFETCH(bool, reportsSilent);
  TFakeService service(static_cast<TFakeService::TMode>(mode));
  QTemporaryDir config;
  QSettings settings(config.filePath(QStringLiteral("kubyrka.conf")), QSettings::IniFormat);
  TWindowFixture fixture(OneNode);
  auto voice = std::make_unique<TSpeechVoice>(TVoiceTuning{});
  QSignalSpy states(voice.get(), &TVoice::StateChanged);
  std::unique_ptr<THostVoice> host;
  TForm1& form = fixture.Start(
      [&](TForm1& built) { host = std::make_unique<THostVoice>(built, *voice, settings); });
  QTRY_VERIFY(host->Started());

  // A whole round, with every key the voice listens to, while the voice tries to connect.
  const QMap<QString, QString> start = Snapshot(form);
  STEP(Press(form, QStringLiteral("Bt_igra_da")));
  Key(form, Qt::Key_F2);
  Key(form, Qt::Key_Tab);
  STEP(Press(form, QStringLiteral("Bt_zagadal_da")));
  STEP(Press(form, QStringLiteral("Bt_egik_net")));
  QVERIFY(TForm1Probe(form).InterludeRunning());
  STEP(EndInterlude(form));
  Key(form, Qt::Key_F4);
  Key(form, Qt::Key_F4);
  STEP(Press(form, QStringLiteral("Bt_vopros_da")));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_egik"));
  QCOMPARE(Snapshot(form), Apply(start, QStringLiteral("CurrentWord=кот;CurrentNode=0;NextNode=0;"
                                                       "LastAnswerYes=1;WrongGuess=0;Lb_Otvet=кот;"
                                                       "Lb_tek_vopros=Он мяукает?")));

  if (reportsSilent) {
    QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty(), 20000);
    for (const QList<QVariant>& state : states)
      QCOMPARE(state.at(0).value<TVoice::TState>(), TVoice::TState::Silent);
  } else {
    QVERIFY(states.isEmpty());
  }
  // Closing does not wait on the service beyond a moment.
  form.close();
  host.reset();
  voice.reset();
  fixture.Stop();
}

KUBYRKA_TEST_MAIN(TSpeechServiceTest)
#include "speech_service_test.moc"
