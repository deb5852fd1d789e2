// session.cpp: the parts of the session's answers that every platform shares.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/session.h"

const char* NoGraphicalSessionMessage() {
  return "Кубырка: нет графического сеанса (не задан DISPLAY), запустите игру на рабочем столе.\n"
         "Kubyrka: there is no graphical session (DISPLAY is not set); start the game on a desktop.\n";
}

TWordsPlace ChooseWordsPlace(const TWordsFacts& facts) {
  if (!facts.ProgramFolder && (facts.Writable || facts.HoldsStore)) return TWordsPlace::Here;
  if (facts.DataWritable || facts.DataHoldsStore) return TWordsPlace::DataFolder;
  return TWordsPlace::Nowhere;
}
