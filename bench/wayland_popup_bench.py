#!/usr/bin/env python3
"""wayland_popup_bench.py: the popup benchmark on a headless Wayland compositor.

usage: wayland_popup_bench.py [--processes N] POPUP_PROBE

Starts one session of the desktop checks (tests/desktop: sway as its own user, wayvnc as its
pointer) and runs the probe in it natively, N times (20 unless given) for the program and as
often for the floor, each a fresh process right after the other, so both meet the same
compositor. A client cannot move the pointer on Wayland, so the probe asks for each move
(--pointer-from-driver) and the session's VNC pointer makes it: the entry reaches the program as a
person's does, through the compositor's seat, and the time runs from the moment before the move
is sent. The finished frame is judged against the compositor's own output, taken with grim.
Prints the same figures as popup_bench; exits 0 with the reason when no session can run here.
"""
import os
import subprocess
import sys
import threading
import time

sys.dont_write_bytecode = True  # nothing compiled is left in the source folder
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'desktop'))
import tree  # noqa: E402
from programtrace import MISSING_PLUGIN  # noqa: E402
from rfb import Rfb  # noqa: E402
from session import Skip, WaylandSession, die_with_parent, poll  # noqa: E402

MAIN_TITLE = 'Setup'
# Longer than any sane probe: the probe gives up on a missed event after ten seconds itself.
PROBE_PATIENCE = 180


class ProbeFailed(Exception):
    pass


class Probe:
    """One run of the probe in the session, its requests answered until it ends."""

    def __init__(self, session, rfb, command):
        self.session = session
        self.rfb = rfb
        self.origin = None
        self.lines = []
        self.errors = []
        environment = session.client_environment(os.path.join(session.folder, 'probe-run'))
        self.process = subprocess.Popen(command, env=environment, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, bufsize=1, errors='replace',
                                        preexec_fn=die_with_parent)
        self._reader = threading.Thread(target=lambda: self.errors.extend(self.process.stderr), daemon=True)
        self._reader.start()

    def run(self):
        watchdog = threading.Timer(PROBE_PATIENCE, self.process.kill)
        watchdog.start()
        try:
            for line in self.process.stdout:
                words = line.split()
                if words[:1] == ['move']:
                    self._move(int(words[1]), int(words[2]))
                elif words[:1] == ['grab']:
                    self._grab(*map(int, words[1:5]))
                else:
                    self.lines.append(line.rstrip('\n'))
            self.process.wait()
        finally:
            watchdog.cancel()
        self._reader.join(2)
        if self.process.returncode != 0:
            if any(MISSING_PLUGIN.search(line) for line in self.errors):
                raise Skip('the toolkit has no Wayland platform plugin here (package qt6-wayland)')
            raise ProbeFailed('the probe ended with status %s:\n%s'
                              % (self.process.returncode, ''.join(self.errors[-10:])))
        return self.lines

    def _answer(self, text):
        self.process.stdin.write(text + '\n')
        self.process.stdin.flush()

    def _surface_origin(self):
        if self.origin is None:
            window = poll(lambda: tree.find(self.session.tree(), self.process.pid, MAIN_TITLE), 5)
            if not window:
                raise ProbeFailed('the compositor shows no window "%s" of the probe' % MAIN_TITLE)
            self.origin = tree.surface_origin(window)
        return self.origin

    def _move(self, x, y):
        left, top = self._surface_origin()
        # The clock starts before the move leaves; the probe waits for its entry meanwhile.
        self._answer('sent %d' % time.monotonic_ns())
        self.rfb.move(left + x, top + y)

    def _grab(self, x, y, width, height):
        left, top = self._surface_origin()
        picture = os.path.join(self.session.folder, 'grab.ppm')
        taken = self.session.run('grim', '-t', 'ppm', '-g', '%d,%d %dx%d' % (left + x, top + y, width, height),
                                 picture)
        self._answer('grabbed %s' % picture if taken.returncode == 0 else 'grabbed')


