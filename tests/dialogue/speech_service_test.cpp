// speech_service_test.cpp: the real voice (speech-dispatcher's client library) against stand-ins
// for the service: ones that are not there, fail, or never answer, where the game plays on exactly
// as without a voice and closes; and one that speaks the protocol, to which the voice says only
// what is its own to say, and which it finds again after the service has gone and come back.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "dialogue_support.h"
#include "ui/form1_probe.h"
#include "voice/host_voice.h"
#include "voice/speech_voice.h"

namespace {

// A stand-in for speech-dispatcher on a socket of its own, found through SPEECHD_ADDRESS; the
// library's spawning of a service that does not answer runs SPEECHD_CMD, here one that fails.
void UseStandIn(const QString& path) {
  qputenv("SPEECHD_ADDRESS", ("unix_socket:" + path).toLocal8Bit());
  qputenv("SPEECHD_CMD", "false");
}
void ForgetStandIn() {
  qunsetenv("SPEECHD_ADDRESS");
  qunsetenv("SPEECHD_CMD");
}

class TFakeService : public QObject {
public:
  enum TMode { Absent, Closes, Errors, Hangs, Full };

  explicit TFakeService(TMode mode) : FMode(mode) {
    const QString path = FDir.filePath(QStringLiteral("speechd.sock"));
    UseStandIn(path);
    if (mode == Absent) return;
    if (mode == Full) {
      FillQueue(path);
      return;
    }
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
  ~TFakeService() override {
    ForgetStandIn();
    for (const int socket : FSockets) ::close(socket);
  }

private:
  // Full: a service that stopped taking connections (speech-dispatcher deadlocked) with its
  // queue of them full, where a connect that waits never returns.
  void FillQueue(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()) + 1);
    const auto* to = reinterpret_cast<const sockaddr*>(&address);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (listening < 0 || ::bind(listening, to, sizeof(address)) != 0 || ::listen(listening, 0) != 0)
      qFatal("cannot listen on %s", qPrintable(path));
    FSockets << listening;
    for (;;) {
      const int waiting = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
      FSockets << waiting;
      if (::connect(waiting, to, sizeof(address)) == 0) continue;
      if (errno == EAGAIN) break;
      qFatal("cannot fill the queue of %s: %s", qPrintable(path), std::strerror(errno));
    }
  }

  QList<int> FSockets;
  TMode FMode;
  QTemporaryDir FDir;
  QLocalServer FServer;
};

// A stand-in that answers as speech-dispatcher does: every command, and each line it is given
// begins at once and ends `LineMs` later unless cancelled. It keeps every command it was sent.
class TSpeakingService : public QObject {
public:
  static constexpr int Client = 7;
  int LineMs = 150;  // how long a line takes to say

  TSpeakingService() : FPath(FDir.filePath(QStringLiteral("speechd.sock"))) {
    UseStandIn(FPath);
    connect(&FServer, &QLocalServer::newConnection, this, &TSpeakingService::Accept);
    Listen();
  }
  ~TSpeakingService() override { ForgetStandIn(); }

  void Listen() {
    if (!FServer.listen(FPath)) qFatal("cannot listen on %s", qPrintable(FPath));
  }
  // The service goes away: every connection is closed and nobody listens.
  void Die() {
    FServer.close();
    QLocalServer::removeServer(FPath);
    for (QLocalSocket* client : FClients) client->abort();
    FClients.clear();
  }

  QStringList Commands;  // as sent, with the text of each line after "SPEAK"
  int Connections = 0;
  bool Frozen = false;  // commands are taken and never answered

private:
  void Accept() {
    while (QLocalSocket* client = FServer.nextPendingConnection()) {
      ++Connections;
      FClients << client;
      connect(client, &QLocalSocket::readyRead, client, [this, client] { Read(client); });
    }
  }

