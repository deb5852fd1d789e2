// assets.cpp: anchors the embedded pictures in a library of their own; nothing to call.
