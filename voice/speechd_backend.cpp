// speechd_backend.cpp: the host's voice on speech-dispatcher's client library, in its own thread.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/speech_voice.h"

#include <libspeechd.h>
#include <poll.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "voice/spoken_text.h"

namespace {

using TClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Notification: the one priority that cuts no other program's speech (a text, the default,
// would cut another program's text; a message, its text too). Whatever another program says
// goes first and the host's line gives way; while a screen reader runs the host leaves the
// speaking to it (THostVoice::SetScreenReader).
constexpr SPDPriority HostPriority = SPD_NOTIFICATION;
// After a failure the next line waits this long before it connects again, twice as long after
// each further failure.
constexpr auto FirstRetry = 500ms;
constexpr auto LastRetry = 5s;
// While connected, how often the thread looks whether the service is still there: a service
// that dies mid-line sends no end of it.
constexpr auto WatchEvery = 200ms;
// A call the service has not answered for this long is taken for lost (a service that froze, or
// a reply the library missed as the service died): the next line starts a new connection in a
// new thread, and the stuck one is left to end when it can. A few at most.
constexpr auto StuckAfter = 3s;
constexpr int MostLeftBehind = 3;

int ServiceLevel(double level) {
  return std::clamp(int(std::lround(level * 100)), -100, 100);
}

struct TEvent {
  std::size_t Message;
  SPDNotificationType Type;
};

}  // namespace

// A line to say, or a stop.
struct TSpeechRequest {
  bool Stop = false;
  std::string Markup;  // SSML
  int Rate = 0;
};

// What the window's thread and the voice's thread share, all under `Guard`. The voice's thread
// keeps it alive after the TSpeechVoice is gone, until it has closed its connection.
struct TSpeechChannel {
  std::mutex Guard;
  std::condition_variable Wake;   // a request, an event, or the close
  std::condition_variable Quiet;  // the close's cancel has been sent
  std::optional<TSpeechRequest> Pending;  // only the latest counts
  std::vector<TEvent> Events;       // from the library's own thread
  bool Closing = false;
  bool Silenced = false;
  bool MaySpeak = false;  // a line was sent and has not ended
  bool Busy = false;      // the voice's thread is in a call to the service, since BusySince
  std::chrono::steady_clock::time_point BusySince;
  TSpeechVoice* Owner = nullptr;
  TVoice::TState Reported = TVoice::TState::Silent;
  bool ReportedAny = false;

  // Under `Guard`: the voice's thread is about to wait on the service.
  void Enter() {
    Busy = true;
    BusySince = std::chrono::steady_clock::now();
  }

  // Under `Guard`. The state reaches the owner in the window's thread; a state queued for an
  // owner that is deleted before it comes is dropped with it.
  void Report(TVoice::TState state) {
    // Each line's beginning counts, also one that replaces another: Speaking again.
    if (ReportedAny && state == Reported && state != TVoice::TState::Speaking) return;
    Reported = state;
    ReportedAny = true;
    if (TSpeechVoice* owner = Owner) {
      QMetaObject::invokeMethod(
          owner, [owner, state] { emit owner->StateChanged(state); }, Qt::QueuedConnection);
    }
  }
};

namespace {

// The library's callbacks carry the client's number, not the connection: each open connection
// is found here by it. Never freed: a callback may come while the process exits.
struct TRegistry {
  std::mutex Guard;
  std::vector<std::pair<std::size_t, std::weak_ptr<TSpeechChannel>>> Channels;
};
TRegistry& Registry() {
  static auto* registry = new TRegistry;
  return *registry;
}

// In the library's thread, which spd_close cancels: nothing here may be a cancellation point
// while a lock is held, so cancelling is held off, and the voice's own thread does the rest.
void OnEvent(std::size_t message, std::size_t client, SPDNotificationType type) {
  int previous = 0;
  pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &previous);
  std::shared_ptr<TSpeechChannel> channel;
  {
    std::lock_guard lock(Registry().Guard);
    for (const auto& [id, entry] : Registry().Channels)
      if (id == client) channel = entry.lock();
  }
  if (channel) {
    std::lock_guard lock(channel->Guard);
    channel->Events.push_back({message, type});
    channel->Wake.notify_all();
  }
  channel.reset();
  pthread_setcancelstate(previous, nullptr);
}

// The connection's number at the service; 0 when it cannot say. (spd_get_client_id reads a
// missing reply, from a service that has closed the connection, as a text and crashes.)
int ClientId(SPDConnection* connection) {
  char* reply = nullptr;
  int client = 0;
  if (spd_execute_command_with_reply(connection, "HISTORY GET CLIENT_ID", &reply) == 0 && reply) {
    // "NNN-<number>\r\nNNN OK ..."
    if (std::strlen(reply) > 4 && reply[3] == '-') client = std::atoi(reply + 4);
  }
  std::free(reply);
  return client;
}

// The voice's thread: one connection at a time, opened, used and, after a failure, opened again
// for a later line.
class TSession {
public:
  TSession(std::shared_ptr<TSpeechChannel> channel, TVoiceTuning tuning)
      : FChannel(std::move(channel)), FTuning(std::move(tuning)) {}

