// wide_text_win32.cpp: UTF-16 to UTF-8 and back through Windows' own conversion.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/wide_text.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <climits>

// The conversion runs twice: a call with no buffer only returns the bytes needed, then a second
// fills a string of exactly that size.
std::string Utf8FromWide(std::wstring_view wide) {
  // Windows takes the length as an int and treats zero as an error, so empty and oversized text
  // both give an empty string before any call.
  if (wide.empty() || wide.size() > INT_MAX) return {};
  const int length = static_cast<int>(wide.size());
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string text(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), n, nullptr, nullptr);
  return text;
}

std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int length = static_cast<int>(text.size());
  // An explicit length, not -1, keeps a terminating zero out of the count.
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), n);
  return wide;
}