def percentile(values, fraction):
    """The value below which the given fraction of the values lie, by the nearest rank."""
    if not values:
        return float('nan')
    ordered = sorted(values)
    rank = -(-fraction * len(ordered) // 1)
    return ordered[min(max(int(rank), 1), len(ordered)) - 1]


def collect(lines, times):
    """Adds a probe's "first MS reached MS" and "again ..." lines, and its unfinished frames, to times."""
    for line in lines:
        words = line.split()
        if words[:1] in (['first'], ['again']):
            times[words[0]].append(float(words[1]))
            times[words[0] + ' reached'].append(float(words[3]))
        elif words[:1] == ['unfinished']:
            times['unfinished'] += 1


def new_times():
    return {'first': [], 'again': [], 'first reached': [], 'again reached': [], 'unfinished': 0}


def first_show(lines):
    """The finished first frame's times, from the move sent and from the entry reached, or None."""
    return next(((float(line.split()[1]), float(line.split()[3])) for line in lines
                 if line.startswith('first ')), None)


def report(label, values):
    print('  %-26s median %6.2f ms   p90 %6.2f ms' % (label, percentile(values, 0.5), percentile(values, 0.9)))


def report_ratio(values, goal=''):
    print('  first, ratio to the floor  median %6.2f      p90 %6.2f      %s'
          % (percentile(values, 0.5), percentile(values, 0.9), goal))


def bench(probe_program, processes):
    popup, floor = new_times(), new_times()
    paired = {'sent': [], 'reached': []}
    with WaylandSession() as session, Rfb(session.port) as rfb:
        for _ in range(processes):
            lines = Probe(session, rfb, [probe_program, '--pointer-from-driver']).run()
            collect(lines, popup)
            size = next((line.split()[1:3] for line in lines if line.startswith('size ')), None)
            if size is None:
                raise ProbeFailed('the probe did not tell the popup\'s size:\n' + '\n'.join(lines[-5:]))
            bare = Probe(session, rfb, [probe_program, '--pointer-from-driver', '--floor'] + size).run()
            collect(bare, floor)
            # A round whose first frame was unfinished on either side has no pair.
            if first_show(lines) and first_show(bare):
                paired['sent'].append(first_show(lines)[0] / first_show(bare)[0])
                paired['reached'].append(first_show(lines)[1] / first_show(bare)[1])
    print('pointer entry to the popup\'s finished frame, %d fresh processes each, %d rounds paired'
          % (processes, len(paired['sent'])))
    print(' from the move sent to the VNC server:')
    report('first popup', popup['first'])
    report('first bare panel', floor['first'])
    report_ratio(paired['sent'], 'goal median ratio <= 1.5')
    report('shown again', popup['again'])
    report('bare panel again', floor['again'])
    print(' from the entry reaching the program:')
    report('first popup', popup['first reached'])
    report('first bare panel', floor['first reached'])
    report_ratio(paired['reached'])
    report('shown again', popup['again reached'])
    report('bare panel again', floor['again reached'])
    print('  popup frames that were not the finished popup: %d (floor: %d)'
          % (popup['unfinished'], floor['unfinished']))
    return 0 if popup['unfinished'] == 0 else 1


def main(arguments):
    processes = 20
    if arguments[:1] == ['--processes'] and len(arguments) > 1:
        processes = int(arguments[1])
        arguments = arguments[2:]
    if len(arguments) != 1 or processes < 1:
        sys.exit(__doc__)
    load = ', '.join('%.1f' % value for value in os.getloadavg())
    print('platform: wayland on a headless sway session; load average %s' % load)
    try:
        return bench(os.path.abspath(arguments[0]), processes)
    except Skip as reason:
        print('skipped: %s' % reason)
        return 0
    except ProbeFailed as failure:
        print('wayland_popup_bench: %s' % failure, file=sys.stderr)
        return 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