  void Read(QLocalSocket* client) {
    while (client->canReadLine()) {
      const QString line = QString::fromUtf8(client->readLine()).trimmed();
      if (FReceiving) {
        if (line != QLatin1String(".")) {
          FText += line;
          continue;
        }
        FReceiving = false;
        Commands << QStringLiteral("TEXT ") + FText;
        const int message = ++FMessages;
        client->write(QStringLiteral("225-%1\r\n225 OK MESSAGE QUEUED\r\n").arg(message).toUtf8());
        Event(client, message, 701, "BEGIN");
        FSpeaking = message;
        QTimer::singleShot(LineMs, client, [this, client, message] {
          if (FSpeaking != message) return;
          FSpeaking = 0;
          Event(client, message, 702, "END");
        });
        continue;
      }
      Commands << line;
      if (Frozen) continue;
      const QString command = line.toUpper();
      if (command == QLatin1String("SPEAK")) {
        FReceiving = true;
        FText.clear();
        client->write("230 OK RECEIVING DATA\r\n");
      } else if (command == QLatin1String("HISTORY GET CLIENT_ID")) {
        client->write(QStringLiteral("245-%1\r\n245 OK CLIENT ID SENT\r\n").arg(Client).toUtf8());
      } else if (command.startsWith(QLatin1String("CANCEL"))) {
        client->write("210 OK CANCELED\r\n");
        if (FSpeaking) Event(client, std::exchange(FSpeaking, 0), 703, "CANCELED");
      } else if (command == QLatin1String("QUIT")) {
        client->write("231 HAPPY HACKING\r\n");
      } else {
        client->write("200 OK\r\n");
      }
    }
  }

  static void Event(QLocalSocket* client, int message, int code, const char* what) {
    client->write(QStringLiteral("%1-%2\r\n%1-%3\r\n%1 %4\r\n")
                      .arg(code).arg(message).arg(Client).arg(QLatin1String(what)).toUtf8());
  }

  QTemporaryDir FDir;
  const QString FPath;
  QLocalServer FServer;
  QList<QLocalSocket*> FClients;
  bool FReceiving = false;
  QString FText;
  int FMessages = 0;
  int FSpeaking = 0;
};

// The threads of this process.
int Threads() {
  return int(QDir(QStringLiteral("/proc/self/task"))
                 .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                 .size());
}

// The states a voice reports, in order.
QList<TVoice::TState> States(const QSignalSpy& spy) {
  QList<TVoice::TState> states;
  for (const QList<QVariant>& state : spy) states << state.at(0).value<TVoice::TState>();
  return states;
}

}  // namespace

class TSpeechServiceTest : public QObject {
  Q_OBJECT

private slots:
  void theGamePlaysOnSilentWithAServiceThatFails_data();
  void theGamePlaysOnSilentWithAServiceThatFails();
  void aBrokenPipeToTheServiceDoesNotEndTheGame();
  void theVoiceSetsItselfUpWithoutListingVoicesAndStopsOnlyItsOwnSpeech();
  void aLineIsSpeakingUntilTheServiceSaysItEnded();
  void theVoiceComesBackWhenTheServiceDoes();
  void aLineAfterTheServiceStoppedAnsweringConnectsAfresh();
  void aLineTheServiceDiedInIsSaidAgain_data();
  void aLineTheServiceDiedInIsSaidAgain();
  void theVoiceEndsItsThreadWhateverTheServiceDoes_data();
  void theVoiceEndsItsThreadWhateverTheServiceDoes();
};

void TSpeechServiceTest::aLineTheServiceDiedInIsSaidAgain_data() {
  QTest::addColumn<bool>("stopped");  // the host stopped it while the service was away
  QTest::newRow("said again") << false;
  QTest::newRow("stopped meanwhile") << true;
}

// The service dies mid-line (killed, restarted by the desktop): the line is heard again whole
// when it is back, unless the host has stopped it meanwhile.
void TSpeechServiceTest::aLineTheServiceDiedInIsSaidAgain() {
  QFETCH(bool, stopped);
  TSpeakingService service;
  service.LineMs = 10000;
  TSpeechVoice voice(TVoiceTuning{});
  QSignalSpy states(&voice, &TVoice::StateChanged);
  voice.Connect();
  QTRY_COMPARE(States(states), QList{TVoice::TState::Ready});
  voice.Say(QStringLiteral("Длинная строка"));
  QTRY_VERIFY(States(states).endsWith(TVoice::TState::Speaking));
  service.Die();
  QTRY_COMPARE(States(states).value(states.size() - 1), TVoice::TState::Silent);
  if (stopped) voice.Stop();
  service.Listen();
  const QString line = QStringLiteral("TEXT <speak>Длинная строка</speak>");
  if (stopped) {
    QTest::qWait(1500);  // past the pause before the voice would connect again
    QCOMPARE(service.Commands.count(line), 1);
    QCOMPARE(service.Connections, 1);
    return;
  }
  QTRY_COMPARE_WITH_TIMEOUT(service.Commands.count(line), 2, 5000);
  QCOMPARE(service.Connections, 2);
  QTRY_VERIFY(States(states).endsWith(TVoice::TState::Speaking));
}

