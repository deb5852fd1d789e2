// store_document.cpp: reading a store to look at it, and writing it back safely.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store_document.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <limits>
#include <random>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/safe_write.h"
#include "engine/store_lock.h"

namespace {

// The bytes of a file (at most `limit`) and what it is, or the errno that stopped reading them.
// `forReading`: the file is opened for reading only.
int ReadAll(TStoreFiles& files, const std::string& path, std::vector<std::uint8_t>& bytes,
            TFileInfo& info, bool forReading = false,
            std::size_t limit = std::numeric_limits<std::size_t>::max()) {
  TStoreFiles::THandle handle = -1;
  if (const int err = forReading ? files.OpenForReading(path, handle, info)
                                 : files.OpenExisting(path, handle, info)) {
    return err;
  }
  int err = 0;
  while (bytes.size() < limit) {
    std::uint8_t chunk[16384];
    std::size_t got = 0;
    err = files.Read(handle, chunk, std::min(sizeof chunk, limit - bytes.size()), got);
    if (err != 0 || got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  files.Close(handle);
  return err;
}

// Writes a new file that must not exist yet, with the permissions of `like` (a backup of a
// private store stays private); EEXIST when the name is taken.
int WriteNew(TStoreFiles& files, const std::string& path, std::span<const std::uint8_t> bytes,
             const TFileInfo* like) {
  TStoreFiles::THandle handle = -1;
  int err = files.CreateNew(path, handle);
  if (err != 0) return err;
  if (like) err = files.KeepAttributes(handle, *like);
  if (err == 0) err = WriteAll(files, handle, bytes);
  if (err == 0) err = files.Sync(handle);
  const int closeErr = files.Close(handle);
  if (err == 0) err = closeErr;
  if (err != 0) files.Remove(path);
  return err;
}

// "2026-12-25-170412": the time a backup is named by, local.
constexpr std::size_t StampLength = 17;

std::string LocalTime(std::time_t when, const char* format) {
  char text[32] = "";
  // One thread only: the shared result of localtime is safe here, and it exists everywhere.
  if (const std::tm* local = std::localtime(&when)) std::strftime(text, sizeof text, format, local);
  return text;
}

std::string StampNow() {
  return LocalTime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()),
                   "%Y-%m-%d-%H%M%S");
}

bool IsStamp(std::string_view s) {
  if (s.size() != StampLength) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool dash = i == 4 || i == 7 || i == 10;
    if (dash ? s[i] != '-' : (s[i] < '0' || s[i] > '9')) return false;
  }
  return true;
}

// A backup's name "<store>.<stamp>[-N].bak" taken apart; N is 1 without a counter.
struct TBackupName {
  std::string Stamp;
  int Counter = 1;
  std::string Name;
  std::int64_t ModifiedNs = 0;  // when it was written: a copy is never written again
};

std::optional<TBackupName> ParseBackupName(const std::string& name, const std::string& store) {
  const std::string prefix = store + ".";
  constexpr std::string_view suffix = ".bak";
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return std::nullopt;
  const std::string_view middle =
      std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  if (!IsStamp(middle.substr(0, StampLength))) return std::nullopt;
  TBackupName parsed{std::string(middle.substr(0, StampLength)), 1, name};
  const std::string_view rest = middle.substr(StampLength);
  if (rest.empty()) return parsed;
  if (rest.size() < 2 || rest.size() > 5 || rest[0] != '-') return std::nullopt;
  int counter = 0;
  for (const char c : rest.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    counter = counter * 10 + (c - '0');
  }
  if (counter < 2) return std::nullopt;
  parsed.Counter = counter;
  return parsed;
}

// Newest first, by when each was written: a name tells the clock of the moment, and a clock
// that was once ahead, or copies brought from another computer, give names later than the copy
// made now. Copies written in the same instant (a folder copied whole) go by their names.
std::vector<TBackupName> StampedBackups(TStoreFiles& files, const std::string& storePath) {
  std::vector<std::string> names;
  std::vector<TBackupName> found;
  if (files.ListFolder(FolderOf(storePath), names) != 0) return found;
  for (const std::string& name : names) {
    if (auto parsed = ParseBackupName(name, NameOf(storePath))) {
      TFileInfo info;
      if (files.Info(FolderOf(storePath) + name, info) == 0) parsed->ModifiedNs = info.ModifiedNs;
      found.push_back(std::move(*parsed));
    }
  }
  std::sort(found.begin(), found.end(), [](const TBackupName& a, const TBackupName& b) {
    if (a.ModifiedNs != b.ModifiedNs) return a.ModifiedNs > b.ModifiedNs;
    return a.Stamp != b.Stamp ? a.Stamp > b.Stamp : a.Counter > b.Counter;
  });
  return found;
}

