#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

/// Creates a new, empty file of mode `mode` (less the umask, as open() takes it) in the folder
/// `folder` (a descriptor, or AT_FDCWD for the working directory) under a fresh name made from
/// `name` (shortened if need be, so that it fits wherever `name` fits) and registers it as in
/// flight. Returns its descriptor and sets `temporary` to its name, or returns -1 with errno set.
/// `folder` must stay open while the file is in flight.
int CreateTemporaryFile(int folder, const std::string& name, mode_t mode, std::string& temporary);

/// Renames the temporary file `temporary` of `folder` to `name` and forgets it, then, still under
/// the registry's lock, calls `renamed`: whoever removes the files in flight for good sees both or
/// neither. Returns false with errno set, the temporary file then still in flight.
bool CommitTemporaryFile(int folder, const std::string& temporary, const std::string& name,
                         const std::function<void()>& renamed);

/// Removes the temporary file `temporary` of `folder` and forgets it.
void DiscardTemporaryFile(int folder, const std::string& temporary);

/// Removes every temporary file in flight and keeps the registry's lock for good, so that no
/// thread creates, renames or removes one after it: for the end of the run, from any thread.
/// Allocates nothing.
void RemoveTemporaryFilesForGood();
