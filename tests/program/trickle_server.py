#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 at a port the system picks, for the program tests.

Prints "port N" once listening. A path given with --stall is answered with its full length
but only half of its bytes; then "stalled PATH" is printed and the answer never ends, so the
client is caught in the middle of the download.
"""
import argparse
import functools
import http.server
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    stalled = set()

    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path not in self.stalled:
            return super().do_GET()
        with open(self.translate_path(self.path), "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body[: len(body) // 2])
        self.wfile.flush()
        print("stalled", self.path, flush=True)
        threading.Event().wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--stall", action="append", default=[])
    args = parser.parse_args()
    Handler.stalled = set(args.stall)
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=args.folder))
    server.daemon_threads = True
    print("port", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