// No program of ours wrote this record: a length above its field's, or a link outside every
// table.
bool IsJunk(const TWordNode& n) {
  const auto outside = [](std::int32_t link) { return link < 0 || link >= TWordTree::MaxNodes; };
  return n.Question.Length > TQuestionText::MaxLength || n.YesWord.Length > TWordText::MaxLength ||
         n.NoWord.Length > TWordText::MaxLength || outside(n.YesNext) || outside(n.NoNext);
}

// Records that could not have been written by the game, beyond a damaged one or two.
constexpr int MostJunkRecords = 3;

// Whether a file of `size` bytes whose whole records are `records` (and whose first bytes are
// `head` when it has no whole record) is a store rather than text or other data. Every record
// the game writes holds zero bytes (the high bytes of its links), and text holds none.
bool JudgedAStore(TNodeSpan records, std::span<const std::uint8_t> head, std::int64_t size) {
  if (size <= 0) return true;
  bool zero = std::find(head.begin(), head.end(), std::uint8_t{0}) != head.end();
  int junk = 0;
  for (const TWordNode& node : records) {
    if (!zero) {
      const TRecord record = EncodeRecord(node);
      zero = std::find(record.begin(), record.end(), std::uint8_t{0}) != record.end();
    }
    if (IsJunk(node)) ++junk;
  }
  const bool ragged = size % std::int64_t{RecordSize} != 0;
  return zero && !(ragged && junk > MostJunkRecords);
}

std::vector<TWordNode> DecodeAll(std::span<const std::uint8_t> bytes) {
  std::vector<TWordNode> nodes(std::min<std::size_t>(bytes.size() / RecordSize, TWordTree::MaxNodes));
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    DecodeRecord(std::span<const std::uint8_t, RecordSize>(bytes.data() + i * RecordSize, RecordSize),
                 nodes[i]);
  }
  return nodes;
}

bool EndsWithVpr(const std::string& path) {
  const std::string name = NameOf(path);
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& c : end) c = char(std::tolower(static_cast<unsigned char>(c)));
  return end == ".vpr";
}

// The Russian text of an errno; one without a text of its own keeps its number, also where
// the number equals a code that has one (EIO is 5, yet no access denial).
std::string RussianErrnoText(int err) {
  const int code = IoCodeFromErrno(err);
  return err == ENOENT || code != err ? RussianIoText(code)
                                      : "Ошибка ввода-вывода " + std::to_string(err);
}

std::string TextWriteFailure(int err, bool existed) {
  return RussianErrnoText(err) +
         (existed ? "; текст не записан, прежний файл не тронут." : "; текст не записан.");
}

}  // namespace

std::string RussianErrorText(const std::exception& error) {
  if (const auto* io = dynamic_cast<const EInOutError*>(&error)) {
    return RussianIoText(io->Code()) + ".";
  }
  return error.what();
}

EStoreReread::EStoreReread()
    : EKubyrkaError("Файл изменила другая программа, и он прочитан заново.") {}

EStoreInUse::EStoreInUse()
    : EKubyrkaError("Кубырка сейчас играет с этим файлом; закройте игру и попробуйте снова.") {}

EStoreUnread::EStoreUnread(int code)
    : EKubyrkaError("Файл прочитан не до конца (" + RussianIoText(code) +
                    "), поэтому он не будет перезаписан.") {}

ENotAStore::ENotAStore()
    : EKubyrkaError("Это не файл Кубырки, и словарь поверх него не записывается.") {}

namespace {

std::string ReadOnlyWhy(int err) {
  return err == EROFS ? "диск или папка открыты только для чтения" : "нет права его изменять";
}

}  // namespace

