#pragma once

#include <string>
#include <string_view>

/// Opens /dev/null read-only on whichever of descriptors 0, 1 and 2 is closed, so that no file the
/// program opens takes its number, and a write to a closed standard output still fails.
void ReserveStandardDescriptors();

/// "cannot write to standard output: " and the text of `error`.
std::string CannotWriteStandardOutput(int error);

/// Flushes and closes standard output, so that a run whose output did not all reach it fails:
/// returns `status` once every byte printed has got there; otherwise says so on stderr ("cannot
/// write WHAT to standard output: why", `what` naming what was printed, if given) and returns
/// kExitTrouble in place of a success, or `status` if the run had failed already.
int FinishStandardOutput(int status, std::string_view what = {});
