#include "tools/common/messages.h"

#include <cstdio>

namespace {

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
    // One write, so that the line is never cut by another thread's output.
    const std::string line = ProgramLine(message);
    std::fwrite(line.data(), 1, line.size(), stderr);
    return kExitTrouble;
}

std::string Quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            quoted += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}
