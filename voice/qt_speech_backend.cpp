// speech_voice.cpp: the host's voice through Qt TextToSpeech, in a thread of its own.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/qt_speech_backend.h"

#include <QMutex>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

#include <csignal>
#include <optional>

namespace {

constexpr unsigned long CloseWaitMs = 1500;

// The Russian locale the engine offers, Russia's first; a QLocale::C locale when there is none.
QLocale RussianLocale(const QList<QLocale>& offered) {
  QLocale found(QLocale::C);
  for (const QLocale& locale : offered) {
    if (locale.language() != QLocale::Russian) continue;
    if (locale.territory() == QLocale::Russia) return locale;
    if (found.language() != QLocale::Russian) found = locale;
  }
  return found;
}

}  // namespace

// Owns the QTextToSpeech, in the voice's thread. The window's thread hands it requests through
// `FPending`; only the latest one counts, so a service that is slow to answer never builds up a
// queue of screens that are gone.
class TSpeechWorker : public QObject {
  Q_OBJECT

public:
  explicit TSpeechWorker(TVoiceTuning tuning) : FTuning(std::move(tuning)) {}

  // In the window's thread: a text to say, or a null string to stop.
  void Post(const QString& text) {
    QMutexLocker lock(&FGuard);
    FPending = text;
    if (FPosted) return;
    FPosted = true;
    QMetaObject::invokeMethod(this, &TSpeechWorker::Take, Qt::QueuedConnection);
  }

  // The rest runs in the voice's thread.
  void Open() {
    FSpeech = new QTextToSpeech(this);
    const QLocale russian = FSpeech->state() == QTextToSpeech::Error
                                ? QLocale(QLocale::C)
                                : RussianLocale(FSpeech->availableLocales());
    if (russian.language() != QLocale::Russian) {
      Fail();
      return;
    }
    FSpeech->setLocale(russian);
    if (!FTuning.Name.isEmpty()) {
      for (const QVoice& voice : FSpeech->availableVoices())
        if (voice.name() == FTuning.Name) FSpeech->setVoice(voice);
    }
    FSpeech->setRate(FTuning.Rate);
    FSpeech->setPitch(FTuning.Pitch);
    if (FSpeech->state() == QTextToSpeech::Error) {
      Fail();
      return;
    }
    connect(FSpeech, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
      if (state == QTextToSpeech::Error) {
        Fail();
      } else if (FUsable) {
        emit StateChanged(state == QTextToSpeech::Speaking ? TVoice::TState::Speaking
                                                           : TVoice::TState::Ready);
      }
    });
    FUsable = true;
    emit StateChanged(TVoice::TState::Ready);
  }

  void Take() {
    std::optional<QString> request;
    {
      QMutexLocker lock(&FGuard);
      request.swap(FPending);
      FPosted = false;
    }
    if (!FUsable || !request) return;
    if (request->isNull()) {
      FSpeech->stop();
    } else {
      FSpeech->say(*request);
    }
  }

  void Close() {
    if (FSpeech && FUsable) FSpeech->stop();
    FUsable = false;
    delete FSpeech;
    FSpeech = nullptr;
    QThread::currentThread()->quit();
  }

signals:
  void StateChanged(TVoice::TState state);

private:
  // A failing engine costs a wait on every call; after the first failure it is left alone.
  void Fail() {
    FUsable = false;
    emit StateChanged(TVoice::TState::Silent);
  }

  const TVoiceTuning FTuning;
  QTextToSpeech* FSpeech = nullptr;
  bool FUsable = false;
  QMutex FGuard;
  std::optional<QString> FPending;  // guarded
  bool FPosted = false;             // guarded: a Take is queued
};

TSpeechVoice::TSpeechVoice(TVoiceTuning tuning, QObject* parent)
    : TVoice(parent), FThread(new QThread), FWorker(new TSpeechWorker(std::move(tuning))) {
  // speech-dispatcher's client library writes to its socket with plain write(): a service that
  // closes the connection at the wrong moment would end the whole game with SIGPIPE. Ignored,
  // the broken pipe is an EPIPE error, which the library reports and the voice falls silent on.
  std::signal(SIGPIPE, SIG_IGN);
  FThread->setObjectName(QStringLiteral("voice"));
  FWorker->moveToThread(FThread);
  connect(FWorker, &TSpeechWorker::StateChanged, this, &TVoice::StateChanged);
  // Queued before the thread runs, so it comes first, before any request.
  QMetaObject::invokeMethod(FWorker, &TSpeechWorker::Open, Qt::QueuedConnection);
}

TSpeechVoice::~TSpeechVoice() {
  if (!FConnecting) {
    delete FWorker;
    delete FThread;
    return;
  }
  disconnect(FWorker, nullptr, this, nullptr);
  QMetaObject::invokeMethod(FWorker, &TSpeechWorker::Close, Qt::QueuedConnection);
  if (FThread->wait(CloseWaitMs)) {
    delete FWorker;
    delete FThread;
  }
  // Otherwise the thread is stuck in the service and both are left to the end of the process.
}

void TSpeechVoice::Connect() {
  if (FConnecting) return;
  FConnecting = true;
  FThread->start(QThread::LowPriority);
}

// An empty text says nothing: it stops.
void TSpeechVoice::Say(const QString& text) { FWorker->Post(text.isEmpty() ? QString() : text); }

void TSpeechVoice::Stop() { FWorker->Post(QString()); }

#include "qt_speech_backend.moc"
