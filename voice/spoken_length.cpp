// spoken_length.cpp: an utterance's length, estimated from its vowels, consonants and pauses.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/spoken_length.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Seconds at the normal rate per vowel, per other letter and per pause of a mark. Fitted to
// espeak-ng's Russian voice on the 16 interludes (within 8 %), then raised by 12 % so that the
// estimate errs long: a text said a little faster than it needed beats one cut off.
constexpr double PerVowel = 0.117, PerConsonant = 0.028, PerPause = 0.38;

// speech-dispatcher's rate for espeak-ng: -1..0..1 onto its minimum, normal and maximum words
// per minute (EspeakMinRate, EspeakNormalRate, EspeakMaxRate as Debian ships them).
constexpr double SlowestWpm = 80, NormalWpm = 170, FastestWpm = 449;

}  // namespace

double SpokenSeconds(const QString& utterance) {
  static const QString Vowels = QStringLiteral("аеёиоуыэюяАЕЁИОУЫЭЮЯ");
  static const QRegularExpression Pauses(QStringLiteral("[.,!?…;:]+|\\s-(?=\\s|$)"));
  int vowels = 0, consonants = 0;
  for (const QChar c : utterance) {
    if (Vowels.contains(c)) {
      ++vowels;
    } else if (c.isLetter()) {
      ++consonants;
    }
  }
  int pauses = 0;
  for (auto match = Pauses.globalMatch(utterance); match.hasNext(); match.next()) ++pauses;
  return vowels * PerVowel + consonants * PerConsonant + pauses * PerPause;
}

double WordsPerMinute(double rate) {
  rate = std::clamp(rate, -1.0, 1.0);
  return rate < 0 ? NormalWpm + (NormalWpm - SlowestWpm) * rate
                  : NormalWpm + (FastestWpm - NormalWpm) * rate;
}

double RateToFit(const QString& utterance, double rate, int withinMs) {
  if (withinMs <= 0) return rate;
  const double needed = SpokenSeconds(utterance) * NormalWpm / (withinMs / 1000.0);
  if (needed <= WordsPerMinute(rate)) return rate;
  const double faster = needed < NormalWpm ? (needed - NormalWpm) / (NormalWpm - SlowestWpm)
                                           : (needed - NormalWpm) / (FastestWpm - NormalWpm);
  // Rounded up to the service's whole steps of 0.01.
  return std::min(1.0, std::ceil(faster * 100) / 100);
}