  void Run() {
    TSpeechChannel& channel = *FChannel;
    std::unique_lock lock(channel.Guard);
    Connect(lock);
    while (!channel.Closing) {
      const auto woken = [&] {
        return channel.Closing || channel.Pending || !channel.Events.empty();
      };
      if (FConnection) {
        channel.Wake.wait_for(lock, WatchEvery, woken);
      } else {
        channel.Wake.wait(lock, woken);
      }
      if (channel.Closing) break;
      TakeEvents();
      if (FConnection && !Alive()) {
        Drop(lock);
        Failed();
        continue;
      }
      if (!channel.Pending) continue;
      TSpeechRequest request = std::move(*channel.Pending);
      channel.Pending.reset();
      if (!FConnection) {
        // Nothing of ours speaks; and until the pause after a failure is over, lines are lost.
        if (request.Stop || TClock::now() < FRetryAt) continue;
        if (!Connect(lock) || channel.Closing) continue;
        if (channel.Pending) {
          request = std::move(*channel.Pending);
          channel.Pending.reset();
        }
      }
      Send(lock, request);
    }
    // Closing: what this connection said stops; other programs' speech goes on.
    const bool cancel = FConnection && channel.MaySpeak;
    lock.unlock();
    if (cancel) spd_cancel(FConnection);
    lock.lock();
    channel.Silenced = true;
    channel.Quiet.notify_all();
    Drop(lock);
  }

private:
  // Opens the connection, with `lock` released meanwhile; reports Ready, or Silent.
  bool Connect(std::unique_lock<std::mutex>& lock) {
    FChannel->Enter();
    lock.unlock();
    const bool opened = Open();
    lock.lock();
    FChannel->Busy = false;
    if (!opened) {
      Failed();
      return false;
    }
    FRetry = FirstRetry;
    FChannel->Report(TVoice::TState::Ready);
    return true;
  }

  bool Open() {
    char* error = nullptr;
    FConnection = spd_open2("kubyrka", "host", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    std::free(error);
    if (!FConnection) return false;
    const int client = ClientId(FConnection);
    if (client > 0) {
      std::lock_guard lock(Registry().Guard);
      Registry().Channels.emplace_back(std::size_t(client), FChannel);
      FClient = std::size_t(client);
    }
    FConnection->callback_begin = OnEvent;
    FConnection->callback_end = OnEvent;
    FConnection->callback_cancel = OnEvent;
    // The language is set, not looked for among the voices: listing them costs seconds with
    // espeak-ng's thousands of variants, and the service picks its best Russian voice itself.
    const bool ready = client > 0 && spd_set_notification_on(FConnection, SPD_BEGIN) == 0 &&
                       spd_set_notification_on(FConnection, SPD_END) == 0 &&
                       spd_set_notification_on(FConnection, SPD_CANCEL) == 0 &&
                       spd_set_data_mode(FConnection, SPD_DATA_SSML) == 0 &&
                       spd_set_punctuation(FConnection, SPD_PUNCT_NONE) == 0 &&
                       spd_set_language(FConnection, "ru") == 0 &&
                       spd_set_voice_pitch(FConnection, ServiceLevel(FTuning.Pitch)) == 0;
    if (ready && !FTuning.Name.isEmpty()) {
      // A name the service does not know leaves its own choice.
      spd_set_synthesis_voice(FConnection, FTuning.Name.toUtf8().constData());
    }
    FRate = INT_MIN;
    if (!ready) {
      Close();
      return false;
    }
    return true;
  }

  // Cancels what this connection said and, for a line, says it; `lock` is released meanwhile.
  void Send(std::unique_lock<std::mutex>& lock, const TSpeechRequest& request) {
    TSpeechChannel& channel = *FChannel;
    FMessage = 0;  // events of earlier lines no longer count
    FSending = true;
    if (!request.Stop) channel.MaySpeak = true;
    channel.Enter();
    lock.unlock();
    int message = 0;
    bool sent = spd_cancel(FConnection) == 0;
    if (sent && !request.Stop) {
      if (request.Rate != FRate) {
        sent = spd_set_voice_rate(FConnection, request.Rate) == 0;
        if (sent) FRate = request.Rate;
      }
      if (sent) message = spd_say(FConnection, HostPriority, request.Markup.c_str());
      sent = sent && message > 0;
    }
    lock.lock();
    FSending = false;
    channel.Busy = false;
    if (!sent) {
      Drop(lock);
      Failed();
      return;
    }
    if (request.Stop) {
      channel.MaySpeak = false;
      channel.Report(TVoice::TState::Ready);
      channel.Events.clear();
      return;
    }
    FMessage = std::size_t(message);
    TakeEvents();
  }

  // Under the lock: the events of the line being said become states. While a line is being
  // sent its number is not known yet, and its events wait.
  void TakeEvents() {
    TSpeechChannel& channel = *FChannel;
    if (FSending) return;
    for (const TEvent& event : channel.Events) {
      if (FMessage == 0 || event.Message != FMessage) continue;
      if (event.Type == SPD_EVENT_BEGIN) {
        channel.Report(TVoice::TState::Speaking);
      } else if (event.Type == SPD_EVENT_END || event.Type == SPD_EVENT_CANCEL) {
        channel.MaySpeak = false;
        channel.Report(TVoice::TState::Ready);
      }
    }
    channel.Events.clear();
  }

  // Whether the service still holds the connection's other end.
  bool Alive() const {
    pollfd watched{FConnection->socket, POLLRDHUP, 0};
    if (poll(&watched, 1, 0) < 0) return true;
    return (watched.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) == 0;
  }

  // Under the lock: after a failure the voice is silent until a later line connects again.
  void Failed() {
    FChannel->MaySpeak = false;
    FChannel->Report(TVoice::TState::Silent);
    FRetryAt = TClock::now() + FRetry;
    FRetry = std::min<TClock::duration>(FRetry * 2, LastRetry);
  }

  void Drop(std::unique_lock<std::mutex>& lock) {
    if (!FConnection) return;
    lock.unlock();
    Close();
    lock.lock();
  }

  // Without the lock: closing joins the library's thread, which may be waiting for it.
  void Close() {
    if (FClient != 0) {
      std::lock_guard lock(Registry().Guard);
      auto& channels = Registry().Channels;
      // Only this connection's: a number the service gave again belongs to another.
      channels.erase(std::remove_if(channels.begin(), channels.end(),
                                    [&](const auto& entry) {
                                      return entry.first == FClient &&
                                             entry.second.lock() == FChannel;
                                    }),
                     channels.end());
      FClient = 0;
    }
    spd_close(FConnection);
    FConnection = nullptr;
  }

  const std::shared_ptr<TSpeechChannel> FChannel;
  const TVoiceTuning FTuning;
  SPDConnection* FConnection = nullptr;
  std::size_t FClient = 0;
  std::size_t FMessage = 0;  // the line whose events count
  bool FSending = false;
  int FRate = INT_MIN;  // the rate set on the connection
  TClock::time_point FRetryAt{};
  TClock::duration FRetry = FirstRetry;
};

}  // namespace

