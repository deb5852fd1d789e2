// crash_test.cpp: killed saves leave no short or mixed file, a killed lock holder no stale lock.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/io_error.h"
#include "engine/store_lock.h"
#include "engine/word_tree.h"
#include "tests/engine/test_support.h"

namespace {

constexpr int Lessons = 40;
#ifdef _WIN32
constexpr int Kills = 100;       // each kill starts a whole process
constexpr int StartUs = 150000;  // about what starting one takes under wine
#else
constexpr int Kills = 300;
constexpr int StartUs = 0;
#endif

// Lesson i hangs below node (i-1)/2, on the ДА branch for odd i: a small balanced tree.
void Teach(TWordTree& tree, int i) {
  tree.AppendNode(Cp("Вопрос номер " + std::to_string(i) + "?"), Cp("да" + std::to_string(i)),
                  Cp("нет" + std::to_string(i)), i == 0 ? -1 : (i - 1) / 2, i % 2 == 1);
}

// The file after each number of lessons, as the same lessons leave it in memory.
std::vector<TBytes> Versions() {
  TMemoryFiles files;
  TWordTree tree("store", files);
  tree.LoadStore();
  std::vector<TBytes> versions{files.Files["store"]};
  for (int i = 0; i < Lessons; ++i) {
    Teach(tree, i);
    versions.push_back(files.Files["store"]);
  }
  return versions;
}

unsigned SeedFromEnvironment() {
  if (const char* s = std::getenv("KUBYRKA_SEED")) return static_cast<unsigned>(std::stoul(s));
  return std::random_device{}();
}

void SleepUs(int us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); }

// A child that teaches the lessons into `store` and ends with 0, or 2 on an error.
[[noreturn]] void TeachAll(const std::string& store) {
  TWordTree tree(store);
  try {
    tree.LoadStore();
    while (tree.NodeCount() < Lessons) Teach(tree, tree.NodeCount());
  } catch (...) {
    std::_Exit(2);
  }
  std::_Exit(0);
}

[[noreturn]] void TakeTurns(const std::string& store);

// Another process doing `work` ("teach" or "turns") on `store`, killed as hard as the system
// kills: SIGKILL on POSIX, TerminateProcess on Windows.
class TChild {
public:
  TChild(const char* work, const std::string& store);
  void Kill();
  // The exit status once the child ended, waiting at most `ms`; -1 while it runs.
  int Wait(int ms);

private:
#ifdef _WIN32
  PROCESS_INFORMATION FProcess{};
#else
  pid_t FPid = -1;
#endif
  bool FEnded = false;
  int FStatus = -1;
};

#ifdef _WIN32
// Windows has no fork: the child is this program again, told its work by the environment.
// The static initialiser runs it before GoogleTest starts.
const bool IsChild = [] {
  const char* work = std::getenv("KUBYRKA_CRASH_CHILD");
  const char* store = std::getenv("KUBYRKA_CRASH_STORE");
  if (!work || !store) return false;
  if (std::string(work) == "turns") TakeTurns(store);
  TeachAll(store);
}();

TChild::TChild(const char* work, const std::string& store) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  SetEnvironmentVariableA("KUBYRKA_CRASH_CHILD", work);
  SetEnvironmentVariableA("KUBYRKA_CRASH_STORE", store.c_str());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::wstring line = L"\"" + std::wstring(self) + L"\"";
  BOOL made = FALSE;
  for (int attempt = 0; attempt < 3 && !made; ++attempt) {
    made = CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &FProcess);
    // Wine now and then fails a start with an internal error; said, not hidden.
    if (!made) std::cout << "CreateProcess failed with " << GetLastError() << "\n";
  }
  SetEnvironmentVariableA("KUBYRKA_CRASH_CHILD", nullptr);
  SetEnvironmentVariableA("KUBYRKA_CRASH_STORE", nullptr);
  EXPECT_TRUE(made) << "CreateProcess failed: " << GetLastError();
  if (!made) FEnded = true;
}

