// io_error.cpp: errno to store codes, and the fixed texts of the error box.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/io_error.h"

#include <cerrno>
#include <string_view>

#include "engine/store_files.h"

int IoCodeFromErrno(int err) {
#ifdef _WIN32
  // Windows' own codes are the table's: 2 to 5 have their texts, any other keeps its number.
  if (err >= Win32ErrorBase) return err - Win32ErrorBase;
#endif
  switch (err) {
    case ENOENT: return IoFileNotFound;
    case ENAMETOOLONG: return IoInvalidFileName;
    case EMFILE:
    case ENFILE: return IoTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return IoAccessDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return IoDiskFull;
    default: return err;
  }
}

namespace {

std::string WithFullStop(std::string text) {
  if (text.empty() || text.back() != '.') text += '.';
  return text;
}

std::string OtherIoErrorText(int code) { return WithFullStop("I/O error " + std::to_string(code)); }

// Only ENOENT keeps its number when it is mapped.
bool IsMappedErrno(int err) { return err == ENOENT || IoCodeFromErrno(err) != err; }

}  // namespace

EInOutError EInOutError::FromErrno(int err) {
  const int code = IoCodeFromErrno(err);
  return IsMappedErrno(err) ? EInOutError(code) : EInOutError(code, OtherIoErrorText(code));
}

std::string IoErrorText(int code) {
  std::string text;
  switch (code) {
    case IoFileNotFound: text = "File not found"; break;
    case IoInvalidFileName: text = "Invalid filename"; break;
    case IoTooManyOpenFiles: text = "Too many open files"; break;
    case IoAccessDenied: text = "File access denied"; break;
    case IoReadBeyondEnd: text = "Read beyond end of file"; break;
    case IoDiskFull: text = "Disk full"; break;
    default: return OtherIoErrorText(code);
  }
  return WithFullStop(text);
}

std::string RussianIoText(int code) {
  switch (code) {
    case IoFileNotFound: return "Файл не найден";
    case IoInvalidFileName: return "Неверное имя файла";
    case IoTooManyOpenFiles: return "Открыто слишком много файлов";
    case IoAccessDenied: return "Нет доступа к файлу";
    case IoReadBeyondEnd: return "Чтение за концом файла";
    case IoDiskFull: return "Диск заполнен";
    default: return "Ошибка ввода-вывода " + std::to_string(code);
  }
}

std::string FailureReason(int err, TFailedOn what) {
  const bool folder = what == TFailedOn::Folder;
  switch (err) {
    case EACCES:
    case EPERM: return folder ? "нет прав на эту папку" : "нет доступа к файлу";
    case EROFS: return "диск открыт только для чтения";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return "на диске нет места";
    case ENOENT: return folder ? "такой папки нет" : "файла нет";
    case ENOTDIR:
    case EEXIST:
      return folder ? "на её месте или на пути к ней лежит файл, а не папка" : "файла нет";
    case EISDIR: return "это папка, а не файл";
    default:
      return (folder ? "папку не удалось открыть (ошибка " : "файл не удалось открыть (ошибка ") +
             std::to_string(err) + ")";
  }
}

ETreeFull::ETreeFull()
    : EKubyrkaError(
          "Кубырка уже знает 1001 вопрос, и больше ему не запомнить. "
          "Этот урок не сохранён.") {}

EStoreChanged::EStoreChanged()
    : EKubyrkaError(
          "Слова Кубырки изменила другая программа, и этот урок не сохранён. "
          "Закрой игру и открой её снова, тогда Кубырка сможет учиться дальше.") {}
