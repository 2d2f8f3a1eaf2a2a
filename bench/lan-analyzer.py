#!/usr/bin/python3
"""An analyzer on the local network for bench_lanroad, in a process of its own as a real
analyzer is to the program.

It connects to the program's LAN server on 127.0.0.1, registers, waits for the answer to a
heartbeat (so the server has taken the registration), then sends the prepared result messages
one at a time, each as soon as the Reply to the one before has come, as fast as the protocol
lets an analyzer; a heartbeat goes every two seconds as an analyzer keeps one. It prints
"fed N records in S s" and ends with 0, or says what went wrong and ends with 1.

    lan-analyzer.py PORT DEVICE_ID MESSAGES

MESSAGES is a file of the framed result messages, one a line (base64 and the "\\n\\n\\n"
terminator, as the program's LanMessage encodes them). Never point it at another machine.
"""
import base64
import hashlib
import json
import socket
import sys
import time

END = b"\\n\\n\\n"
REPLY, HEARTBEAT = 5, 2


def framed(data):
    canonical = json.dumps(data, separators=(",", ":"), sort_keys=True, ensure_ascii=False)
    verify = hashlib.md5(canonical.encode("utf-8")).hexdigest()
    envelope = '{"data":%s,"verify":"%s"}' % (canonical, verify)
    return base64.b64encode(envelope.encode("utf-8")) + END


class Link:
    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=60)
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.pending = b""

    def answer(self):
        """The data of the next message from the server."""
        while END not in self.pending:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise ConnectionError("the server closed the connection")
            self.pending += chunk
        text, self.pending = self.pending.split(END, 1)
        return json.loads(base64.b64decode(text))["data"]

    def heartbeat(self):
        self.sock.sendall(framed({"type": HEARTBEAT}))
        data = self.answer()
        if data.get("type") != HEARTBEAT:
            raise ConnectionError("a heartbeat answered with %r" % data)


def main():
    if len(sys.argv) != 4 or sys.argv[1] == "--help":
        print(__doc__)
        return 2
    port, device, path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    with open(path, "rb") as f:
        messages = [line.rstrip(b"\n") for line in f if line.strip()]
    link = Link(port)
    link.sock.sendall(framed({"type": 1, "deviceId": device}))
    link.heartbeat()
    print("registered as %s, %d records to send" % (device, len(messages)), flush=True)
    started = time.perf_counter()
    last_heartbeat = started
    for n, message in enumerate(messages, 1):
        if time.perf_counter() - last_heartbeat >= 2:
            link.heartbeat()
            last_heartbeat = time.perf_counter()
        link.sock.sendall(message)
        data = link.answer()
        if data.get("type") != REPLY or data.get("result") != 0:
            print("record %d answered with %r" % (n, data), flush=True)
            return 1
    seconds = time.perf_counter() - started
    print("fed %d records in %.6f s" % (len(messages), seconds), flush=True)
    link.sock.close()
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (OSError, ValueError) as error:
        print("stopped: %s" % error, flush=True)
        sys.exit(1)
