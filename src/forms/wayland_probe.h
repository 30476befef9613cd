#pragma once

#include <chrono>
#include <string>

/// Why no Wayland compositor serves a client at the socket `path`, or an empty string if one
/// does: connects as a client does and asks for one round trip (wl_display.sync), then waits at
/// most `patience` for the answer. A compositor that is slow to answer, or whose backlog is full,
/// is left for Qt to try.
std::string WaylandSocketFailure(const std::string& path,
                                 std::chrono::milliseconds patience = std::chrono::seconds(5));
