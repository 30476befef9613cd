#!/usr/bin/env python3
"""A stand-in for a Wayland compositor on the socket PATH, for the tests of how the program starts.

  fake_compositor.py PATH close    accepts every connection and closes it at once
  fake_compositor.py PATH answer   answers a client's first round trip (wl_display.sync) as a
                                   compositor does, then holds the connection until the client
                                   closes it

It serves until it is killed; the socket is there once it listens.
"""
import os
import socket
import struct
import sys
import threading


def answer(client):
    with client:
        request = b""
        while len(request) < 12:
            data = client.recv(12 - len(request))
            if not data:
                return
            request += data
        _, _, callback = struct.unpack("=III", request)
        # wl_callback.done(serial 1), then wl_display.delete_id(callback)
        client.sendall(struct.pack("=IIIIII", callback, 12 << 16, 1, 1, (12 << 16) | 1, callback))
        while client.recv(4096):
            pass


def main():
    path, mode = sys.argv[1], sys.argv[2]
    server = socket.socket(socket.AF_UNIX)
    server.bind(path + ".new")
    server.listen(16)
    os.rename(path + ".new", path)
    while True:
        client, _ = server.accept()
        if mode == "close":
            client.close()
        else:
            threading.Thread(target=answer, args=(client,), daemon=True).start()


main()
