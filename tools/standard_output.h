#pragma once

#include <string>

/// Opens /dev/null read-only on whichever of descriptors 0, 1 and 2 is closed, so that no file the
/// program opens takes its number, and a write to a closed standard output still fails.
void ReserveStandardDescriptors();

/// Flushes and closes standard output: an empty string once every byte printed has reached it,
/// or why it failed.
std::string CloseStandardOutput();
