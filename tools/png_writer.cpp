#include "png_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "interruption.h"
#include "png_encoder.h"
#include "render_options.h"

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

std::string WriteInPlace(const OutputPath& out, const std::string& path, std::string_view bytes) {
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
    const bool written = WriteAll(fd, bytes);
    std::string error = written ? std::string() : CannotWrite(path, errno);
    if (::close(fd) != 0 && error.empty()) error = CannotWrite(path, errno);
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

std::string Replace(const OutputPath& out, const std::string& path, std::string_view bytes) {
    std::string temporary;
    const int fd = CreateTemporaryFile(out.directory, out.name, temporary);
    if (fd < 0) {
        if (!out.exists) return CannotWrite(path, errno);
        return CannotWrite(path, errno) + " (a new file in " +
               Quoted(out.directory.empty() ? "." : out.directory) + " is needed to replace it)";
    }
    bool ok = WriteAll(fd, bytes) && (!out.exists || KeepModeAndOwner(fd, out));
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && !CommitTemporaryFile(temporary, out.target)) {
        ok = false;
        error = errno;
    }
    if (ok) return {};
    DiscardTemporaryFile(temporary);
    return CannotWrite(path, error);
}

}  // namespace

std::string WriteOutput(const OutputPath& out, const std::string& path, std::string_view bytes) {
    switch (out.kind) {
        case OutputPath::Kind::Replace:
            return Replace(out, path, bytes);
        case OutputPath::Kind::InPlace:
            return WriteInPlace(out, path, bytes);
        case OutputPath::Kind::Descriptor:
            return WriteAll(out.descriptor, bytes) ? std::string() : CannotWrite(path, errno);
    }
    return {};
}

std::string WritePng(const Surface& surface, const OutputPath& out, const std::string& path) {
    std::string encodeError;
    const std::string png = EncodePng(surface, encodeError);
    if (png.empty()) return "cannot write " + Quoted(path) + ": " + encodeError;
    return WriteOutput(out, path, png);
}
