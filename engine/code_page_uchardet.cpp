// code_page_uchardet.cpp: the code page of a text as uchardet, the library made for it, names it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <uchardet/uchardet.h>

#include <memory>
#include <string>

#include "engine/code_page.h"

TCodePageGuess DetectCodePage(std::string_view bytes) {
  const std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(
      uchardet_new(), uchardet_delete);
  TCodePageGuess guess;
  if (!detector || uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0) {
    return guess;
  }
  uchardet_data_end(detector.get());
  const std::string name = uchardet_get_charset(detector.get());
  if (name == "WINDOWS-1251") {
    guess.Page = TCodePage::Windows1251;
  } else if (name == "KOI8-R") {
    guess.Page = TCodePage::Koi8R;
  } else if (name == "IBM866") {
    guess.Page = TCodePage::Cp866;
  } else {
    guess.Other = name;
  }
  return guess;
}
