// io_error.h: the errors of the store file, and the text the player sees for each.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

// The codes of the store's failures. 2 to 5 are the operating system's, 100 and 101 the
// file layer's own; any other errno travels as its own number.
enum TIoCode : int {
  IoFileNotFound = 2,
  IoInvalidFileName = 3,
  IoTooManyOpenFiles = 4,
  IoAccessDenied = 5,
  IoReadBeyondEnd = 100,
  IoDiskFull = 101,
};

// Maps an errno value of this system onto the codes above; any other errno keeps its number.
int IoCodeFromErrno(int err);

// The fixed box text for a code, always ending in a full stop: "File not found." for 2,
// "I/O error 17." for a code without a text of its own.
std::string IoErrorText(int code);

// The same in Russian, without the full stop: "Файл не найден" for 2.
std::string RussianIoText(int code);

// What could not be used: a file, or a folder.
enum class TFailedOn { File, Folder };
// Why a file or a folder could not be made, opened or written, for an errno value: a clause in
// Russian without the name, for the caller's sentence ("нет прав на эту папку"). Every program
// tells the player the same words for the same failure.
std::string FailureReason(int err, TFailedOn what);

// Any error the player must be shown; what() is the whole box text and lives in the object.
class EKubyrkaError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A failed open, read, write, flush or rename of the store file.
class EInOutError : public EKubyrkaError {
public:
  explicit EInOutError(int code) : EKubyrkaError(IoErrorText(code)), FErrorCode(code) {}
  // An errno outside the mapping keeps its number and reads "I/O error <n>.", even where the
  // number equals a code with a text of its own (EIO is 5, yet it is no access denial).
  static EInOutError FromErrno(int err);
  int Code() const noexcept { return FErrorCode; }

private:
  EInOutError(int code, const std::string& text) : EKubyrkaError(text), FErrorCode(code) {}

  int FErrorCode;
};

// A save refused because another program changed, replaced or removed the store since this
// one loaded or saved it; nothing was written.
class EStoreChanged : public EKubyrkaError {
public:
  EStoreChanged();
};

// A lesson refused because every slot of the table is taken.
class ETreeFull : public EKubyrkaError {
public:
  ETreeFull();
};
