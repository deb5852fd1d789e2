// assets.cpp: anchors the embedded pictures in a library of their own; nothing to call.
// SPDX-License-Identifier: GPL-3.0-or-later
