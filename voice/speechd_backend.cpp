// speechd_backend.cpp: the host's voice on speech-dispatcher, spoken to in its protocol (SSIP) by
// the voice's one thread.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/speech_voice.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libspeechd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "voice/spoken_text.h"

extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Notification: the one priority that cuts no other program's speech (a text, the default,
// would cut another program's text; a message, its text too). Whatever another program says
// goes first and the host's line gives way; while a screen reader runs the host leaves the
// speaking to it (THostVoice::SetScreenReader).
constexpr const char* HostPriority = "SET SELF PRIORITY NOTIFICATION";
// After a failure the next try to connect waits this long, twice as long after each further
// failure.
constexpr auto FirstRetry = 500ms;
constexpr auto LastRetry = 5s;
// While connected, how often the thread reads the service's events (a line's beginning and end;
// the end of the connection when the service dies) when no request wakes it.
constexpr auto ListenEvery = 10ms;
// A reply that has not come by then is taken for lost: the service froze, or it died and the
// connection was not seen to close. The connection is dropped and made again.
constexpr auto AnswerWithin = 3s;
// speech-dispatcher --spawn returns once the service listens.
constexpr auto SpawnWithin = 5s;
// On the way out the line of ours being said is cancelled, waiting for the reply this long.
constexpr auto CancelWithin = 50ms;
// How long one wait lasts before the thread looks whether it is to end.
constexpr int SliceMs = 10;

int ServiceLevel(double level) {
  return std::clamp(int(std::lround(level * 100)), -100, 100);
}

enum class TEventType { Begin, End, Cancel, Other };

struct TEvent {
  std::size_t Message;
  TEventType Type;
};

// speech-dispatcher's address as its client library finds it (SPEECHD_ADDRESS, else the user's
// runtime folder), and how to spawn a service there.
struct TAddress {
  bool Unix = true;
  std::string Path;  // of a Unix socket
  std::string Host;  // or an inet socket's
  int Port = 0;
};

std::optional<TAddress> DefaultAddress() {
  char* error = nullptr;
  SPDConnectionAddress* found = spd_get_default_address(&error);
  std::free(error);
  if (!found) return std::nullopt;
  TAddress address;
  if (found->method == SPD_METHOD_UNIX_SOCKET && found->unix_socket_name) {
    address.Path = found->unix_socket_name;
  } else if (found->method == SPD_METHOD_INET_SOCKET && found->inet_socket_host) {
    address.Unix = false;
    address.Host = found->inet_socket_host;
    address.Port = found->inet_socket_port;
  } else {
    SPDConnectionAddress__free(found);
    return std::nullopt;
  }
  SPDConnectionAddress__free(found);
  return address;
}

}  // namespace

// One connection to speech-dispatcher, used by the voice's thread alone. Every wait in it has a
// deadline and ends early when `Aborted` says so.
class TSsipConnection {
public:
  explicit TSsipConnection(std::function<bool()> aborted) : FAborted(std::move(aborted)) {}
  ~TSsipConnection() { Close(); }

  bool IsOpen() const { return FSocket >= 0; }
  // From now on the waits end at their deadlines only: the voice is ending, and its last
  // command is waited for.
  void Leaving() { FLeaving = true; }

  // Connects, spawning the service where it is not running, and sets the voice up.
  bool Open(const TVoiceTuning& tuning) {
    Close();
    const std::optional<TAddress> address = DefaultAddress();
    if (!address) return false;
    if (!Connect(*address) && !(Spawn(*address) && Connect(*address))) return false;
    const char* user = std::getenv("USER");
    // The language is set, not looked for among the voices: listing them costs seconds with
    // espeak-ng's thousands of variants, and the service picks its best Russian voice itself.
    // The priority is HostPriority's, so that the game never cuts another program's speech.
    const bool ready =
        Command(std::string("SET SELF CLIENT_NAME ") + (user && *user ? user : "user") +
                ":kubyrka:host") &&
        Command("SET SELF NOTIFICATION BEGIN on") && Command("SET SELF NOTIFICATION END on") &&
        Command("SET SELF NOTIFICATION CANCEL on") && Command("SET SELF SSML_MODE on") &&
        Command("SET SELF PUNCTUATION none") && Command("SET SELF LANGUAGE ru") &&
        Command("SET SELF PITCH " + std::to_string(ServiceLevel(tuning.Pitch))) &&
        Command(HostPriority);
    if (!ready) {
      Close();
      return false;
    }
    // A name the service does not know leaves its own choice.
    if (!tuning.Name.isEmpty() &&
        !Command("SET SELF SYNTHESIS_VOICE " + tuning.Name.simplified().toStdString()) &&
        !IsOpen())
      return false;
    return true;
  }