TSpeechVoice::TSpeechVoice(TVoiceTuning tuning, QObject* parent)
    : TVoice(parent), FTuning(std::move(tuning)), FChannel(std::make_shared<TSpeechChannel>()) {
  // The client library writes to its socket with plain write(): a service that closes the
  // connection at the wrong moment would end the whole game with SIGPIPE. Ignored, the broken
  // pipe is an error the library reports, and the voice falls silent on it.
  std::signal(SIGPIPE, SIG_IGN);
  FChannel->Owner = this;
}

TSpeechVoice::~TSpeechVoice() {
  std::unique_lock lock(FChannel->Guard);
  FChannel->Owner = nullptr;
  FChannel->Closing = true;
  FChannel->Wake.notify_all();
  if (!FConnecting) return;
  // A line of ours may still be playing: the thread cancels it, and is given a moment to.
  if (FChannel->MaySpeak) {
    FChannel->Quiet.wait_for(lock, std::chrono::milliseconds(CloseWaitMs),
                             [&] { return FChannel->Silenced; });
  }
}

void TSpeechVoice::Connect() {
  if (FConnecting) return;
  FConnecting = true;
  std::thread([channel = FChannel, tuning = FTuning] { TSession(channel, tuning).Run(); })
      .detach();
}

void TSpeechVoice::Post(TSpeechRequest request) {
  std::unique_lock lock(FChannel->Guard);
  const bool stuck = FConnecting && FChannel->Busy &&
                     std::chrono::steady_clock::now() - FChannel->BusySince > StuckAfter;
  if (stuck && FLeftBehind < MostLeftBehind) {
    ++FLeftBehind;
    FChannel->Owner = nullptr;
    FChannel->Closing = true;
    FChannel->Wake.notify_all();
    lock.unlock();
    FChannel = std::make_shared<TSpeechChannel>();
    FChannel->Owner = this;
    FConnecting = false;
    Connect();
    lock = std::unique_lock(FChannel->Guard);
  }
  FChannel->Pending = std::move(request);
  FChannel->Wake.notify_all();
}

void TSpeechVoice::Say(const QString& text) { SayWithin(text, 0); }

void TSpeechVoice::SayWithin(const QString& text, int withinMs) {
  if (text.isEmpty()) {
    Stop();
    return;
  }
  TSpeechRequest request;
  request.Markup = SpeechMarkup(text).toStdString();
  request.Rate = ServiceLevel(RateToFit(text, FTuning.Rate, withinMs));
  Post(std::move(request));
}

void TSpeechVoice::Stop() {
  TSpeechRequest request;
  request.Stop = true;
  Post(std::move(request));
}

std::unique_ptr<TVoice> MakeSpeechVoice(TVoiceTuning tuning) {
  return std::make_unique<TSpeechVoice>(std::move(tuning));
}
