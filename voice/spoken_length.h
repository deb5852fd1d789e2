// spoken_length.h: about how long an utterance takes to say, for a voice to make it fit its time.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// About how many seconds the utterance takes at the voice's normal rate (170 words a minute), from
// its vowels and pauses (measured against espeak-ng's Russian voice, which the slower voices
// outlast by little; it errs on the long side).
double SpokenSeconds(const QString& utterance);
