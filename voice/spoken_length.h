// spoken_length.h: about how long an utterance takes to say, and the rate that makes it fit its
// time.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// About how many seconds the utterance takes at the voice's normal rate (170 words a minute), from
// its vowels and pauses (measured against espeak-ng's Russian voice, which the slower voices
// outlast by little; it errs on the long side).
double SpokenSeconds(const QString& utterance);

// A rate from -1 to 1 in words a minute: speech-dispatcher maps it onto espeak-ng's slowest,
// normal and fastest rate, 80, 170 and 449 words a minute, and the Windows voice, eSpeak, is
// given the same.
double WordsPerMinute(double rate);

// The rate, from -1 to 1, at which `utterance` ends within `withinMs`: `rate` itself when it
// does, otherwise just as much faster as it needs, in the service's steps of 0.01 (0: no
// limit). A rate stretches time in proportion to its words a minute.
double RateToFit(const QString& utterance, double rate, int withinMs);
