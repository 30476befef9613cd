#pragma once

#include <sys/types.h>

#include <string>
#include <variant>

/// What writing to an output path means, found before a byte is written.
struct OutputPath {
    enum class Kind {
        /// A regular file, new or existing: written whole to a temporary file in `directory` and
        /// renamed to `target`, so that no reader ever sees half of it.
        Replace,
        /// Not a regular file (a character device, a FIFO, a terminal): opened and written where
        /// it is.
        InPlace,
        /// One of this process's own descriptors (/dev/stdout, /dev/fd/N): written to it.
        Descriptor,
    };
    Kind kind = Kind::Replace;
    std::string target;          ///< what is written: the path with its symbolic links followed
    std::string directory;       ///< Replace: `target`'s folder, empty for the working directory
    std::string shownDirectory;  ///< Replace: `directory` as messages name it
    std::string name;            ///< Replace: `target`'s last component
    bool exists = false;  ///< Replace: `target` is an existing file, whose mode and owner stay
    mode_t mode = 0;      ///< Replace: the existing file's mode
    uid_t owner = 0;      ///< Replace: the existing file's owner
    gid_t group = 0;      ///< Replace: the existing file's group
    int descriptor = -1;  ///< Descriptor: its number
};

/// Resolves `path` for writing, or returns why it cannot be written, naming it in words
/// ("'.' is a directory", "cannot write 'a.png': Permission denied"). A relative path is named
/// with `folder` before it: the working directory as the user knows it ("frames/"), when the
/// program has moved into it.
std::variant<OutputPath, std::string> ResolveOutputPath(const std::string& path,
                                                        const std::string& folder = "");

/// Makes the folder of `out`, a file to replace, the working directory, and `out` relative to it:
/// the working directory holds the folder whatever becomes of its name meanwhile, and takes no
/// descriptor of its own. A core file that ends the run goes elsewhere (see
/// KeepCoreFilesOutOfThisFolder). Returns false with errno set if it cannot.
bool EnterFolder(OutputPath& out);

/// "cannot write 'PATH': " and the text of `error`.
std::string CannotWrite(const std::string& path, int error);

/// "cannot write 'PATH': " and `reason`.
std::string CannotWrite(const std::string& path, const std::string& reason);
