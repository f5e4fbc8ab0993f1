#!/usr/bin/env python3
"""Serves the browser build (build/web) on this machine: python3 tools/web_serve.py [PORT].

Only this machine can reach it unless HM_WEB_HOST names another address to listen on (for
instance 0.0.0.0 to let a phone on the same network open it); nothing outside the folder is
served."""
import functools
import http.server
import os
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "web")
port = int(sys.argv[1]) if len(sys.argv) > 1 else 8080
host = os.environ.get("HM_WEB_HOST", "127.0.0.1")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def end_headers(self):
        # A rebuilt page must not mix with a cached half of the old one.
        self.send_header("Cache-Control", "no-cache")
        # Cross-origin isolation gives the page shared memory, so it plays the threaded build.
        # Browsers grant it only to secure origins: this machine's own address, or https.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()


if not os.path.isfile(os.path.join(root, "index.html")):
    sys.exit("web serve: no build/web/index.html; run ./setup.sh web first")
server = http.server.ThreadingHTTPServer((host, port), functools.partial(Handler, directory=root))
print(f"web serve: http://{host}:{port}/ (Ctrl-C stops)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
