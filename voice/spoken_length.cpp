// spoken_length.cpp: an utterance's length, estimated from its vowels, consonants and pauses.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/spoken_length.h"

#include <QRegularExpression>

namespace {

// Seconds at the normal rate per vowel, per other letter and per pause of a mark. Fitted to
// espeak-ng's Russian voice on the 16 interludes (within 8 %), then raised by 12 % so that the
// estimate errs long: a text said a little faster than it needed beats one cut off.
constexpr double PerVowel = 0.117, PerConsonant = 0.028, PerPause = 0.38;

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
