// espeak_windows_backend.cpp: the host's voice on Windows: eSpeak's Russian voice, its samples
// played through waveOut, synthesis and playback in a thread of their own.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>
// windows.h first: mmsystem.h needs its types.
#include <mmsystem.h>

#include <speak_lib.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "voice/espeak_voice.h"
#include "voice/spoken_length.h"

namespace {

constexpr unsigned long CloseWaitMs = 1000;
// eSpeak hands over this much sound at a time: the first of it plays while the rest is made.
constexpr int ChunkMs = 100;
// How often a playing line looks whether its last buffer has been played.
constexpr unsigned long PlaybackPollMs = 10;

// eSpeak's rate in words per minute and its pitch from 0 to 100, from the settings' -1..1 as
// speech-dispatcher maps them for its eSpeak module, so that a setting sounds about the same as
// on Linux.
constexpr double MinWordsPerMinute = 80;
constexpr double NormalWordsPerMinute = 170;
constexpr double MaxWordsPerMinute = 390;

int WordsPerMinute(double rate) {
  rate = std::clamp(rate, -1.0, 1.0);
  const double span = rate < 0 ? NormalWordsPerMinute - MinWordsPerMinute
                                : MaxWordsPerMinute - NormalWordsPerMinute;
  const double wpm = NormalWordsPerMinute + span * rate;
  return static_cast<int>(wpm + 0.5);
}

int PitchLevel(double pitch) {
  return static_cast<int>((std::clamp(pitch, -1.0, 1.0) + 1) * 50 + 0.5);
}

// eSpeak opens its data with the narrow file functions and keeps the path in a buffer of 230
// bytes, "/espeak-data" included. The folder beside the program, as such a path: its short form
// where the long one has letters outside ASCII (a Cyrillic user name), else the ANSI code page's.
std::optional<QByteArray> DataParent() {
  const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
  // Without one of these eSpeak cannot speak Russian, and some of its failures end the process.
  for (const char* file :
       {"phontab", "phonindex", "phondata", "intonations", "ru_dict", "voices/europe/ru"}) {
    const QFileInfo data(folder + QStringLiteral("/espeak-data/") + QLatin1String(file));
    if (!data.isFile() || data.size() == 0) return std::nullopt;
  }
  QByteArray narrow;
  std::vector<wchar_t> wide(folder.size() + 1);
  folder.toWCharArray(wide.data());
  wchar_t shortened[MAX_PATH];
  const DWORD length = GetShortPathNameW(wide.data(), shortened, MAX_PATH);
  if (length > 0 && length < MAX_PATH) {
    const QString shortFolder = QString::fromWCharArray(shortened, static_cast<int>(length));
    const auto ascii = [](QChar c) { return c.unicode() < 128; };
    if (std::all_of(shortFolder.begin(), shortFolder.end(), ascii))
      narrow = shortFolder.toLatin1();
  }
  if (narrow.isEmpty()) {
    narrow = folder.toLocal8Bit();
    if (QString::fromLocal8Bit(narrow) != folder) return std::nullopt;  // not in the code page
  }
  if (narrow.size() + 16 > 230) return std::nullopt;
  return narrow;
}

// One piece of sound handed to waveOut; the header points into the samples.
struct TBuffer {
  std::vector<short> Samples;
  WAVEHDR Header{};
};

}  // namespace

// Owns eSpeak and the sound device, both used from its thread alone. The window's thread hands
// it requests through `FPending`; only the latest one counts, and each one raises `FGeneration`,
// which cuts a line being made or played at once.
class TSpeechWorker : public QObject {
  Q_OBJECT

public:
  explicit TSpeechWorker(TVoiceTuning tuning) : FTuning(std::move(tuning)) {}

  // In the window's thread: a text to say, or a null string to stop; with `withinMs`, said as
  // much faster than the set rate as it needs to end in that time.
  void Post(const QString& text, int withinMs = 0) {
    QMutexLocker lock(&FGuard);
    FPending = text;
    FPendingWithinMs = withinMs;
    ++FGeneration;
    FWake.wakeOne();
  }

  void Quit() {
    QMutexLocker lock(&FGuard);
    FQuit = true;
    ++FGeneration;
    FWake.wakeOne();
  }

