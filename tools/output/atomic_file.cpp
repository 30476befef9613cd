#include "tools/output/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "tools/common/messages.h"
#include "tools/output/run_ending.h"
#include "tools/output/temporary_files.h"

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

// Gives the new file the existing one's owner and group where the user may (root may; anyone may
// keep a group they belong to), then its mode: the set-user and set-group bits only with the
// owner and group kept, so that they never pass to someone else's file.
bool KeepModeAndOwner(int fd, const OutputPath& out) {
    mode_t mode = out.mode & 07777;
    if (::fchown(fd, out.owner, out.group) != 0) {
        mode &= 01777;
        if (::fchown(fd, static_cast<uid_t>(-1), out.group) != 0) {
            // Not a group of the user's: the file keeps the user's own, as a new file would.
        }
    }
    return ::fchmod(fd, mode) == 0;
}

// The mode a temporary file is made with, never more open than the file it becomes, whoever
// reads it meanwhile: for a new file 0666, which lets the umask and the folder's default ACL
// decide, as they decide the file's; for an existing one only its owner's bits, since the
// temporary file's owner and group are still the user's own until Finish gives it the file's.
mode_t TemporaryMode(const OutputPath& out) {
    return out.exists ? out.mode & 0700 : 0666;
}

}  // namespace

AtomicFile::~AtomicFile() {
    Close();
}

// The temporary file is created, renamed and removed relative to its folder's descriptor (the
// working directory, or one of its own), so that none is left whatever becomes of the folder's
// name meanwhile.
std::string AtomicFile::Open(const OutputPath& out, const std::string& path) {
    out_ = out;
    path_ = path;
    switch (out.kind) {
        case OutputPath::Kind::Replace: {
            folder_ = out.directory.empty()
                          ? AT_FDCWD
                          : ::open(out.directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (folder_ == -1) return Failed(errno);
            fd_ = CreateTemporaryFile(folder_, out.name, TemporaryMode(out), temporary_);
            if (fd_ >= 0) return {};
            const int error = errno;
            if (!out.exists) return Failed(error);
            return Failed(error) + " (a new file in " +
                   Quoted(out.shownDirectory.empty() ? "." : out.shownDirectory) +
                   " is needed to replace it)";
        }
        case OutputPath::Kind::InPlace: {
            do {
                fd_ = ::open(out.target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            } while (fd_ < 0 && errno == EINTR);
            if (fd_ < 0) return Failed(errno);
            // Opened without O_CREAT or O_TRUNC, so a regular file put there since the path was
            // resolved would be overwritten only in part.
            struct stat st {};
            if (::fstat(fd_, &st) != 0 || S_ISREG(st.st_mode)) {
                Close();
                return Quoted(path) + " changed while it was being opened";
            }
            return {};
        }
        case OutputPath::Kind::Descriptor:
            fd_ = out.descriptor;
            return {};
    }
    return {};
}

std::string AtomicFile::Append(std::string_view bytes) {
    if (fd_ < 0) return CannotWrite(path_, EBADF);
    return WriteAll(fd_, bytes) ? std::string() : Failed(errno);
}

std::string AtomicFile::Finish(const std::function<void()>& written) {
    if (fd_ < 0) return CannotWrite(path_, EBADF);
    if (out_.kind == OutputPath::Kind::Descriptor) {
        fd_ = -1;
        if (written) written();
        return {};
    }
    if (out_.kind == OutputPath::Kind::Replace && out_.exists && !KeepModeAndOwner(fd_, out_)) {
        return Failed(errno);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return Failed(errno);
    if (out_.kind == OutputPath::Kind::Replace) {
        if (!CommitTemporaryFile(folder_, temporary_, out_.name, written)) return Failed(errno);
        temporary_.clear();
        return {};
    }
    if (written) written();
    return {};
}

// Why the file failed, with the error `error`; the file is closed and its temporary file removed.
std::string AtomicFile::Failed(int error) {
    Close();
    return CannotWrite(path_, error);
}

void AtomicFile::Close() {
    if (fd_ >= 0 && out_.kind != OutputPath::Kind::Descriptor) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) {
        DiscardTemporaryFile(folder_, temporary_);
        temporary_.clear();
    }
    if (folder_ >= 0) ::close(folder_);
    folder_ = -1;
}

std::string WriteOutput(const OutputPath& out, const std::string& path, std::string_view bytes,
                        const std::function<void()>& written) {
    AtomicFile file;
    std::string error = file.Open(out, path);
    if (error.empty()) error = file.Append(bytes);
    if (error.empty()) error = file.Finish(written);
    return error;
}
