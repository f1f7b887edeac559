"""session.py: a headless Wayland desktop of the check's own, started in a private temporary folder.

sway (wlroots' headless backend, pixman renderer, one 1280x1024 output) is the compositor, with
windows that have a parent floating as on GNOME or KDE; wayvnc on a free local port is its
pointer and keyboard, since a headless compositor has no input devices. sway refuses to run as
root, so under root the session runs as the user nobody; the program under test may still run
as root against it. Every process started here dies with the check, even when the check is
killed, and the folder goes when the session stops.
"""
import ctypes
import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

NOBODY = 65534
PR_SET_PDEATHSIG = 1
SESSION_TOOLS = ('sway', 'swaymsg', 'wayvnc', 'grim')
START_PATIENCE = 10.0
# What the program under test keeps of the check's environment: nothing of a desktop the check
# may run in, but the sanitizers' settings of a sanitizer build.
PASSED_ON = ('HOME', 'ASAN_OPTIONS', 'UBSAN_OPTIONS', 'LSAN_OPTIONS')


class Skip(Exception):
    """No compositor can run here; the message says why."""


def die_with_parent():
    """Runs in a child before it executes: it is killed when the check ends, however it ends."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


def poll(condition, timeout, interval=0.05):
    """condition()'s first true answer within timeout seconds, else its last answer."""
    deadline = time.monotonic() + timeout
    while True:
        answer = condition()
        if answer or time.monotonic() >= deadline:
            return answer
        time.sleep(interval)


