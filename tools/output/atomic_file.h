#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "tools/output/output_path.h"

/// Writes all of `bytes` to the descriptor `fd`, resuming after short writes; false with errno
/// set if a write failed. A pipe whose reader has gone ends the run (EndRunBySignal).
bool WriteAll(int fd, std::string_view bytes);

/// A file written a piece at a time that nobody sees in part: a regular file goes to a temporary
/// file in its folder, renamed into place by Finish once every piece is in (an existing file
/// keeps its mode and, where the user may keep it, its owner); anything else is written in place
/// as the pieces come, every write checked. A file not finished is not left behind: its temporary
/// file is removed when the AtomicFile is destroyed, or when a signal ends the run. Each call
/// returns an empty string, or why it failed, naming the path; after a failure the file is done
/// with. A pipe whose reader has gone ends the run (EndRunBySignal).
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Starts the file `out`, which `ResolveOutputPath(path)` gave.
    std::string Open(const OutputPath& out, const std::string& path);

    /// Writes `bytes` after the pieces before them.
    std::string Append(std::string_view bytes);

    /// Ends the file: a regular file is renamed into place, and then `written`, if set, is called
    /// under the lock that ending the run takes (CommitTemporaryFile); anything else is closed,
    /// and then `written` is called.
    std::string Finish(const std::function<void()>& written = {});

private:
    std::string Failed(int error);
    void Close();

    OutputPath out_;
    std::string path_;
    int folder_ = -1;  ///< Replace: the folder of the temporary file, or AT_FDCWD
    int fd_ = -1;      ///< the descriptor written to; not ours to close for a Descriptor
    std::string temporary_;
};

/// Writes `bytes` to `out`, which `ResolveOutputPath(path)` gave, as an AtomicFile in one piece.
std::string WriteOutput(const OutputPath& out, const std::string& path, std::string_view bytes,
                        const std::function<void()>& written = {});
