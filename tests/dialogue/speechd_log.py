#!/usr/bin/python3
# speechd_log.py: what speech-dispatcher said, read from its full log (level 5): each text its
# module was given, in order, and whether it was said to its end or stopped, with the priority
# it was queued at (2 message: a screen reader's; 4 notification: the host's).
# Usage: speechd_log.py LOG  (prints one line per text: "whole|cut|unsaid PRIORITY TEXT")
# SPDX-License-Identifier: GPL-3.0-or-later
import re
import sys

MARK = re.compile(r'<[^>]*>')


def plain(ssml):
    return MARK.sub('', ssml).strip()


def main(path):
    queued = {}     # text -> priority of its latest queueing
    order = []      # (state, priority, text), in the order the module was given them
    current = None  # index into order of the text being said
    expect_text = False
    with open(path, encoding='utf-8', errors='replace') as log:
        for line in log:
            m = re.search(r'Queueing message \|(.*)\| with priority (\d)', line)
            if m:
                queued[plain(m.group(1))] = m.group(2)
                continue
            if 'Command sent to output module: |SPEAK' in line:
                expect_text = True
                continue
            m = re.search(r'Command sent to output module: \|(<speak>.*)\| \(\d+\)', line)
            if m and expect_text:
                expect_text = False
                text = plain(m.group(1))
                order.append(['unsaid', queued.get(text, '?'), text])
                current = len(order) - 1
                continue
            if current is not None and 'Event from output module while speaking: |702 END' in line:
                order[current][0] = 'whole'
                current = None
            elif current is not None and 'Command sent to output module: |STOP' in line:
                order[current][0] = 'cut'
                current = None
    for state, priority, text in order:
        print(state, priority, ' '.join(text.split()))


main(sys.argv[1])