  // The voice's thread.
  void Run() {
    const bool opened = Open();
    FState = opened ? TVoice::TState::Ready : TVoice::TState::Silent;
    emit StateChanged(FState);  // Silent too: the host learns that connecting has ended
    while (true) {
      std::optional<QString> request;
      int withinMs = 0;
      quint64 line = 0;
      {
        QMutexLocker lock(&FGuard);
        while (!FPending && !FQuit) FWake.wait(&FGuard);
        if (FQuit) break;
        request.swap(FPending);
        withinMs = FPendingWithinMs;
        line = FGeneration.load();
      }
      if (!opened) continue;
      Cut();
      // A new line follows the old one straight from Speaking: Ready means a line was said.
      if (request->isNull()) {
        if (FState == TVoice::TState::Speaking) Report(TVoice::TState::Ready);
      } else {
        SayLine(*request, line, withinMs);
      }
    }
    if (opened) {
      Cut();
      if (FDevice) waveOutClose(FDevice);
    }
  }

signals:
  void StateChanged(TVoice::TState state);

private:
  bool Open() {
    const std::optional<QByteArray> parent = DataParent();
    if (!parent) return false;
    // eSpeak 1.48 cannot be started again after espeak_Terminate (it crashes): it is started
    // once for the process, and a later voice takes it as it is, with its own settings.
    static const int sampleRate = espeak_Initialize(
        AUDIO_OUTPUT_SYNCHRONOUS, ChunkMs, parent->constData(), espeakINITIALIZE_DONT_EXIT);
    FSampleRate = sampleRate;
    if (FSampleRate <= 0) return false;
    espeak_SetSynthCallback(&TSpeechWorker::Samples);
    const QByteArray name = FTuning.Name.isEmpty() ? QByteArray("ru") : FTuning.Name.toUtf8();
    // A name eSpeak does not have (one of another machine's speech service) leaves Russian.
    if (espeak_SetVoiceByName(name.constData()) != EE_OK &&
        espeak_SetVoiceByName("ru") != EE_OK)
      return false;
    espeak_SetParameter(espeakRATE, WordsPerMinute(FTuning.Rate), 0);
    espeak_SetParameter(espeakPITCH, PitchLevel(FTuning.Pitch), 0);
    OpenDevice();
    return true;
  }

  // The set rate, or just as much faster as the estimate (SpokenSeconds) needs for `text` to end
  // within `withinMs`, within eSpeak's range.
  int RateWithin(const QString& text, int withinMs) const {
    const int set = WordsPerMinute(FTuning.Rate);
    if (withinMs <= 0) return set;
    const double needed = SpokenSeconds(text) * NormalWordsPerMinute / (withinMs / 1000.0);
    return std::min(int(MaxWordsPerMinute), std::max(set, int(std::ceil(needed))));
  }

