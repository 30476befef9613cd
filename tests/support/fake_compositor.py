#!/usr/bin/env python3
"""A stand-in for a Wayland compositor on the socket PATH, for the tests of how the program starts.

  fake_compositor.py PATH close       accepts every connection and closes it at once
  fake_compositor.py PATH answer      answers a client's first round trips as a compositor does:
                                      the globals a window needs for wl_display.get_registry, the
                                      end of the round trip for wl_display.sync; then holds the
                                      connection until the client closes it
  fake_compositor.py PATH silent      accepts every connection and never answers
  fake_compositor.py PATH oversized   answers the first request with a message longer than the
                                      protocol allows
  fake_compositor.py PATH stranger    answers every round trip on an object the client never made
  fake_compositor.py PATH answer-close
                                      announces the globals a window needs, as 'answer' does, then
                                      closes the connection before the round trip ends
  fake_compositor.py PATH silent-after-one
                                      answers its first connection as 'answer' does, and never
                                      answers another
  fake_compositor.py PATH close-after-one
                                      answers its first connection as 'answer' does, and every
                                      other one so until its first round trip ends, then closes it
  fake_compositor.py PATH refuse-after-one
                                      answers its first connection as 'answer' does, and every
                                      other one with a protocol error

It serves until it is killed; the socket is there once it listens.
"""
import os
import socket
import struct
import sys
import threading

GLOBALS = ["wl_compositor", "wl_shm", "xdg_wm_base"]


def message(obj, opcode, payload):
    return struct.pack("=II", obj, ((8 + len(payload)) << 16) | opcode) + payload


def global_event(registry, name, interface):
    text = interface.encode() + b"\0"
    text += b"\0" * (-len(text) % 4)
    return message(registry, 0, struct.pack("=II", name, len(interface) + 1) + text +
                   struct.pack("=I", 1))


def requests(client):
    """The client's requests as (object, opcode, first argument), until it closes."""
    data = b""
    while True:
        while len(data) >= 8:
            obj, header = struct.unpack_from("=II", data)
            size = max(header >> 16, 8)
            if len(data) < size:
                break
            first = struct.unpack_from("=I", data, 8)[0] if size >= 12 else 0
            yield obj, header & 0xFFFF, first
            data = data[size:]
        more = client.recv(4096)
        if not more:
            return
        data += more


def serve(client, mode):
    """Serves one client; a client that goes away first ends it."""
    with client:
        try:
            answer(client, mode)
        except (BrokenPipeError, ConnectionResetError):
            pass


def answer(client, mode):
    """Answers one client's requests as MODE says."""
    if mode == "silent":
        while client.recv(4096):
            pass
        return
    for obj, opcode, new_id in requests(client):
        if obj != 1:
            continue
        if mode == "refuse":
            # wl_display.error(object 1, code 1, message "bad")
            client.sendall(message(1, 0, struct.pack("=IIII", 1, 1, 4, 0x00646162)))
        elif mode == "oversized":
            client.sendall(struct.pack("=II", new_id, 0xFFFC << 16) + b"\0" * 64)
        elif mode == "stranger":
            if opcode == 0:
                client.sendall(message(new_id + 40, 0, struct.pack("=I", 1)))
        elif opcode == 0:
            if mode == "answer-close":
                return
            # wl_callback.done(serial 1), then wl_display.delete_id(callback)
            client.sendall(message(new_id, 0, struct.pack("=I", 1)) +
                           message(1, 1, struct.pack("=I", new_id)))
            if mode == "close-after-sync":
                return
        elif opcode == 1:
            client.sendall(b"".join(global_event(new_id, name + 1, interface)
                                    for name, interface in enumerate(GLOBALS)))
    while client.recv(4096):
        pass


def main():
    path, mode = sys.argv[1], sys.argv[2]
    server = socket.socket(socket.AF_UNIX)
    server.bind(path + ".new")
    server.listen(16)
    os.rename(path + ".new", path)
    later = {"silent-after-one": "silent", "close-after-one": "close-after-sync",
             "refuse-after-one": "refuse"}
    first = True
    while True:
        client, _ = server.accept()
        if mode == "close":
            client.close()
            continue
        serving = "answer" if first and mode in later else later.get(mode, mode)
        first = False
        threading.Thread(target=serve, args=(client, serving), daemon=True).start()


main()