EStoreReadOnly::EStoreReadOnly(int err)
    : EKubyrkaError("Файл только для чтения: " + ReadOnlyWhy(err) + ".") {}

void WriteTextFile(const std::string& path, std::string_view text, const std::string& storePath,
                   TStoreFiles& files) {
  std::string target;
  bool viaLink = false;
  TNameKind kind = TNameKind::Missing;
  if (const int err = files.Resolve(path, target, viaLink, kind)) {
    throw ETextNotWritten(TextWriteFailure(err, false));
  }
  if (kind == TNameKind::Other) {
    throw ETextNotWritten("это папка или устройство, а не файл; текст не записан.");
  }
  TFileInfo old;
  const bool existed = kind == TNameKind::Regular && files.Info(target, old) == 0;
  TFileInfo store;
  if (existed && files.Info(storePath, store) == 0 && store.SameFile(old)) {
    throw ETextNotWritten("это и есть файл Кубырки, из которого пишется текст; он не тронут.");
  }
  if (EndsWithVpr(target) || EndsWithVpr(path)) {
    throw ETextNotWritten("имя кончается на .vpr, как у файла Кубырки; текст в такой файл не "
                          "пишется.");
  }
  if (existed) {
    std::vector<std::uint8_t> bytes;
    TFileInfo info;
    const std::size_t limit = std::size_t{TWordTree::MaxNodes} * RecordSize;
    if (ReadAll(files, target, bytes, info, true, limit) == 0) {
      const std::vector<TWordNode> records = DecodeAll(bytes);
      if (!records.empty() && JudgedAStore(records, {}, info.Size)) {
        throw ETextNotWritten(
            "в нём словарь Кубырки (" +
            CountText(int(records.size()), "вопрос", "вопроса", "вопросов") +
            "), а не текст; он не тронут. Сначала пишется файл Кубырки, потом текст.");
      }
    }
  }

  std::mt19937_64 random(std::random_device{}());
  TSafeWritten written;
  const int err = SafeWrite(files, target,
                            {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                            existed ? &old : nullptr, random, written);
  // The text is whole once renamed; only its name may lag behind a folder that failed to sync.
  if (!written.Renamed) throw ETextNotWritten(TextWriteFailure(err, existed));
  // What an earlier write of this text cut short; a second write of the same file at this very
  // moment, the one that could still need its temporary, would race this one for the name anyway.
  RemoveTemporariesOf(files, target);
}

TStoreDocument::TStoreDocument(std::string path, TStoreFiles& files)
    : FStorePath(std::move(path)), FFiles(files), FTree(std::make_unique<TWordTree>(FStorePath, FFiles)) {}

void TStoreDocument::Look() {
  TFileInfo info;
  FSeen.reset();
  if (FFiles.Info(FStorePath, info) == 0) FSeen = info;
}

void TStoreDocument::Open(bool lookAtLock) {
  FTree = std::make_unique<TWordTree>(FStorePath, FFiles);
  FReadError = 0;
  FExtra = 0;
  FHeldByGame = false;
  FReadOnlyErr = 0;
  FShown.clear();
  FNotAStore = false;
  FAllowOver = false;
  ++FVersion;
  if (lookAtLock) LookAtLock();
  TFileInfo info;
  const int err = FFiles.Info(FStorePath, info);
  FFileExisted = err != ENOENT;
  // Looking must not create the store, which LoadStore would do for a missing one.
  if (!FFileExisted) {
    FSeen.reset();
    return;
  }
  FSeen = info;
  try {
    FTree->LoadStore();
  } catch (const EInOutError& e) {
    FReadError = e.Code();
  }
  if (FReadError == IoAccessDenied && info.Regular) ReadForShowing();
  // The game's own load plays a store it may only read; the Словарик says why and writes nothing.
  if (FReadError == 0 && FTree->ReadOnly()) {
    TStoreFiles::THandle handle = -1;
    TFileInfo probe;
    const int writeErr = FFiles.OpenExisting(FStorePath, handle, probe);
    if (writeErr == 0) {
      FFiles.Close(handle);  // writable again since the load: a write reads it anew
    } else {
      const TNodeSpan read = FTree->InUse();
      FShown.assign(read.begin(), read.end());
      FReadOnlyErr = writeErr;
    }
  }
  const std::uintmax_t read = std::uintmax_t(Nodes().size()) * RecordSize;
  if (FReadError == 0 && info.Size > 0 && std::uintmax_t(info.Size) > read) {
    FExtra = std::uintmax_t(info.Size) - read;
  }
  if (FReadError == 0) JudgeContents(info);
}

void TStoreDocument::ReadForShowing() {
  // The system's own answer to an open for writing says whether this is a matter of rights.
  TStoreFiles::THandle handle = -1;
  TFileInfo info;
  const int writeErr = FFiles.OpenExisting(FStorePath, handle, info);
  if (writeErr == 0) {
    FFiles.Close(handle);
    return;
  }
  if (writeErr != EACCES && writeErr != EROFS && writeErr != EPERM) return;
  std::vector<std::uint8_t> bytes;
  const std::size_t limit = std::size_t{TWordTree::MaxNodes} * RecordSize;
  if (ReadAll(FFiles, FStorePath, bytes, info, true, limit) != 0) return;
  FShown = DecodeAll(bytes);
  FReadOnlyErr = writeErr;
  FReadError = 0;
  FSeen = info;
}

void TStoreDocument::JudgeContents(const TFileInfo& info) {
  std::vector<std::uint8_t> head;
  if (Nodes().empty() && info.Size > 0) {
    TFileInfo again;
    ReadAll(FFiles, FStorePath, head, again, true, RecordSize);
  }
  FNotAStore = !JudgedAStore(Nodes(), head, info.Size);
}

void TStoreDocument::LookAtLock() { FHeldByGame = TStoreLock::HeldByAnother(FStorePath, FFiles); }

std::string TStoreDocument::ReadOnlyReason() const {
  if (FReadError != 0) {
    if (FTree->NodeCount() == 0) {
      return "Файл не удалось прочитать (" + RussianIoText(FReadError) +
             "), поэтому записывать его нельзя.";
    }
    return "Файл прочитан не до конца (" + RussianIoText(FReadError) +
           "): показано то, что удалось прочитать, записывать его нельзя.";
  }
  if (FReadOnlyErr != 0) {
    return "Файл только для чтения: " + ReadOnlyWhy(FReadOnlyErr) +
           ". Словарик только показывает его; сохранить его в текст можно.";
  }
  if (NotAStore()) {
    return "Это не файл Кубырки: в нём не вопросы и слова, а, похоже, текст или другие данные. "
           "Словарик только показывает его и ничего в него не запишет, пока вы не выберете "
           "«Всё равно сохранить как словарь…».";
  }
  if (FHeldByGame) {
    return "Кубырка сейчас играет с этим файлом, поэтому Словарик только показывает его. "
           "Когда игра закроется, исправлять снова будет можно: Словарик заметит это сам.";
  }
  return {};
}

bool TStoreDocument::ChangedOnDisk() const {
  TFileInfo now;
  if (FFiles.Info(FStorePath, now) != 0) return FSeen.has_value();
  return !FSeen || !FSeen->SameVersion(now);
}

void TStoreDocument::CheckWritable() const {
  if (FReadError != 0) throw EStoreUnread(FReadError);
  if (FReadOnlyErr != 0) throw EStoreReadOnly(FReadOnlyErr);
  if (NotAStore()) throw ENotAStore();
}

std::string TStoreDocument::Replace(std::span<const TWordNode> nodes, bool keepBackup) {
  if (nodes.size() > std::size_t(TWordTree::MaxNodes)) throw ETreeFull();
  return DoWrite(FVersion, [nodes](TNodeSpan, bool changed) {
    // Prepared on a tree that is gone: the caller must look at the new one first.
    if (changed) throw EStoreReread();
    return std::vector<TWordNode>(nodes.begin(), nodes.end());
  }, keepBackup).Backup;
}

TWriteResult TStoreDocument::Write(std::uint64_t preparedOn, const TTreeEdit& edit) {
  return DoWrite(preparedOn, edit, true);
}

TWriteResult TStoreDocument::DoWrite(std::uint64_t preparedOn, const TTreeEdit& edit,
                                     bool keepBackup) {
  CheckWritable();
  // Built from UTF-8 explicitly: from a narrow string mingw's path would read the ANSI code page.
  const std::filesystem::path folder =
      std::filesystem::path(std::u8string(FStorePath.begin(), FStorePath.end())).parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw EInOutError::FromErrno(ec.value());
  }
  // The lock keeps a game from starting on the store while it is replaced.
  const TStoreLock lock(FStorePath, FFiles);
  FHeldByGame = lock.State() == TLockState::HeldByAnother;
  if (FHeldByGame) throw EStoreInUse();
  if (ChangedOnDisk()) {
    Open(false);
    CheckWritable();
  }
  FTree->SetLockHeld(lock.Taken());

  TWriteResult result;
  result.Changed = FVersion != preparedOn;
  const std::vector<TWordNode> next = edit(Nodes(), result.Changed);
  if (next.size() > std::size_t(TWordTree::MaxNodes)) throw ETreeFull();
  if (keepBackup && FSeen && FSeen->Size > 0) result.Backup = Backup();
  try {
    FTree->ReplaceNodes(next);
  } catch (const EStoreChanged&) {
    Open(false);
    throw EStoreReread();
  }
  ++FVersion;
  FFileExisted = true;
  FExtra = 0;
  FNotAStore = false;
  Look();
  return result;
}