void TSpeechServiceTest::theVoiceEndsItsThreadWhateverTheServiceDoes_data() {
  QTest::addColumn<int>("mode");  // a TFakeService mode, or -1: a service saying a line
  QTest::addColumn<bool>("frozen");
  QTest::newRow("no service") << int(TFakeService::Absent) << false;
  QTest::newRow("closes the connection") << int(TFakeService::Closes) << false;
  QTest::newRow("never answers") << int(TFakeService::Hangs) << false;
  QTest::newRow("takes no more connections") << int(TFakeService::Full) << false;
  QTest::newRow("mid-line") << -1 << false;
  QTest::newRow("froze mid-line") << -1 << true;
}

// Nothing of the voice outlives it: its thread is ended and waited for, also when the service
// does not answer.
void TSpeechServiceTest::theVoiceEndsItsThreadWhateverTheServiceDoes() {
  QFETCH(int, mode);
  QFETCH(bool, frozen);
  std::unique_ptr<TFakeService> failing;
  std::unique_ptr<TSpeakingService> speaking;
  if (mode >= 0) {
    failing = std::make_unique<TFakeService>(static_cast<TFakeService::TMode>(mode));
  } else {
    speaking = std::make_unique<TSpeakingService>();
    speaking->LineMs = 10000;
  }
  const int before = Threads();
  auto voice = std::make_unique<TSpeechVoice>(TVoiceTuning{});
  QSignalSpy states(voice.get(), &TVoice::StateChanged);
  voice->Connect();
  voice->Say(QStringLiteral("Длинная строка"));
  if (speaking) {
    QTRY_VERIFY(States(states).endsWith(TVoice::TState::Speaking));
    speaking->Frozen = frozen;
    if (frozen) voice->Say(QStringLiteral("Без ответа"));
  }
  QTest::qWait(300);
  QCOMPARE(Threads(), before + 1);
  voice.reset();
  QTRY_COMPARE_WITH_TIMEOUT(Threads(), before, 1000);
  // What it was saying is cancelled on the way out.
  if (speaking && !frozen) QTRY_VERIFY(speaking->Commands.endsWith(QStringLiteral("CANCEL SELF")));
}

// A reply that never comes (a service that froze, or one that died unseen) is waited for a few
// seconds; then the connection is made again, and the latest line said there.
void TSpeechServiceTest::aLineAfterTheServiceStoppedAnsweringConnectsAfresh() {
  TSpeakingService service;
  TSpeechVoice voice(TVoiceTuning{});
  QSignalSpy states(&voice, &TVoice::StateChanged);
  voice.Connect();
  QTRY_COMPARE(States(states), QList{TVoice::TState::Ready});
  service.Frozen = true;
  voice.Say(QStringLiteral("Без ответа"));
  QTRY_VERIFY(service.Commands.endsWith(QStringLiteral("CANCEL SELF")));
  QTest::qWait(1000);
  service.Frozen = false;
  voice.Say(QStringLiteral("Поторопись"));  // too soon: the thread may still get its answer
  QTest::qWait(200);
  QCOMPARE(service.Connections, 1);
  QTRY_VERIFY_WITH_TIMEOUT(
      [&] {
        voice.Say(QStringLiteral("Снова здесь"));
        return service.Commands.contains(QStringLiteral("TEXT <speak>Снова здесь</speak>"));
      }(),
      10000);
  QCOMPARE(service.Connections, 2);
  QTRY_VERIFY(States(states).contains(TVoice::TState::Speaking));
}

