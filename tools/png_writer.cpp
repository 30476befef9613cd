#include "png_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "png_encoder.h"

namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

// Writes all of `data` to `fd`, resuming after short writes.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

std::string WritePng(const Surface& surface, const std::string& path) {
    std::string encodeError;
    const std::string png = EncodePng(surface, encodeError);
    if (png.empty()) return encodeError;

    // The bytes go to a temporary file beside the target, renamed into place only once every
    // byte is written and the file is closed; any failure removes it. (Every error is checked
    // here: a write refused past a file-size limit must not leave a truncated PNG.)
    const std::filesystem::path target(path);
    if (target.filename().empty()) return "not a file name";
    std::string temp =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return ErrnoText();
    // mkstemp makes the file private; give it the mode a newly created file would have.
    const mode_t umask = ::umask(0);
    ::umask(umask);
    const bool written = WriteAll(fd, png.data(), png.size()) && ::fchmod(fd, 0666 & ~umask) == 0;
    std::string error = written ? std::string() : ErrnoText();
    if (::close(fd) != 0 && error.empty()) error = ErrnoText();
    if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0) error = ErrnoText();
    if (!error.empty()) ::unlink(temp.c_str());
    return error;
}
