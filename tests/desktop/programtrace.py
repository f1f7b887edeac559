"""programtrace.py: the program under test, run against a session, and the trace it writes to stderr.

With QT_LOGGING_RULES="settings.*=true" the program tells, in window-relative pixels of its main
window's surface (its top-left, menu bar included):
  settings.popups: circle IDENT X Y W H     each circle, once the main window is first shown
  settings.popups: IDENT STATE              each change of a popup's state
  settings.popups: IDENT at X Y W H         each showing of a popup: its outer rectangle
  settings.focus: WINDOWCAPTION CONTROLNAME each move of the keyboard focus
  settings.text: WINDOWCAPTION CONTROLNAME "TEXT"  each change the user makes to a field's text
  settings.windows: inside X Y W H CAPTION  a window drawn inside the main window: each showing,
                                            move and resize
"""
import re
import subprocess
import threading
import time
from dataclasses import dataclass
from typing import Optional

from geometry import Rect
from session import die_with_parent

STATES = ('closed', 'pending', 'open', 'travelling', 'held', 'pinned', 'walking')
# Qt's words when the plugin is not installed; a plugin found but failing is a fault, not a skip.
MISSING_PLUGIN = re.compile(r'Could not find the Qt platform plugin "wayland"')

_NUMBER = r'(-?\d+)'
_RECT = r' '.join([_NUMBER] * 4)
_PATTERNS = (
    ('circle', re.compile(r'^settings\.popups: circle (\S+) ' + _RECT + r'$')),
    ('at', re.compile(r'^settings\.popups: (\S+) at ' + _RECT + r'$')),
    ('state', re.compile(r'^settings\.popups: (\S+) (' + '|'.join(STATES) + r')$')),
    ('focus', re.compile(r'^settings\.focus: (.*) (\S+)$')),
    ('inside', re.compile(r'^settings\.windows: inside ' + _RECT + r' (.*)$')),
    ('text', re.compile(r'^settings\.text: (.*?) (\S+) "(.*)"$')),
)


@dataclass(frozen=True)
class Event:
    """One line of the trace. kind is circle, at, state, focus, inside, text, or other for any
    line not ours."""
    kind: str
    line: str
    ident: Optional[str] = None
    rect: Optional[Rect] = None
    state: Optional[str] = None
    window: Optional[str] = None
    control: Optional[str] = None
    text: Optional[str] = None


def parse(line):
    for kind, pattern in _PATTERNS:
        match = pattern.match(line)
        if not match:
            continue
        if kind in ('circle', 'at'):
            return Event(kind, line, ident=match[1], rect=Rect(*map(int, match.groups()[1:])))
        if kind == 'inside':
            return Event(kind, line, rect=Rect(*map(int, match.groups()[:4])), window=match[5])
        if kind == 'text':
            return Event(kind, line, window=match[1], control=match[2], text=match[3])
        if kind == 'state':
            return Event(kind, line, ident=match[1], state=match[2])
        return Event(kind, line, window=match[1], control=match[2])
    return Event('other', line)


class Program:
    """The program, started with the session's client environment; its trace read as it comes."""

    def __init__(self, command, environment):
        self.command = command
        self._lines = []
        self._lock = threading.Lock()
        environment = dict(environment, QT_LOGGING_RULES='settings.*=true')
        self._process = subprocess.Popen(command, env=environment, stdin=subprocess.DEVNULL,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                         errors='replace', preexec_fn=die_with_parent)
        self.pid = self._process.pid
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for line in self._process.stderr:
            with self._lock:
                self._lines.append(line.rstrip('\n'))

    def stop(self):
        if self._process.poll() is None:
            self._process.terminate()
            try:
                self._process.wait(3)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        self._reader.join(2)

    def running(self):
        return self._process.poll() is None

    def exit_status(self):
        return self._process.poll()

    def missing_platform_plugin(self):
        """Whether the program ended because the toolkit has no Wayland support installed."""
        if self.running():
            return False
        self._reader.join(2)
        return any(MISSING_PLUGIN.search(line) for line in self.lines())

    def lines(self):
        with self._lock:
            return list(self._lines)

    def mark(self):
        """A place in the trace; events(since=mark) gives what came after it."""
        with self._lock:
            return len(self._lines)

    def events(self, since=0):
        return [parse(line) for line in self.lines()[since:]]

    def wait_for(self, condition, timeout, since=0):
        """Waits until condition(events since the mark) holds; returns its last answer."""
        deadline = time.monotonic() + timeout
        while True:
            answer = condition(self.events(since))
            if answer or time.monotonic() >= deadline or not self.running():
                return answer
            time.sleep(0.05)

    def tail(self, count=25):
        lines = self.lines()
        return '\n'.join(lines[-count:]) if lines else '(the program wrote nothing to stderr)'