std::string TStoreDocument::Backup() {
  std::vector<std::uint8_t> bytes;
  TFileInfo store;
  if (const int err = ReadAll(FFiles, FStorePath, bytes, store)) throw EInOutError::FromErrno(err);
  const std::string stamp = StampNow();
  const std::string stamped = FStorePath + "." + stamp;
  // A counter for copies made within one second (a script that runs an import in a loop makes
  // many), past the highest one there: a name freed by removing an old copy is not reused, so
  // names keep the order in which the copies were made.
  int first = 1;
  for (const TBackupName& b : StampedBackups(FFiles, FStorePath)) {
    if (b.Stamp == stamp) first = std::max(first, b.Counter + 1);
  }
  for (int i = first; i <= 9999; ++i) {
    const std::string name = stamped + (i == 1 ? "" : "-" + std::to_string(i)) + ".bak";
    const int err = WriteNew(FFiles, name, bytes, &store);
    if (err == 0) {
      RemoveOldBackups(name);
      return name;
    }
    if (err != EEXIST) throw EInOutError::FromErrno(err);
  }
  throw EInOutError::FromErrno(EEXIST);
}

void TStoreDocument::RemoveOldBackups(const std::string& made) {
  // The copy just made is the one this change promises to keep, whatever the others say.
  std::size_t kept = 1;
  for (const TBackupName& b : StampedBackups(FFiles, FStorePath)) {
    const std::string path = FolderOf(FStorePath) + b.Name;
    if (path == made) continue;
    if (kept < std::size_t(KeptBackups)) {
      ++kept;
    } else {
      FFiles.Remove(path);
    }
  }
}

