// children_words.h: twenty words a child teaches the game, none of them the game's own, and their
// phonemes as espeak-ng 1.51 reads them on Linux (espeak-ng -v ru -x): the Windows voice must
// stress and read them the same, phoneme by phoneme, but where `Windows` says otherwise.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct TChildWord {
  const char* Word;
  const char* Phonemes;
  const char* Windows = nullptr;  // eSpeak 1.48's reading, where it differs; the stress never does
};

inline constexpr TChildWord ChildrenWords[] = {
    {"мама", "m'Ama#"},           {"бабушка", "b'AbuSka#"},     {"дедушка", "d;'eduSka#"},
    {"собака", "sVb'Aka#"},       {"кошка", "k'oSka#"},         {"молоко", "mVlVk'o"},
    {"машина", "maS'yna#"},       {"мячик", "m;'AtS;ik"},       {"игрушка", "Ig@-r'uSka#"},
    {"солнце", "s'olntsy"},       {"дерево", "d;'er;ivV"},      {"девочка", "d;'evVtS;ka#"},
    // The л before ь is soft, as eSpeak 1.48 reads it; espeak-ng 1.51 drops the softness.
    {"мальчик", "m'AltS;ik", "m'Al;tS;ik"},
    {"самолёт", "sVmVl;'8t"},     {"черепаха", "tS;ir;ip'Axa#"},
    {"велосипед", "v;ilVs;ip;'et"}, {"конфета", "kVnf;'eta#"},  {"медведь", "m;idv;'et;"},
    {"корова", "kVr'ova#"},       {"мороженое", "mVr'oZynVjI"},
};
