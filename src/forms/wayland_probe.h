#pragma once

#include <chrono>
#include <string>

/// Why no Wayland compositor serves a window at the socket `path`, or an empty string if one
/// does: connects as a client does and makes the round trip that Qt's Wayland plugin makes first
/// (wl_display.get_registry, then wl_display.sync), waiting at most `patience` for its answer.
/// The compositor must answer in that time, in well-formed messages to the objects the client
/// made, and offer what a window needs: wl_compositor, wl_shm and a shell for windows. Any other
/// compositor would leave Qt waiting for ever or ending the program, with X11 untried.
/// A descriptor `stop` (-1 for none) that becomes readable stops it at once, and it returns "the
/// probe was stopped".
std::string WaylandSocketFailure(const std::string& path,
                                 std::chrono::milliseconds patience = std::chrono::seconds(3),
                                 int stop = -1);

/// Whether `failure`, from WaylandSocketFailure, is only that the compositor did not answer in
/// time: one that is loaded may answer the next time, unlike one that broke the connection.
bool WaylandAnswerLate(const std::string& failure);
