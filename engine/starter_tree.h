// starter_tree.h: the first words a new host knows, shipped with the Словарик.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// About sixty everyday words a child of five knows (animals, what grows, food, toys, things at
// home and outdoors) under simple questions a child answers ДА or НЕТ without doubt, in the
// text form (text_form.h). The first asks whether it is a creature; plants have their own
// branch on the other side («Оно растёт в земле или на дереве?»), apart from things. The host
// names a word after every answer, so the guesses along the way are meant to be funny: after
// the first question's ДА it tries "бегемот", after НЕТ "кастрюля".
extern const std::string_view StarterTreeText;