  void Close() {
    if (FSocket >= 0) ::close(FSocket);
    FSocket = -1;
    FInput.clear();
    FBlock.clear();
    FReply.reset();
    FEvents.clear();
  }

  // Sends a command and waits for its reply: true when the service accepted it. A connection
  // that failed, or a reply that did not come in time, is closed.
  bool Command(const std::string& command, TClock::duration within = AnswerWithin) {
    return Write(command + "\r\n") && Answer(within) && Accepted();
  }

  // Says SSML `markup`: the message's number at the service, 0 on a failure.
  std::size_t Speak(const std::string& markup) {
    if (!Command("SPEAK")) return 0;
    // The text ends at a line of a single dot: a line that begins with one has it doubled.
    std::string data;
    std::size_t from = 0;
    while (from <= markup.size()) {
      std::size_t end = markup.find('\n', from);
      if (end == std::string::npos) end = markup.size();
      std::string line = markup.substr(from, end - from);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line.front() == '.') data += '.';
      data += line + "\r\n";
      from = end + 1;
    }
    if (!Write(data + ".\r\n") || !Answer(AnswerWithin) || !Accepted()) return 0;
    // "225-<number>\r\n225 OK MESSAGE QUEUED"
    return FReply->size() > 1 ? std::strtoul((*FReply)[0].c_str() + 4, nullptr, 10) : 0;
  }

  // Reads what the service has sent, without waiting; false when the connection is gone.
  bool Read() { return Receive(0); }

  std::deque<TEvent> TakeEvents() { return std::exchange(FEvents, {}); }

