#!/usr/bin/python3
"""Stand-in for the maker's update server, for tests on 127.0.0.1 only.

Serves the files of a folder under /Vexaline/ and answers as a failing server would when the
folder says so. For a file NAME in the folder:
    NAME.status   holds an HTTP status (404, 500, ...): that status is sent with a short body
    NAME.cut      holds a byte count: the full Content-Length is announced, only that many
                  bytes are sent, then the connection is closed
    NAME.stall    present: the headers and the first half are sent, then nothing more until
                  the client gives up
    NAME.chunk    holds a byte count: the body is sent in pieces of that size, flushed one by
                  one 150 ms apart (Qt reports download progress at most every 100 ms)
A missing file gives 404. The folder is read at every request, so a test changes the
server's answers by changing files.

Prints "READY <port>" once listening (with --port 0 the system picks the port, so no other
peer can take it between the choice and the bind), "GOT <path>" as soon as a request arrives (before any answer
leaves, so a client that has its answer can count on the line being printed) and
"GET <path> <status>" once it has been answered.
"""
import argparse
import http.server
import os
import sys
import threading
import time

# print() writes the text and the line end separately, so two handler threads printing at
# once could run their lines together; a test counting lines would then miss requests.
_say_lock = threading.Lock()


def say(line):
    with _say_lock:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def note(self, status):
        say("GET %s %d" % (self.path, status))

    def plain(self, status, body=b""):
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        self.note(status)

    def do_GET(self):
        say("GOT %s" % self.path)
        prefix = "/Vexaline/"
        name = self.path[len(prefix):] if self.path.startswith(prefix) else ""
        if not name or "/" in name or name.startswith("."):
            self.plain(404, b"not found")
            return
        root = self.server.root
        path = os.path.join(root, name)

        def extra(suffix):
            try:
                with open(path + suffix, "r") as f:
                    return f.read().strip()
            except OSError:
                return None

        status = extra(".status")
        if status is not None:
            self.plain(int(status), b"error page")
            return
        try:
            with open(path, "rb") as f:
                body = f.read()
        except OSError:
            self.plain(404, b"not found")
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        cut = extra(".cut")
        if cut is not None:
            self.wfile.write(body[:int(cut)])
            self.wfile.flush()
            self.note(200)
            self.close_connection = True
            return
        if extra(".stall") is not None:
            self.wfile.write(body[:len(body) // 2])
            self.wfile.flush()
            self.note(200)
            self.server.stalled.wait()
            self.close_connection = True
            return
        chunk = extra(".chunk")
        if chunk is not None:
            size = max(1, int(chunk))
            for start in range(0, len(body), size):
                self.wfile.write(body[start:start + size])
                self.wfile.flush()
                time.sleep(0.15)
        else:
            self.wfile.write(body)
        self.note(200)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--root", required=True)
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    server.root = args.root
    server.stalled = threading.Event()
    say("READY %d" % server.server_address[1])
    try:
        server.serve_forever()
    finally:
        server.stalled.set()


if __name__ == "__main__":
    sys.exit(main())
