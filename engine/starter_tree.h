// starter_tree.h: the first words a new host knows, shipped with the Словарик.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// About sixty everyday words a child of five knows (animals, what grows, food, toys, things at
// home and outdoors) under simple questions a child answers ДА or НЕТ without doubt, in the
// text form (text_form.h). The first asks whether it is a creature, a fish, a bird or a bug
// alike; plants have their own branch on the other side («Оно растёт на грядке, в саду или в
// лесу?»), apart from things. Every question is one that any child, from a village or a city,
// answers the same way for every word below it. The host names a word after every answer, so
// the guesses along the way are meant to be funny: after the first question's ДА it tries
// "бегемот", after НЕТ "кастрюля".
extern const std::string_view StarterTreeText;