private:
  bool Connect(const TAddress& address) {
    if (address.Unix) {
      sockaddr_un to{};
      to.sun_family = AF_UNIX;
      if (address.Path.size() >= sizeof(to.sun_path)) return false;
      std::memcpy(to.sun_path, address.Path.c_str(), address.Path.size() + 1);
      // Without waiting: a service that has stopped taking connections (its queue of them
      // full) would hold a blocking connect, and the voice's end with it, for ever. Tried
      // again in slices, as a reply is waited for.
      FSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      if (FSocket < 0) return false;
      const auto deadline = TClock::now() + AnswerWithin;
      while (::connect(FSocket, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0) {
        const bool busy = errno == EAGAIN || errno == EINTR;
        if (!busy || TClock::now() >= deadline || Aborted()) {
          Close();
          return false;
        }
        ::poll(nullptr, 0, SliceMs);
      }
      return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.Host.c_str(), std::to_string(address.Port).c_str(), &hints, &found) !=
            0 ||
        !found)
      return false;
    FSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    bool connected = false;
    if (FSocket >= 0) {
      connected = ::connect(FSocket, found->ai_addr, found->ai_addrlen) == 0;
      if (!connected && errno == EINPROGRESS) {
        // Waited for in slices, as a reply is.
        const auto deadline = TClock::now() + AnswerWithin;
        pollfd watched{FSocket, POLLOUT, 0};
        while (!connected && TClock::now() < deadline && !Aborted()) {
          if (::poll(&watched, 1, SliceMs) < 0 && errno != EINTR) break;
          if (watched.revents) {
            int error = 0;
            socklen_t length = sizeof(error);
            connected = ::getsockopt(FSocket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
                        error == 0;
            break;
          }
        }
      }
      const int one = 1;
      if (connected) ::setsockopt(FSocket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    }
    freeaddrinfo(found);
    if (!connected) Close();
    return connected;
  }

  // Starts the service as its client library does (SPEECHD_CMD, else speech-dispatcher), with
  // --spawn, which returns once the service listens; only on this machine.
  bool Spawn(const TAddress& address) {
    if (!address.Unix && address.Host != "127.0.0.1" && address.Host != "localhost") return false;
    const char* set = std::getenv("SPEECHD_CMD");
    const std::string command = set && *set ? set : "speech-dispatcher";
    std::vector<std::string> args = {command, "--spawn", "--communication-method"};
    if (address.Unix) {
      args.insert(args.end(), {"unix_socket", "--socket-path", address.Path});
    } else {
      args.insert(args.end(), {"inet_socket", "--port", std::to_string(address.Port)});
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, command.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed) return false;
    // Left to end by itself when the voice ends first.
    const auto deadline = TClock::now() + SpawnWithin;
    int status = 0;
    while (TClock::now() < deadline && !Aborted()) {
      const pid_t ended = ::waitpid(child, &status, WNOHANG);
      if (ended == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (ended < 0 && errno != EINTR) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(SliceMs));
    }
    return false;
  }

  bool Write(const std::string& data) {
    std::size_t sent = 0;
    const auto deadline = TClock::now() + AnswerWithin;
    while (FSocket >= 0 && sent < data.size()) {
      const ssize_t wrote =
          ::send(FSocket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (wrote > 0) {
        sent += std::size_t(wrote);
        continue;
      }
      if (wrote < 0 && (errno == EINTR)) continue;
      if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && TClock::now() < deadline &&
          !Aborted()) {
        pollfd watched{FSocket, POLLOUT, 0};
        ::poll(&watched, 1, SliceMs);
        continue;
      }
      Close();
      return false;
    }
    return FSocket >= 0;
  }

  // Waits for the reply to the command sent, the events before it kept.
  bool Answer(TClock::duration within) {
    FReply.reset();
    const auto deadline = TClock::now() + within;
    while (!FReply) {
      if (TClock::now() >= deadline || Aborted()) {
        Close();
        return false;
      }
      if (!Receive(SliceMs)) return false;
    }
    return true;
  }

  // The reply's code is 2xx.
  bool Accepted() const { return FReply && !FReply->back().empty() && FReply->back()[0] == '2'; }

  // Reads what has come within `waitMs`, into replies and events; false, and closed, when the
  // connection is gone.
  bool Receive(int waitMs) {
    if (FSocket < 0) return false;
    pollfd watched{FSocket, POLLIN, 0};
    const int ready = ::poll(&watched, 1, waitMs);
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return true;
    char buffer[4096];
    const ssize_t got = ::recv(FSocket, buffer, sizeof(buffer), MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
    if (got <= 0) {
      Close();
      return false;
    }
    FInput.append(buffer, std::size_t(got));
    for (std::size_t end; (end = FInput.find("\r\n")) != std::string::npos;) {
      std::string line = FInput.substr(0, end);
      FInput.erase(0, end + 2);
      const bool last = line.size() < 4 || line[3] != '-';
      FBlock.push_back(std::move(line));
      if (last) Take(std::exchange(FBlock, {}));
    }
    return true;
  }

  // A whole reply, or an event: "7xx-<message>\r\n7xx-<client>\r\n7xx <what>".
  void Take(std::vector<std::string> block) {
    const std::string& code = block.back();
    if (code.size() >= 3 && code[0] == '7') {
      TEvent event{block.size() > 1 ? std::strtoul(block[0].c_str() + 4, nullptr, 10) : 0,
                   TEventType::Other};
      if (code.compare(0, 3, "701") == 0) event.Type = TEventType::Begin;
      if (code.compare(0, 3, "702") == 0) event.Type = TEventType::End;
      if (code.compare(0, 3, "703") == 0) event.Type = TEventType::Cancel;
      FEvents.push_back(event);
      return;
    }
    FReply = std::move(block);
  }

  bool Aborted() const { return !FLeaving && FAborted(); }

  const std::function<bool()> FAborted;
  bool FLeaving = false;
  int FSocket = -1;
  std::string FInput;               // received, not yet a whole line
  std::vector<std::string> FBlock;  // the lines of a reply or event not yet whole
  std::optional<std::vector<std::string>> FReply;
  std::deque<TEvent> FEvents;
};

TSpeechVoice::TSpeechVoice(TVoiceTuning tuning, QObject* parent)
    : TVoiceWorker(tuning.Rate, parent), FTuning(std::move(tuning)),
      FService(std::make_unique<TSsipConnection>([this] {
        std::lock_guard lock(FGuard);
        return FAbort;
      })),
      FRetry(FirstRetry) {
  // The voice writes with MSG_NOSIGNAL; a pipe of another library to a service that went away
  // would still end the whole game with SIGPIPE. Ignored, it is an error that library reports.
  std::signal(SIGPIPE, SIG_IGN);
}

TSpeechVoice::~TSpeechVoice() { Finish(); }

void TSpeechVoice::Work() {
  std::unique_lock lock(FGuard);
  // A line the service was saying as it went, said again when it is back unless another
  // request comes first.
  std::optional<TRequest> again;
  bool first = true;
  while (!FAbort) {
    if (!FService->IsOpen()) {
      // Nothing of ours speaks: a stop has nothing to stop.
      if (FPending && FPending->IsStop()) {
        FPending.reset();
        again.reset();
      }
      if (!first && !FPending && !again) {
        FWake.wait(lock);
        continue;
      }
      if (TClock::now() < FRetryAt) {
        FWake.wait_until(lock, FRetryAt);
        continue;
      }
      first = false;
      lock.unlock();
      const bool opened = FService->Open(FTuning);
      lock.lock();
      FRateSet = false;
      if (!opened) {
        Failed();
        continue;
      }
      FRetry = FirstRetry;
      Report(TState::Ready);
      if (!FPending) FPending = std::move(again);
      again.reset();
      continue;
    }
    if (FPending) {
      const TRequest request = *std::exchange(FPending, std::nullopt);
      again.reset();
      lock.unlock();
      const bool sent = Send(request);
      lock.lock();
      if (!sent) {
        if (!request.IsStop()) again = request;
        Failed();
      }
      continue;
    }
    FWake.wait_for(lock, ListenEvery);
    if (FAbort || FPending) continue;
    lock.unlock();
    const bool alive = Listen();
    lock.lock();
    if (!alive) {
      // A service that dies mid-line sends no end of it: the line is said again.
      again = std::exchange(FSaying, std::nullopt);
      Failed();
    }
  }
  lock.unlock();
  // What this connection said stops; other programs' speech goes on.
  FService->Leaving();
  if (FService->IsOpen() && FSaying) FService->Command("CANCEL SELF", CancelWithin);
  FService->Close();
}

bool TSpeechVoice::Send(const TRequest& request) {
  FSaying.reset();
  FMessage = 0;  // events of earlier lines no longer count
  if (!FService->Command("CANCEL SELF")) return false;
  if (request.IsStop()) {
    FService->TakeEvents();
    Report(TState::Ready);
    return true;
  }
  const int rate = ServiceLevel(request.Rate);
  if (!FRateSet || rate != FRate) {
    if (!FService->Command("SET SELF RATE " + std::to_string(rate))) return false;
    FRate = rate;
    FRateSet = true;
  }
  const std::size_t message = FService->Speak(SpeechMarkup(request.Text).toStdString());
  if (message == 0) return false;
  FSaying = request;
  FMessage = message;
  // Its beginning may have come with the reply.
  return Listen();
}

bool TSpeechVoice::Listen() {
  const bool alive = FService->Read();
  for (const TEvent& event : FService->TakeEvents()) {
    if (FMessage == 0 || event.Message != FMessage) continue;
    if (event.Type == TEventType::Begin) {
      Report(TState::Speaking);
    } else if (event.Type == TEventType::End || event.Type == TEventType::Cancel) {
      FSaying.reset();
      FMessage = 0;
      Report(TState::Ready);
    }
  }
  return alive;
}

void TSpeechVoice::Failed() {
  FService->Close();
  FSaying.reset();
  FMessage = 0;
  Report(TState::Silent);
  FRetryAt = TClock::now() + FRetry;
  FRetry = std::min<TClock::duration>(FRetry * 2, LastRetry);
}

std::unique_ptr<TVoice> MakeSpeechVoice(TVoiceTuning tuning) {
  return std::make_unique<TSpeechVoice>(std::move(tuning));
}