std::vector<TBackup> TStoreDocument::Backups() const {
  std::vector<TBackup> list;
  const auto add = [&](const std::string& path, const std::string& date) {
    TFileInfo info;
    if (FFiles.Info(path, info) != 0 || !info.Regular) return;
    const auto records = std::min<std::int64_t>(info.Size / std::int64_t{RecordSize},
                                                TWordTree::MaxNodes);
    list.push_back({path, date, int(records)});
  };
  const std::string now = StampNow();
  for (const TBackupName& b : StampedBackups(FFiles, FStorePath)) {
    const std::string& t = b.Stamp;  // YYYY-MM-DD-HHMMSS
    add(FolderOf(FStorePath) + b.Name, t.substr(8, 2) + "." + t.substr(5, 2) + "." +
                                            t.substr(0, 4) + " " + t.substr(11, 2) + ":" +
                                            t.substr(13, 2) + ":" + t.substr(15, 2));
    if (!list.empty() && list.back().Path == FolderOf(FStorePath) + b.Name) {
      list.back().LaterThanNow = t > now;
    }
  }
  // The one copy earlier versions kept, always the oldest.
  TFileInfo legacy;
  if (FFiles.Info(FStorePath + ".bak", legacy) == 0) {
    add(FStorePath + ".bak",
        LocalTime(std::time_t(legacy.ModifiedNs / 1000000000), "%d.%m.%Y %H:%M:%S"));
  }
  return list;
}