void TChild::Kill() {
  if (!FEnded) TerminateProcess(FProcess.hProcess, 9);
}

int TChild::Wait(int ms) {
  if (FEnded) return FStatus;
  if (WaitForSingleObject(FProcess.hProcess, static_cast<DWORD>(ms)) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(FProcess.hProcess, &code);
  CloseHandle(FProcess.hProcess);
  CloseHandle(FProcess.hThread);
  FEnded = true;
  FStatus = static_cast<int>(code);
  return FStatus;
}
#else
TChild::TChild(const char* work, const std::string& store) {
  FPid = fork();
  EXPECT_GE(FPid, 0);
  if (FPid == 0) {
    if (std::string(work) == "turns") TakeTurns(store);
    TeachAll(store);
  }
  if (FPid < 0) FEnded = true;
}

void TChild::Kill() {
  if (!FEnded) ::kill(FPid, SIGKILL);
}

int TChild::Wait(int ms) {
  if (FEnded) return FStatus;
  int status = 0;
  for (int waited = 0;; waited += 10) {
    const pid_t done = waitpid(FPid, &status, ms < 0 ? 0 : WNOHANG);
    if (done == FPid) break;
    if (waited >= ms) return -1;
    SleepUs(10000);
  }
  FEnded = true;
  FStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return FStatus;
}
#endif

TEST(Crash, SigkillDuringSavesLeavesAWholeEarlierOrLaterVersion) {
  const unsigned seed = SeedFromEnvironment();
  std::cout << "seed " << seed << " (set KUBYRKA_SEED to repeat)\n";
  std::mt19937 random(seed);
  // A new process takes far longer to start on Windows (and under wine) than a fork: the kill
  // comes later there, so that it still lands in the saves.
  std::uniform_int_distribution<int> delayUs(0, StartUs + 6000);

  const std::vector<TBytes> versions = Versions();
  TTempDir dir;
  int completed = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    TChild child("teach", dir.Store());
    SleepUs(delayUs(random));
    child.Kill();
    ASSERT_NE(child.Wait(60000), -1) << "the child did not end";
    ASSERT_NE(child.Wait(0), 2) << "the child met an error";

    const TBytes file = ReadFileBytes(dir.Store());
    ASSERT_EQ(file.size() % RecordSize, 0u) << "short file after kill " << kill;
    const std::size_t n = file.size() / RecordSize;
    ASSERT_LE(n, std::size_t{Lessons});
    ASSERT_EQ(file, versions[n]) << "mixed file of " << n << " records after kill " << kill;
    if (n == Lessons) {
      ++completed;
      std::filesystem::remove(dir.Store());
    }
  }
  std::cout << Kills << " kills, " << completed << " runs to the last lesson\n";
}

// Two programs that take turns under the lock, one lesson per turn, as the game and the
// companion program would. One of them is killed at a random moment, in its turn or while it
// waits for one; the other must still get the lock, clear the killed one's temporary file and
// finish, and the file is a whole version throughout.
[[noreturn]] void TakeTurns(const std::string& store) {
  for (;;) {
    TStoreLock lock(store);
    if (lock.State() == TLockState::Unavailable) std::_Exit(3);
    if (!lock.Taken()) {
      SleepUs(100);
      continue;
    }
    TWordTree tree(store);
    tree.SetLockHeld(true);
    try {
      tree.LoadStore();
      if (tree.NodeCount() >= Lessons) std::_Exit(0);
      Teach(tree, tree.NodeCount());
    } catch (...) {
      std::_Exit(2);
    }
  }
}

