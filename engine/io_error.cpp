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

ETreeFull::ETreeFull()
    : EKubyrkaError(
          "Кубырка уже знает 1001 вопрос, и больше ему не запомнить. "
          "Этот урок не сохранён.") {}

EStoreChanged::EStoreChanged()
    : EKubyrkaError(
          "Слова Кубырки изменила другая программа, и этот урок не сохранён. "
          "Закрой игру и открой её снова, тогда Кубырка сможет учиться дальше.") {}
