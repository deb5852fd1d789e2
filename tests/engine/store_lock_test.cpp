// store_lock_test.cpp: one program per store, by whatever path, and a lock that dies with it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/store_lock.h"
#include "engine/word_tree.h"
#include "tests/engine/test_support.h"

namespace {

namespace fs = std::filesystem;

// Runs from another folder, so that a relative path is taken from there.
class TCurrentFolder {
public:
  // The old folder is remembered in the initializer, before the body changes it. The destructor
  // goes back there, also when a failed check leaves the test early.
  explicit TCurrentFolder(const fs::path& folder) : FPrevious(fs::current_path()) {
    fs::current_path(folder);
  }
  ~TCurrentFolder() { fs::current_path(FPrevious); }

private:
  fs::path FPrevious;
};

TEST(StoreLock, EveryPathToTheSameStoreMeetsTheSameLock) {
  TTempDir dir;
  fs::create_directories(dir.Path() / "game");
  fs::create_symlink(dir.Path() / "game", dir.Path() / "desktop-folder");
  // The store does not exist yet, so this link dangles. The lock has to follow it all the same to
  // arrive at the name the other paths lead to.
  fs::create_symlink(dir.Path() / "game" / StoreFileName, dir.Path() / "link.vpr");
  const std::string store = (dir.Path() / "game" / StoreFileName).string();

  TStoreLock first(store);
  ASSERT_EQ(first.State(), TLockState::Taken);
  // The lock is a file of its own beside the store, named by adding ".lock" to the store's name.
  EXPECT_TRUE(fs::exists(store + ".lock"));
  EXPECT_FALSE(fs::exists(store)) << "the lock makes no store";
  for (const std::string& other :
       {store, (dir.Path() / "link.vpr").string(),
        (dir.Path() / "desktop-folder" / StoreFileName).string(),
        (dir.Path() / "game" / "." / StoreFileName).string()}) {
    TStoreLock second(other);
    EXPECT_EQ(second.State(), TLockState::HeldByAnother) << other;
    EXPECT_EQ(second.Key(), first.Key()) << other;
  }
  {
    // The block keeps the changed folder in force while the relative name is resolved, and ends it
    // before the next lock is tried.
    TCurrentFolder here(dir.Path() / "game");
    TStoreLock relative(StoreFileName);
    EXPECT_EQ(relative.State(), TLockState::HeldByAnother);
  }
  TStoreLock elsewhere((dir.Path() / "Other.vpr").string());
  EXPECT_EQ(elsewhere.State(), TLockState::Taken) << "another store has a lock of its own";
  EXPECT_NE(elsewhere.Key(), first.Key());
}

TEST(StoreLock, IsFreeAgainOnceItsHolderIsGone) {
  TTempDir dir;
  {
    // The holder has to be destroyed before the second try, since two lock objects exclude each
    // other even within one process.
    TStoreLock first(dir.Store());
    ASSERT_TRUE(first.Taken());
  }
  TStoreLock again(dir.Store());
  EXPECT_TRUE(again.Taken());
}

TEST(StoreLock, ALinkAtTheLocksNameIsNotFollowed) {
  TTempDir dir;
  const fs::path victim = dir.Path() / "victim";
  // The target does not exist. An open that followed the link and created what is missing would
  // make "victim"; one that refuses links reports ELOOP, and that is the error expected here.
  fs::create_symlink(victim, dir.Store() + ".lock");
  TStoreLock lock(dir.Store());
  EXPECT_EQ(lock.State(), TLockState::Unavailable);
  EXPECT_EQ(lock.Error(), ELOOP);
  EXPECT_FALSE(fs::exists(victim));
}

TEST(StoreLock, AFolderThatTakesNoLockFileLeavesTheLockUnavailable) {
  TTempDir dir;
  TFaultyFiles files;
  files.Refused[TFileOp::Lock] = EROFS;
  TStoreLock lock(dir.Store(), files);
  EXPECT_EQ(lock.State(), TLockState::Unavailable);
  EXPECT_EQ(lock.Error(), EROFS);
  // Without a lock file there is no identity to give, unlike HeldByAnother, where the key is
  // known.
  EXPECT_TRUE(lock.Key().empty());
}

// Root walks through permissions, so the read-only folder is played in a child process as an
// ordinary account where there is one.
TEST(StoreLock, AnExistingLockFileWorksInAReadOnlyFolder) {
  TTempDir dir;
  // The child may run as another account, which has to be able to pass through this folder to
  // reach the one inside.
  fs::permissions(dir.Path(), fs::perms(0755));
  const fs::path folder = dir.Path() / "readonly";
  fs::create_directory(folder);
  const std::string store = (folder / StoreFileName).string();
  { TStoreLock once(store); }  // leaves the lock file, 0644 and not ours in the child
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The group goes first, because after setuid the process no longer has the right to change it.
    // Status 3 tells this failure apart from a wrong lock state, which ends with 1.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(3);
    TStoreLock first(store);
    TStoreLock second(store);
    const bool ok = first.Taken() && second.State() == TLockState::HeldByAnother;
    // _exit skips destructors and the test framework's own ending, which belong to the parent; the
    // child must not clean up the folder the parent still uses.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  // An ordinary account needs write permission on the folder again before the files in it can be
  // deleted.
  fs::permissions(folder, fs::perms(0755));
}

// A real second process: the lock is held across processes and dropped by a kill -9.
TEST(StoreLock, AKilledHolderLeavesNoStaleLock) {
  TTempDir dir;
  // The pipe orders the two processes: the parent tries the lock only after the child has reported
  // that it holds it.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    TStoreLock lock(dir.Store());
    const char state = lock.Taken() ? 'T' : 'F';
    if (write(ready[1], &state, 1) != 1) _exit(2);
    // pause returns after a handled signal, so the loop keeps the child, and with it the lock,
    // alive until it is killed.
    for (;;) pause();
  }
  char state = 0;
  ASSERT_EQ(read(ready[0], &state, 1), 1);
  ASSERT_EQ(state, 'T');
  {
    TStoreLock second(dir.Store());
    EXPECT_EQ(second.State(), TLockState::HeldByAnother);
  }
  kill(holder, SIGKILL);
  // Waiting is what makes the next check reliable. Once waitpid returns, the process has ended and
  // the system has closed its files; right after kill the lock could still be held.
  ASSERT_EQ(waitpid(holder, nullptr, 0), holder);
  TStoreLock after(dir.Store());
  EXPECT_TRUE(after.Taken());
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