void TSpeechServiceTest::theVoiceSetsItselfUpWithoutListingVoicesAndStopsOnlyItsOwnSpeech() {
  TSpeakingService service;
  TSpeechVoice voice(TVoiceTuning{-0.3, 0.5, QStringLiteral("ru+klatt")});
  QSignalSpy states(&voice, &TVoice::StateChanged);
  voice.Connect();
  voice.Say(QStringLiteral("Привет !!! Я Кубырка."));
  QTRY_VERIFY(service.Commands.contains(QStringLiteral("TEXT <speak>Привет! Я Кубырка.</speak>")));
  voice.Stop();
  // One cancel before the line, one for the stop.
  QTRY_COMPARE(service.Commands.filter(QStringLiteral("CANCEL")).size(), 2);
  const QStringList commands = service.Commands;
  for (const char* wanted : {"SET SELF NOTIFICATION BEGIN on", "SET SELF NOTIFICATION END on",
                             "SET SELF NOTIFICATION CANCEL on", "SET SELF SSML_MODE on",
                             "SET self PUNCTUATION none", "SET SELF LANGUAGE ru",
                             "SET SELF PITCH 50", "SET SELF SYNTHESIS_VOICE ru+klatt",
                             "SET SELF RATE -30", "SET SELF PRIORITY NOTIFICATION"})
    QVERIFY2(commands.contains(QLatin1String(wanted), Qt::CaseInsensitive), wanted);
  for (const QString& command : commands) {
    QVERIFY2(!command.startsWith(QLatin1String("LIST"), Qt::CaseInsensitive), qPrintable(command));
    if (command.startsWith(QLatin1String("CANCEL"), Qt::CaseInsensitive))
      QCOMPARE(command.toUpper(), QStringLiteral("CANCEL SELF"));
  }
  QTRY_COMPARE(States(states).value(states.size() - 1), TVoice::TState::Ready);
}

// The host waits for the end of a screen's line before a button says its word: Speaking must
// last until the service reports the end, and a line replaced by another does not end between;
// the new line's beginning is reported all the same.
void TSpeechServiceTest::aLineIsSpeakingUntilTheServiceSaysItEnded() {
  TSpeakingService service;
  TSpeechVoice voice(TVoiceTuning{});
  QSignalSpy states(&voice, &TVoice::StateChanged);
  voice.Connect();
  QTRY_COMPARE(States(states), QList{TVoice::TState::Ready});
  voice.Say(QStringLiteral("Первая строка"));
  QTRY_COMPARE(States(states).size(), 2);
  voice.Say(QStringLiteral("Вторая строка"));
  QTRY_COMPARE(States(states).size(), 4);
  QTest::qWait(2 * service.LineMs);  // a Ready that came early would be followed by more
  QCOMPARE(States(states), (QList{TVoice::TState::Ready, TVoice::TState::Speaking,
                                  TVoice::TState::Speaking, TVoice::TState::Ready}));
  QVERIFY(service.Commands.contains(QStringLiteral("TEXT <speak>Вторая строка</speak>")));
  // The first line's cancel, and its end, did not count as the end of the second.
  QCOMPARE(service.Commands.filter(QStringLiteral("TEXT ")).size(), 2);
}

// F2 while the service is away (killed, restarted by the desktop): the line waits for it, and
// is said once the voice has connected again after its pause.
void TSpeechServiceTest::theVoiceComesBackWhenTheServiceDoes() {
  TSpeakingService service;
  TSpeechVoice voice(TVoiceTuning{});
  QSignalSpy states(&voice, &TVoice::StateChanged);
  voice.Connect();
  QTRY_COMPARE(States(states), QList{TVoice::TState::Ready});
  service.Die();
  // A service that dies mid-line sends no end: the voice sees it go.
  QTRY_COMPARE(States(states).value(states.size() - 1), TVoice::TState::Silent);
  voice.Say(QStringLiteral("Ещё раз"));
  QTest::qWait(100);
  QCOMPARE(service.Connections, 1);
  service.Listen();
  QTRY_VERIFY_WITH_TIMEOUT(service.Commands.contains(QStringLiteral("TEXT <speak>Ещё раз</speak>")),
                           5000);
  QCOMPARE(service.Connections, 2);
  QTRY_VERIFY(States(states).endsWith(TVoice::TState::Speaking));
  QTRY_COMPARE(States(states).value(states.size() - 1), TVoice::TState::Ready);
}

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
  QTest::addColumn<bool>("reportsSilent");  // at once: one that never answers is given seconds
  QTest::newRow("no service") << int(TFakeService::Absent) << true;
  QTest::newRow("closes the connection") << int(TFakeService::Closes) << true;
  QTest::newRow("answers every command with an error") << int(TFakeService::Errors) << true;
  QTest::newRow("never answers") << int(TFakeService::Hangs) << false;
  QTest::newRow("takes no more connections") << int(TFakeService::Full) << false;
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

  if (reportsSilent) QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty(), 20000);
  for (const QList<QVariant>& state : states)
    QCOMPARE(state.at(0).value<TVoice::TState>(), TVoice::TState::Silent);
  // Closing does not wait on the service beyond a moment.
  form.close();
  host.reset();
  voice.reset();
  fixture.Stop();
}

KUBYRKA_TEST_MAIN(TSpeechServiceTest)
#include "speech_service_test.moc"
