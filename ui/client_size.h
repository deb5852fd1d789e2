// client_size.h: the game window's client size, which the window's scale is fitted by too.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game window's client area in logical pixels (TForm1::ClientWidth and ClientHeight). A
// header of its own, so that the Словарик, which opens at the game's scale and does not link the
// window, fits that scale by the same size.
inline constexpr int GameClientWidth = 479;
inline constexpr int GameClientHeight = 391;