  // The sound device; tried again for each line while there is none (none plugged in yet, or
  // the audio service restarting).
  bool OpenDevice() {
    if (FDevice) return true;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = static_cast<DWORD>(FSampleRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    HWAVEOUT device = nullptr;
    if (waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
      return false;
    FDevice = device;
    return true;
  }

  // Says `text`, the request of generation `line`; with `withinMs`, fast enough to end in time.
  void SayLine(const QString& text, quint64 line, int withinMs) {
    if (!OpenDevice()) {
      Report(TVoice::TState::Silent);
      return;
    }
    espeak_SetParameter(espeakRATE, RateWithin(text, withinMs), 0);
    Report(TVoice::TState::Speaking);
    FLine = line;
    FSpeaking = this;
    const QByteArray utf8 = text.toUtf8();
    espeak_Synth(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8, nullptr, nullptr);
    FSpeaking = nullptr;
    // Played to its end unless a request comes first, which the loop takes at once.
    QMutexLocker lock(&FGuard);
    while (!FPending && !FQuit && FDevice && !Played())
      FWake.wait(&FGuard, PlaybackPollMs);
    if (FPending || FQuit) return;
    lock.unlock();
    Cut();
    Report(FDevice ? TVoice::TState::Ready : TVoice::TState::Silent);
  }

  // eSpeak's callback, in the voice's thread while espeak_Synth runs: queues the samples, or
  // returns 1 to end the line when a newer request has come.
  static int Samples(short* samples, int count, espeak_EVENT* /*events*/) {
    TSpeechWorker* self = FSpeaking;
    if (!self || self->FGeneration.load() != self->FLine) return 1;
    if (!samples || count <= 0 || !self->FDevice) return 0;
    auto buffer = std::make_unique<TBuffer>();
    buffer->Samples.assign(samples, samples + count);
    buffer->Header.lpData = reinterpret_cast<LPSTR>(buffer->Samples.data());
    buffer->Header.dwBufferLength = static_cast<DWORD>(count * sizeof(short));
    if (waveOutPrepareHeader(self->FDevice, &buffer->Header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR)
      return self->Lost();
    if (waveOutWrite(self->FDevice, &buffer->Header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
      waveOutUnprepareHeader(self->FDevice, &buffer->Header, sizeof(WAVEHDR));
      return self->Lost();
    }
    self->FQueued.push_back(std::move(buffer));
    return 0;
  }

  // The device failed: closed, so that the next line opens it again.
  int Lost() {
    Cut();
    waveOutClose(FDevice);
    FDevice = nullptr;
    return 1;
  }

  bool Played() const {
    return std::all_of(FQueued.begin(), FQueued.end(),
                       [](const auto& buffer) { return buffer->Header.dwFlags & WHDR_DONE; });
  }

  // Stops what plays and gives the buffers back.
  void Cut() {
    if (!FDevice) {
      FQueued.clear();
      return;
    }
    if (!FQueued.empty()) waveOutReset(FDevice);
    for (const auto& buffer : FQueued)
      waveOutUnprepareHeader(FDevice, &buffer->Header, sizeof(WAVEHDR));
    FQueued.clear();
  }

  void Report(TVoice::TState state) {
    if (state == FState) return;
    FState = state;
    emit StateChanged(state);
  }

  static inline TSpeechWorker* FSpeaking = nullptr;  // the worker whose line eSpeak is making

  const TVoiceTuning FTuning;
  int FSampleRate = 0;
  HWAVEOUT FDevice = nullptr;
  std::deque<std::unique_ptr<TBuffer>> FQueued;
  quint64 FLine = 0;  // the generation of the line being said
  TVoice::TState FState = TVoice::TState::Silent;
  QMutex FGuard;
  QWaitCondition FWake;
  std::atomic<quint64> FGeneration = 0;
  std::optional<QString> FPending;  // guarded
  int FPendingWithinMs = 0;         // guarded: FPending's time, 0 for none
  bool FQuit = false;               // guarded
};

TEspeakVoice::TEspeakVoice(TVoiceTuning tuning, QObject* parent)
    : TVoice(parent), FThread(nullptr), FWorker(new TSpeechWorker(std::move(tuning))) {
  FThread = QThread::create([worker = FWorker] { worker->Run(); });
  FThread->setObjectName(QStringLiteral("voice"));
  connect(FWorker, &TSpeechWorker::StateChanged, this, &TVoice::StateChanged, Qt::QueuedConnection);
}

TEspeakVoice::~TEspeakVoice() {
  disconnect(FWorker, nullptr, this, nullptr);
  if (!FConnecting) {
    delete FWorker;
    delete FThread;
    return;
  }
  FWorker->Quit();
  if (FThread->wait(CloseWaitMs)) {
    delete FWorker;
    delete FThread;
  }
  // Otherwise the thread is stuck in the sound device and both are left to the end of the process.
}

void TEspeakVoice::Connect() {
  if (FConnecting) return;
  FConnecting = true;
  FThread->start(QThread::LowPriority);
}

// An empty text says nothing: it stops.
void TEspeakVoice::Say(const QString& text) { FWorker->Post(text.isEmpty() ? QString() : text); }

void TEspeakVoice::SayWithin(const QString& text, int withinMs) {
  FWorker->Post(text.isEmpty() ? QString() : text, withinMs);
}

void TEspeakVoice::Stop() { FWorker->Post(QString()); }

std::unique_ptr<TVoice> MakeSpeechVoice(TVoiceTuning tuning) {
  return std::make_unique<TEspeakVoice>(std::move(tuning));
}

#include "espeak_windows_backend.moc"
