#!/usr/bin/env python3
"""rfb.py: the pointer and keyboard of a headless Wayland session, driven through its VNC server
(RFB 3.8, no authentication, as wayvnc on a local port offers it).

As a module: Rfb(port) with move, glide, click, key and type; it remembers where the pointer is.
As a script, for a person trying things by hand:
  rfb.py --port N CMD...   CMD one of  move X Y | glide X Y STEPS | click X Y | key NAME[+NAME] |
                                       type TEXT | sleep S
(a glide starts where the call's previous command left the pointer, at first from 0 0)
"""
import socket
import struct
import sys
import time

KEYSYMS = {'Return': 0xff0d, 'Escape': 0xff1b, 'Tab': 0xff09, 'BackSpace': 0xff08, 'Delete': 0xffff,
           'Home': 0xff50, 'End': 0xff57, 'Left': 0xff51, 'Up': 0xff52, 'Right': 0xff53, 'Down': 0xff54,
           'ctrl': 0xffe3, 'shift': 0xffe1, 'alt': 0xffe9, 'F1': 0xffbe, 'F4': 0xffc1, 'space': 0x20}
# Between the events of one gesture, so that the compositor and the program see them apart.
EVENT_GAP = 0.02


class RfbError(Exception):
    pass


class Rfb:
    def __init__(self, port, timeout=5):
        self._socket = socket.create_connection(('127.0.0.1', port), timeout=timeout)
        self._handshake()
        self.position = (0, 0)
        self._buttons = 0

    def close(self):
        self._socket.close()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def _receive(self, count):
        data = b''
        while len(data) < count:
            chunk = self._socket.recv(count - len(data))
            if not chunk:
                raise RfbError('the VNC server closed the connection')
            data += chunk
        return data

    def _handshake(self):
        self._receive(12)
        self._socket.sendall(b'RFB 003.008\n')
        security_types = self._receive(self._receive(1)[0])
        if 1 not in security_types:
            raise RfbError('the VNC server asks for authentication; start it without')
        self._socket.sendall(b'\x01')
        if struct.unpack('>I', self._receive(4))[0]:
            raise RfbError('the VNC handshake failed')
        self._socket.sendall(b'\x01')  # a shared session
        self._receive(4 + 16)  # the frame buffer's size and pixel format
        self._receive(struct.unpack('>I', self._receive(4))[0])  # the desktop's name

    def _pointer(self, x, y):
        self.position = (x, y)
        self._socket.sendall(struct.pack('>BBHH', 5, self._buttons, x, y))

    def _key(self, keysym, down):
        self._socket.sendall(struct.pack('>BBHI', 4, 1 if down else 0, 0, keysym))

    def move(self, x, y):
        self._pointer(x, y)
        time.sleep(EVENT_GAP)

    def glide(self, x, y, steps, pause=EVENT_GAP):
        """Moves in STEPS equal steps from where the pointer is to (x, y)."""
        x0, y0 = self.position
        for step in range(1, steps + 1):
            self._pointer(round(x0 + (x - x0) * step / steps), round(y0 + (y - y0) * step / steps))
            time.sleep(pause)

    def click(self, x, y):
        self.move(x, y)
        time.sleep(0.03)
        self._buttons = 1
        self.move(x, y)
        self._buttons = 0
        self.move(x, y)

    def key(self, combination):
        """Presses keys such as 'Escape', 'a' or 'ctrl+a' together, and lets them go in reverse."""
        names = combination.split('+')
        keysyms = [KEYSYMS.get(name, ord(name) if len(name) == 1 else None) for name in names]
        if None in keysyms:
            raise RfbError('unknown key in ' + combination)
        for keysym in keysyms:
            self._key(keysym, True)
            time.sleep(EVENT_GAP)
        for keysym in reversed(keysyms):
            self._key(keysym, False)
            time.sleep(EVENT_GAP)

    def type(self, text):
        for character in text:
            self._key(ord(character), True)
            time.sleep(EVENT_GAP)
            self._key(ord(character), False)
            time.sleep(EVENT_GAP)


def main(arguments):
    if arguments[:1] != ['--port'] or len(arguments) < 2:
        sys.exit(__doc__)
    with Rfb(int(arguments[1])) as rfb:
        words = arguments[2:]
        counts = {'move': 2, 'glide': 3, 'click': 2, 'key': 1, 'type': 1, 'sleep': 1}
        while words:
            command = words[0]
            if command not in counts or len(words) <= counts[command]:
                sys.exit('unknown or incomplete command: ' + ' '.join(words))
            values = words[1:1 + counts[command]]
            words = words[1 + counts[command]:]
            if command in ('key', 'type'):
                getattr(rfb, command)(values[0])
            elif command == 'sleep':
                time.sleep(float(values[0]))
            else:
                getattr(rfb, command)(*map(int, values))
        time.sleep(0.1)


if __name__ == '__main__':
    main(sys.argv[1:])
