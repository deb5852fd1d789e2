// spoken_text.h: what the host says: a screen's or panel's lines in reading order, the buttons'
// words, and the spellings that make the voice stress the game's own words right.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <span>
#include <vector>

#include "voice/spoken_length.h"

class QWidget;

// Said when F4 turns the voice on (then the screen shown), and when it turns it off (with the
// voice's spellings: the key's name in Russian).
extern const char* const VoiceOnWords;
extern const char* const VoiceOffWords;

// One line of a screen as the voice reads it. `Changing` marks the game's texts (the guess, the
// question, the words typed): they are said as stored, without the voice's spellings, and stand
// apart from the lines around them.
struct TSpokenLine {
  QString Text;
  bool Changing = false;
};

// The lines a screen or interlude panel shows, top to bottom and, on one height, left to right:
// every label visible within it (a panel covering a screen hides that screen's labels from it).
// Buttons, pictures and text boxes are not read.
std::vector<TSpokenLine> ShownLines(const QWidget* shown);

// The lines as one utterance: fixed lines with the voice's spellings, the game's texts as they
// are. Where a line ends without a mark, a pause is put after it: a comma around a changing
// text, a full stop before a fixed line that begins with a capital. Empty lines are left out.
QString Utterance(std::span<const TSpokenLine> lines);
QString Utterance(const QWidget* shown);

// A fixed text of the game as the voice is given it (see the spelling table in spoken_text.cpp).
QString ForTheVoice(const QString& text);

// The word a button says when the pointer rests on it or it takes the focus: "да", "нет",
// "хорошо" for the window's yes, no and OK buttons (as its table marks them); empty for any
// other widget.
QString ButtonWord(const QWidget* button);

// The utterance as a speech service is given it: SSML in which every pause of the text survives
// the service's own handling of punctuation (speech-dispatcher drops a mark that stands apart
// from its word, a run of marks, ".." and a dash between words, and splits a hyphenated word in
// two): marks are joined to their word and one of each run kept, ".." and "..." become "…", a
// dash between words a comma, and a hyphenated word is handed to the synthesiser whole as the
// alias of what is shown.
QString SpeechMarkup(const QString& utterance);

// How long what `shown` says may take: an interlude panel's words must end a little before the
// question comes back (the panel's time, from the window's table); 0 for a screen, which waits
// for the child.
int SpokenTimeLimitMs(const QWidget* shown);
constexpr int SpokenMarginMs = 400;


// One respelling: a whole word or phrase of the game's fixed texts, and what the voice gets.
struct TVoiceSpelling {
  const char* Shown;
  const char* Spoken;
  const char* Why;
};
std::span<const TVoiceSpelling> VoiceSpellings();
