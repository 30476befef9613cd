#include "whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "messages.h"
#include "run_ending.h"
#include "temporary_files.h"

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EPIPE) EndRunBySignal(SIGPIPE);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

namespace {

std::string WriteInPlace(const OutputPath& out, const std::string& path, std::string_view bytes,
                         const std::function<void()>& written) {
    int fd = -1;
    do {
        fd = ::open(out.target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return CannotWrite(path, errno);
    // Opened without O_CREAT or O_TRUNC, so a regular file put there since the path was resolved
    // would be overwritten only in part.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISREG(st.st_mode)) {
        ::close(fd);
        return Quoted(path) + " changed while it was being opened";
    }
    std::string error = WriteAll(fd, bytes) ? std::string() : CannotWrite(path, errno);
    if (::close(fd) != 0 && error.empty()) error = CannotWrite(path, errno);
    if (error.empty() && written) written();
    return error;
}

// Gives the new file the existing one's owner and group where the user may (root may; anyone may
// keep a group they belong to), then its mode: the set-user and set-group bits only with the
// owner and group kept, so that they never pass to someone else's file.
bool KeepModeAndOwner(int fd, const OutputPath& out) {
    mode_t mode = out.mode & 07777;
    if (::fchown(fd, out.owner, out.group) != 0) {
        mode &= 01777;
        (void)::fchown(fd, static_cast<uid_t>(-1), out.group);
    }
    return ::fchmod(fd, mode) == 0;
}

// The folder of a file to replace, held while its temporary file is in flight: the working
// directory, or a descriptor of another folder. The temporary file is created, renamed and
// removed relative to it, so that none is left whatever becomes of the folder's name meanwhile.
class Folder {
public:
    explicit Folder(const std::string& directory)
        : descriptor_(directory.empty()
                          ? AT_FDCWD
                          : ::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    ~Folder() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    bool IsOpen() const { return descriptor_ != -1; }
    int Descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

std::string Replace(const OutputPath& out, const std::string& path, std::string_view bytes,
                    const std::function<void()>& written) {
    const Folder folder(out.directory);
    if (!folder.IsOpen()) return CannotWrite(path, errno);
    std::string temporary;
    const int fd = CreateTemporaryFile(folder.Descriptor(), out.name, temporary);
    if (fd < 0) {
        if (!out.exists) return CannotWrite(path, errno);
        return CannotWrite(path, errno) + " (a new file in " +
               Quoted(out.shownDirectory.empty() ? "." : out.shownDirectory) +
               " is needed to replace it)";
    }
    // Nothing from here to the rename or the removal allocates, so no exception leaves the
    // temporary file behind.
    bool ok = WriteAll(fd, bytes) && (!out.exists || KeepModeAndOwner(fd, out));
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && !CommitTemporaryFile(folder.Descriptor(), temporary, out.name, written)) {
        ok = false;
        error = errno;
    }
    if (ok) return {};
    DiscardTemporaryFile(folder.Descriptor(), temporary);
    return CannotWrite(path, error);
}

}  // namespace

std::string WriteOutput(const OutputPath& out, const std::string& path, std::string_view bytes,
                        const std::function<void()>& written) {
    switch (out.kind) {
        case OutputPath::Kind::Replace:
            return Replace(out, path, bytes, written);
        case OutputPath::Kind::InPlace:
            return WriteInPlace(out, path, bytes, written);
        case OutputPath::Kind::Descriptor:
            if (!WriteAll(out.descriptor, bytes)) return CannotWrite(path, errno);
            if (written) written();
            return {};
    }
    return {};
}
