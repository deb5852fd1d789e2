#!/usr/bin/python3
# speechd_log.py: what speech-dispatcher said, read from its full log (level 5).
# SPDX-License-Identifier: GPL-3.0-or-later
# Each text its module was given, in order, whether it was said to its end or stopped, and the
# priority it was queued at (2 message: a screen reader's; 4 notification: the host's).
# Usage: speechd_log.py LOG
#          prints one line per text: "whole|cut|unsaid PRIORITY TEXT"
#        speechd_log.py LOG AFTER WORDS
#          prints the number of the first text after the first AFTER that was said whole and
#          holds WORDS (compared as words: marks a screen reader may read or drop aside);
#          status 1 when none does.
import re
import sys

MARK = re.compile(r'<[^>]*>')
QUEUED = re.compile(r'Queueing message \|(.*)\| with priority (\d)')
GIVEN = re.compile(r'Command sent to output module: \|(<speak>.*)\| \(\d+\)')
NOT_A_WORD = re.compile(r'\W+')


def plain(ssml):
    return ' '.join(MARK.sub('', ssml).split())


def words(text):
    return ' '.join(NOT_A_WORD.sub(' ', text).split())


def said(path):
    queued = {}     # text -> priority of its latest queueing
    order = []      # [state, priority, text], in the order the module was given them
    current = None  # index into order of the text being said
    speak = False
    with open(path, encoding='utf-8', errors='replace') as log:
        for line in log:
            if 'Queueing message' in line:
                m = QUEUED.search(line)
                if m:
                    queued[plain(m.group(1))] = m.group(2)
            elif 'Command sent to output module: |' in line:
                if line.rstrip().endswith('|SPEAK'):
                    speak = True
                elif speak and '<speak>' in line:
                    speak = False
                    m = GIVEN.search(line)
                    if m:
                        text = plain(m.group(1))
                        order.append(['unsaid', queued.get(text, '?'), text])
                        current = len(order) - 1
                elif current is not None and line.rstrip().endswith('|STOP'):
                    order[current][0] = 'cut'
                    current = None
            elif current is not None and '|702 END' in line:
                order[current][0] = 'whole'
                current = None
    return order


def main(argv):
    order = said(argv[1])
    if len(argv) == 2:
        for state, priority, text in order:
            print(state, priority, text)
        return 0
    after, wanted = int(argv[2]), words(argv[3])
    for number in range(after, len(order)):
        state, _, text = order[number]
        if state == 'whole' and wanted in words(text):
            print(number + 1)
            return 0
    return 1


sys.exit(main(sys.argv))
