// safe_write.h: a file's new contents put in its place whole or not at all, and the sweep of
// what a write cut short left behind.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>

#include "engine/store_files.h"

// Writes all of `bytes` at the handle's place. Returns 0 or an errno; ENOSPC for a write that
// took nothing, as a full disk does.
int WriteAll(TStoreFiles& files, TStoreFiles::THandle handle, std::span<const std::uint8_t> bytes);

// Whether `name`, a name without folder, is one of the temporary names a safe write of the
// file called `fileName` uses, today's "<file>.<8 hex digits>.tmp" or an earlier version's
// "<file>.tmp".
bool IsTemporaryNameOf(const std::string& name, const std::string& fileName);

// Removes every temporary file of `path` (IsTemporaryNameOf) from its folder. Only for a
// caller that knows no other write of that file runs now: a live temporary would go.
void RemoveTemporariesOf(TStoreFiles& files, const std::string& path);

// What a safe write did, for a caller that has more to do with the file it wrote.
struct TSafeWritten {
  bool Created = false;  // the temporary file was made: the folder takes new files
  bool Renamed = false;  // the new contents are the file now, whatever the folder's sync said
  TFileInfo Info;        // the new file, once Renamed
};

// Replaces the contents of the file `target` (links already followed) with `bytes`: a
// temporary file of a unique name beside it, with the permission bits and group of `like`
// when given, written, synced, closed and renamed over `target`, then the folder synced.
// `beforeRename`, when given, is the last look before the rename; an errno from it stops the
// write. Returns 0, or the first errno; until the rename the target is untouched, and no
// temporary file stays.
int SafeWrite(TStoreFiles& files, const std::string& target, std::span<const std::uint8_t> bytes,
              const TFileInfo* like, std::mt19937_64& random, TSafeWritten& written,
              const std::function<int()>& beforeRename = {});