class WaylandSession:
    def __init__(self, width=1280, height=1024):
        self.size = (width, height)
        self.folder = None
        self.port = None
        self.wayland_socket = None
        self.sway_socket = None
        self._sway = None
        self._wayvnc = None

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *_):
        self.stop()

    # -- starting and stopping -------------------------------------------------------------

    def start(self):
        missing = [tool for tool in SESSION_TOOLS if shutil.which(tool) is None]
        if missing:
            raise Skip('no Wayland session here: %s not found on PATH (packages sway, wayvnc, grim)'
                       % ', '.join(missing))
        self._as_session_user = []
        if os.getuid() == 0:
            # sway will not run as root; setpriv switches to nobody after the parent-death signal
            # is set, so the signal survives the switch.
            if shutil.which('setpriv') is None:
                raise Skip('no Wayland session here: running as root and setpriv (util-linux), '
                           'needed to run sway as nobody, is not found')
            self._as_session_user = ['setpriv', '--pdeathsig', 'KILL', '--reuid=%d' % NOBODY,
                                     '--regid=%d' % NOBODY, '--clear-groups', '--']
        self.folder = tempfile.mkdtemp(prefix='kt-wayland-')
        runtime = os.path.join(self.folder, 'run')
        os.mkdir(runtime, 0o700)
        os.chmod(self.folder, 0o755)
        if os.getuid() == 0:
            for path in (self.folder, runtime):
                os.chown(path, NOBODY, NOBODY)
        with open(self._path('sway.conf'), 'w') as config:
            config.write('output HEADLESS-1 resolution %dx%d position 0 0\n' % self.size)
            config.write('xwayland disable\nfocus_follows_mouse no\ndefault_border normal\n')
        os.chmod(self._path('sway.conf'), 0o644)
        self._start_sway()
        self._start_wayvnc()

    def stop(self):
        for process in (self._wayvnc, self._sway):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(2)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self._wayvnc = self._sway = None
        if self.folder is not None:
            shutil.rmtree(self.folder, ignore_errors=True)
            self.folder = None

    def _start_sway(self):
        runtime = self._path('run')
        self._sway = self._spawn(['sway', '-c', self._path('sway.conf')], 'sway.log',
                                 WLR_BACKENDS='headless', WLR_LIBINPUT_NO_DEVICES='1', WLR_RENDERER='pixman')

        def sockets():
            names = os.listdir(runtime)
            wayland = sorted(n for n in names if n.startswith('wayland-') and not n.endswith('.lock'))
            ipc = sorted(n for n in names if n.startswith('sway-ipc.') and n.endswith('.sock'))
            return (wayland[0], ipc[0]) if wayland and ipc else None

        def ready():
            return 'ended' if self._sway.poll() is not None else sockets()

        found = poll(ready, START_PATIENCE)
        if isinstance(found, tuple):
            self.wayland_socket, self.sway_socket = (os.path.join(runtime, name) for name in found)
        if self.sway_socket is None or not poll(lambda: self.swaymsg('-t', 'get_version').returncode == 0, 2):
            raise Skip('sway did not start:\n' + self.log_tail('sway.log'))

    def _start_wayvnc(self):
        # Another session may take the port between the probe and wayvnc's bind: then try another.
        for _ in range(3):
            self.port = free_port()
            self._wayvnc = self._spawn(['wayvnc', '127.0.0.1', str(self.port)], 'wayvnc.log')
            if poll(lambda: self._wayvnc.poll() is not None or self._listening(), START_PATIENCE) \
                    and self._wayvnc.poll() is None:
                return
            self._wayvnc.wait()
        raise Skip('wayvnc did not start:\n' + self.log_tail('wayvnc.log'))

    def _listening(self):
        try:
            socket.create_connection(('127.0.0.1', self.port), timeout=0.5).close()
            return True
        except OSError:
            return False

    def _spawn(self, command, log, **extra):
        with open(self._path(log), 'w') as output:
            return subprocess.Popen(self._as_session_user + command, env=self.session_environment(**extra),
                                    stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT,
                                    preexec_fn=die_with_parent, cwd=self.folder)

    # -- inside the session ----------------------------------------------------------------

    def session_environment(self, **extra):
        environment = {'PATH': os.environ.get('PATH', '/usr/bin:/bin'), 'HOME': self.folder,
                       'XDG_RUNTIME_DIR': self._path('run'), 'XDG_SESSION_TYPE': 'wayland',
                       'LANG': 'C.UTF-8'}
        if self.wayland_socket:
            environment['WAYLAND_DISPLAY'] = self.wayland_socket
        if self.sway_socket:
            environment['SWAYSOCK'] = self.sway_socket
        environment.update(extra)
        return environment

    def client_environment(self, runtime):
        """What a program run as the check's own user needs to show its windows in the session:
        a runtime folder of its own (RUNTIME, mode 700) and the compositor's socket by its path."""
        os.makedirs(runtime, 0o700, exist_ok=True)
        os.chmod(runtime, 0o700)
        environment = {name: os.environ[name] for name in PASSED_ON if name in os.environ}
        environment.update({'PATH': os.environ.get('PATH', '/usr/bin:/bin'), 'LANG': 'C.UTF-8',
                            'XDG_RUNTIME_DIR': runtime, 'WAYLAND_DISPLAY': self.wayland_socket,
                            'XDG_SESSION_TYPE': 'wayland', 'QT_QPA_PLATFORM': 'wayland'})
        return environment

    def run(self, *command, timeout=10):
        return subprocess.run(self._as_session_user + list(command), env=self.session_environment(),
                              stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=timeout,
                              cwd=self.folder, preexec_fn=die_with_parent)

    def swaymsg(self, *arguments):
        return self.run('swaymsg', *arguments)

    def tree(self):
        answer = self.swaymsg('-t', 'get_tree')
        if answer.returncode != 0:
            raise RuntimeError('swaymsg -t get_tree failed: ' + answer.stderr)
        return json.loads(answer.stdout)

    def screenshot(self, destination):
        """Saves the whole output as a PNG at destination; returns whether it worked."""
        taken = self._path('screenshot.png')
        answer = self.run('grim', taken)
        if answer.returncode != 0 or not os.path.exists(taken):
            return False
        shutil.copyfile(taken, destination)
        os.unlink(taken)
        return True

    def log_tail(self, log, lines=15):
        try:
            with open(self._path(log), errors='replace') as text:
                return ''.join(text.readlines()[-lines:]) or '(%s is empty)\n' % log
        except OSError:
            return '(no %s)\n' % log

    def _path(self, name):
        return os.path.join(self.folder, name)
