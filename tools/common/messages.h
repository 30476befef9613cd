#pragma once

#include <string>
#include <string_view>

/// The exit status of a run that cannot do what it was asked: refused arguments, an output that
/// cannot be written, short memory, or output that did not reach standard output. 0 is success;
/// 128 + N a run ended by signal N.
inline constexpr int kExitTrouble = 2;

/// Names the program in every message it prints; called once, first thing in main.
void SetProgramName(const char* name);

/// `text` as one line of the program's own: "PROGRAM: text" and a newline.
std::string ProgramLine(std::string_view text);

/// Prints ProgramLine(`message`) on stderr and returns kExitTrouble.
int Fail(std::string_view message);

/// `text` in single quotes for a message, control characters written as \xHH, so that a message
/// stays one line and an argument cannot drive the terminal.
std::string Quoted(std::string_view text);
