#include "tools/common/messages.h"

#include <cstdio>
#include <cstring>

namespace {

// Only the pointer is kept, so the name must outlive every message.
const char* programName = "orrery";

}  // namespace

void SetProgramName(const char* name) {
    programName = name;
}

std::string ProgramLine(std::string_view text) {
    std::string line = programName;
    line += ": ";
    line += text;
    line += '\n';
    return line;
}

int Fail(std::string_view message) {
    // One write, so that the line is never cut by another thread's output. A line that fits is
    // put together on the stack: the one that says memory has run out must need none.
    char line[512];
    const std::size_t name = std::strlen(programName);
    if (name + message.size() + 3 > sizeof line) {
        const std::string text = ProgramLine(message);
        std::fwrite(text.data(), 1, text.size(), stderr);
        return kExitTrouble;
    }
    std::memcpy(line, programName, name);
    std::memcpy(line + name, ": ", 2);
    std::memcpy(line + name + 2, message.data(), message.size());
    line[name + 2 + message.size()] = '\n';
    std::fwrite(line, 1, name + message.size() + 3, stderr);
    return kExitTrouble;
}

std::string Quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, keeping UTF-8 whole; a newline, 0x0A, becomes \x0A.
        if (byte < 0x20 || byte == 0x7F) {
            quoted += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}
