// espeak_windows_backend.cpp: the host's voice on Windows: eSpeak's Russian voice, its samples
// played through waveOut, synthesis and playback in the voice's one thread.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>
// windows.h first: mmsystem.h needs its types.
#include <mmsystem.h>

#include <speak_lib.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "voice/espeak_voice.h"
#include "voice/spoken_length.h"

namespace {

// eSpeak hands over this much sound at a time: the first of it plays while the rest is made.
constexpr int ChunkMs = 100;
// How often a playing line looks whether its last buffer has been played.
constexpr std::chrono::milliseconds PlaybackPoll{10};

// eSpeak's pitch from 0 to 100, from the settings' -1..1 as speech-dispatcher maps it for its
// eSpeak module; the rate in words a minute is speech-dispatcher's too (WordsPerMinute), so that
// a setting sounds about the same as on Linux.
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

}  // namespace

// One piece of sound handed to waveOut; the header points into the samples.
struct TEspeakBuffer {
  std::vector<short> Samples;
  WAVEHDR Header{};
};

// Everything below runs in the voice's thread, which alone uses eSpeak and the sound device.

// The voice whose line eSpeak is making, for its callback.
TEspeakVoice* TEspeakVoice::FMaking = nullptr;

TEspeakVoice::TEspeakVoice(TVoiceTuning tuning, QObject* parent)
    : TVoiceWorker(tuning.Rate, parent), FTuning(std::move(tuning)) {}

TEspeakVoice::~TEspeakVoice() { Finish(); }

void TEspeakVoice::Work() {
  const bool opened = Open();
  Report(opened ? TState::Ready : TState::Silent);  // Silent too: connecting has ended
  std::unique_lock lock(FGuard);
  while (!FAbort) {
    if (!FPending) {
      FWake.wait(lock);
      continue;
    }
    const TRequest request = *std::exchange(FPending, std::nullopt);
    if (!opened) continue;
    lock.unlock();
    Cut();
    // A new line follows the old one straight from Speaking: Ready means a line was said.
    if (!request.IsStop()) {
      SayLine(request);
    } else if (FSpeaking) {
      FSpeaking = false;
      Report(TState::Ready);
    }
    lock.lock();
  }
  lock.unlock();
  Cut();
  if (FDevice) waveOutClose(FDevice);
  FDevice = nullptr;
}

bool TEspeakVoice::Open() {
  const std::optional<QByteArray> parent = DataParent();
  if (!parent) return false;
  // eSpeak 1.48 cannot be started again after espeak_Terminate (it crashes): it is started
  // once for the process, and a later voice takes it as it is, with its own settings.
  static const int sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, ChunkMs,
                                                  parent->constData(), espeakINITIALIZE_DONT_EXIT);
  FSampleRate = sampleRate;
  if (FSampleRate <= 0) return false;
  espeak_SetSynthCallback(
      [](short* samples, int count, espeak_EVENT* /*events*/) { return Samples(samples, count); });
  const QByteArray name = FTuning.Name.isEmpty() ? QByteArray("ru") : FTuning.Name.toUtf8();
  // A name eSpeak does not have (one of another machine's speech service) leaves Russian.
  if (espeak_SetVoiceByName(name.constData()) != EE_OK && espeak_SetVoiceByName("ru") != EE_OK)
    return false;
  espeak_SetParameter(espeakPITCH, PitchLevel(FTuning.Pitch), 0);
  OpenDevice();
  return true;
}

bool TEspeakVoice::OpenDevice() {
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

void TEspeakVoice::SayLine(const TRequest& request) {
  if (!OpenDevice()) {
    FSpeaking = false;
    Report(TState::Silent);
    return;
  }
  espeak_SetParameter(espeakRATE, static_cast<int>(std::lround(WordsPerMinute(request.Rate))), 0);
  FSpeaking = true;
  Report(TState::Speaking);
  FMaking = this;
  const QByteArray utf8 = request.Text.toUtf8();
  espeak_Synth(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0, POS_CHARACTER, 0,
               espeakCHARS_UTF8, nullptr, nullptr);
  FMaking = nullptr;
  // Played to its end unless a request or the end comes first, which the loop takes at once.
  {
    std::unique_lock lock(FGuard);
    while (!FPending && !FAbort && FDevice && !Played())
      FWake.wait_for(lock, PlaybackPoll);
    if (FPending || FAbort) return;
  }
  Cut();
  FSpeaking = false;
  Report(FDevice ? TState::Ready : TState::Silent);
}

bool TEspeakVoice::Interrupted() {
  std::lock_guard lock(FGuard);
  return FPending.has_value() || FAbort;
}

int TEspeakVoice::Samples(short* samples, int count) {
  TEspeakVoice* self = FMaking;
  if (!self || self->Interrupted()) return 1;
  if (!samples || count <= 0 || !self->FDevice) return 0;
  auto buffer = std::make_unique<TEspeakBuffer>();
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

int TEspeakVoice::Lost() {
  Cut();
  waveOutClose(FDevice);
  FDevice = nullptr;
  return 1;
}

bool TEspeakVoice::Played() const {
  return std::all_of(FQueued.begin(), FQueued.end(),
                     [](const auto& buffer) { return buffer->Header.dwFlags & WHDR_DONE; });
}

void TEspeakVoice::Cut() {
  if (FDevice) {
    if (!FQueued.empty()) waveOutReset(FDevice);
    for (const auto& buffer : FQueued)
      waveOutUnprepareHeader(FDevice, &buffer->Header, sizeof(WAVEHDR));
  }
  FQueued.clear();
}

std::unique_ptr<TVoice> MakeSpeechVoice(TVoiceTuning tuning) {
  return std::make_unique<TEspeakVoice>(std::move(tuning));
}