TEST(Crash, AKilledLockHolderLeavesTheStoreToTheOtherProgram) {
  constexpr int Rounds = 25;
  const unsigned seed = SeedFromEnvironment();
  std::cout << "seed " << seed << " (set KUBYRKA_SEED to repeat)\n";
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayUs(0, 20000);

  const std::vector<TBytes> versions = Versions();
  TTempDir dir;
  for (int round = 0; round < Rounds; ++round) {
    std::vector<std::unique_ptr<TChild>> children;
    for (int i = 0; i < 2; ++i) children.push_back(std::make_unique<TChild>("turns", dir.Store()));
    SleepUs(delayUs(random) + StartUs);
    const int victim = round % 2;
    children[victim]->Kill();
    ASSERT_NE(children[victim]->Wait(60000), -1) << "the killed program did not end";

    const TBytes file = ReadFileBytes(dir.Store());
    ASSERT_EQ(file.size() % RecordSize, 0u) << "short file in round " << round;
    ASSERT_EQ(file, versions[file.size() / RecordSize]) << "mixed file in round " << round;

    const int status = children[1 - victim]->Wait(20000);
    if (status == -1) {
      children[1 - victim]->Kill();
      children[1 - victim]->Wait(60000);
      FAIL() << "the other program never got the lock in round " << round;
    }
    ASSERT_EQ(status, 0) << "status " << status;
    ASSERT_EQ(ReadFileBytes(dir.Store()), versions[Lessons]) << "round " << round;
    ASSERT_EQ(FolderNames(dir.Path()),
              (std::vector<std::string>{StoreFileName, std::string(StoreFileName) + ".lock"}))
        << "a killed save's temporary file is cleared under the lock, round " << round;
    std::filesystem::remove(dir.Store());
  }
}

#ifndef _WIN32  // POSIX only: its two savers are forked and report through a pipe
// Two programs on one store without the lock (a folder that takes no lock file), each teaching
// the next lesson of the same course from what it loaded. A saver that meets the other's save
// is refused and loads again. Whatever they interleave, every file anyone can read is a whole
// version, and both reach the last lesson.
TEST(Crash, TwoUnlockedSaversNeverLeaveAShortOrMixedFile) {
  const std::vector<TBytes> versions = Versions();
  TTempDir dir;
  int refusals[2];
  ASSERT_EQ(pipe(refusals), 0);
  pid_t pids[2];
  for (pid_t& pid : pids) {
    pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int refused = 0;
      for (;;) {
        TWordTree tree(dir.Store());
        try {
          tree.LoadStore();
          while (tree.NodeCount() < Lessons) Teach(tree, tree.NodeCount());
          break;
        } catch (const EStoreChanged&) {
          ++refused;
        } catch (...) {
          _exit(2);
        }
      }
      const bool sent = write(refusals[1], &refused, sizeof refused) == ssize_t(sizeof refused);
      _exit(sent ? 0 : 3);
    }
  }
  close(refusals[1]);
  bool done[2] = {false, false};
  int reads = 0;
  while (!done[0] || !done[1]) {
    const TBytes file = ReadFileBytes(dir.Store());
    ASSERT_EQ(file.size() % RecordSize, 0u) << "short file after " << reads << " reads";
    ASSERT_LE(file.size() / RecordSize, std::size_t{Lessons});
    ASSERT_EQ(file, versions[file.size() / RecordSize]) << "mixed file after " << reads << " reads";
    ++reads;
    for (int child = 0; child < 2; ++child) {
      int status = 0;
      if (done[child] || waitpid(pids[child], &status, WNOHANG) != pids[child]) continue;
      done[child] = true;
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
  }
  int total = 0;
  for (int child = 0; child < 2; ++child) {
    int refused = 0;
    ASSERT_EQ(read(refusals[0], &refused, sizeof refused), ssize_t(sizeof refused));
    total += refused;
  }
  close(refusals[0]);
  EXPECT_EQ(ReadFileBytes(dir.Store()), versions[Lessons]);
  std::cout << reads << " reads while both saved, " << total << " saves refused as changed\n";
}

#endif

}  // namespace
