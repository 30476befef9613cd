#include "tools/output/output_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "tools/common/messages.h"
#include "tools/output/run_ending.h"

namespace {

// As many symbolic links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

// The folder part (with its trailing '/', empty for the working directory) and the last
// component of `path`, split where the kernel splits it.
std::pair<std::string, std::string> Split(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string RealPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    return real ? std::string(real.get()) : std::string();
}

// The descriptor that `path` names when it is one of this process's own: /dev/stdout and
// /dev/fd/N lead to /proc/self/fd/N, whose links name an open file rather than a path to reopen.
int OwnDescriptor(const std::string& path) {
    const auto [folder, name] = Split(path);
    if (name.empty() || name.size() > 9 ||
        name.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    const std::string real = RealPath(folder.empty() ? "." : folder);
    const std::string self = "/proc/" + std::to_string(::getpid());
    const bool ours =
        real == self + "/fd" || (real.starts_with(self + "/task/") && real.ends_with("/fd"));
    return ours ? std::stoi(name) : -1;
}

std::string ReadLink(const std::string& path) {
    std::string text(PATH_MAX, '\0');
    const ssize_t size = ::readlink(path.c_str(), text.data(), text.size());
    text.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return text;
}

// `path` as messages name it: with `folder` before it if it is relative.
std::string Shown(const std::string& folder, const std::string& path) {
    return path.starts_with('/') ? path : folder + path;
}

// `path` is `what`: said of the path as given, through the links it took to get there.
std::string Refusal(const std::string& path, const std::string& reached, const char* what,
                    const std::string& folder) {
    if (path == reached) return Quoted(Shown(folder, path)) + " is " + what;
    return Quoted(Shown(folder, path)) + " is a symbolic link to " +
           Quoted(Shown(folder, reached)) + ", " + what;
}

}  // namespace

std::string CannotWrite(const std::string& path, int error) {
    return CannotWrite(path, std::strerror(error));
}

std::string CannotWrite(const std::string& path, const std::string& reason) {
    return "cannot write " + Quoted(path) + ": " + reason;
}

std::variant<OutputPath, std::string> ResolveOutputPath(const std::string& path,
                                                        const std::string& folder) {
    const std::string shown = Shown(folder, path);
    std::string current = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        OutputPath out;
        out.target = current;
        if ((out.descriptor = OwnDescriptor(current)) >= 0) {
            out.kind = OutputPath::Kind::Descriptor;
            return out;
        }
        std::tie(out.directory, out.name) = Split(current);
        out.shownDirectory = Shown(folder, out.directory);
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT) return CannotWrite(shown, errno);
            // A new file (a dangling link makes the file it points to, as the shell's '>' does);
            // its folder must be there.
            if (out.name.empty())
                return Refusal(path, current, "a directory (it ends in '/')", folder);
            struct stat parent {};
            if (::stat(out.directory.empty() ? "." : out.directory.c_str(), &parent) != 0)
                return CannotWrite(shown, errno);
            if (!S_ISDIR(parent.st_mode)) return CannotWrite(shown, ENOTDIR);
            return out;
        }
        if (S_ISLNK(st.st_mode)) {
            const std::string link = ReadLink(current);
            if (link.empty()) return CannotWrite(shown, errno);
            current = link.front() == '/' ? link : out.directory + link;
            continue;
        }
        if (S_ISDIR(st.st_mode)) return Refusal(path, current, "a directory", folder);
        if (S_ISSOCK(st.st_mode)) return Refusal(path, current, "a socket", folder);
        if (!S_ISREG(st.st_mode)) {
            out.kind = OutputPath::Kind::InPlace;
            return out;
        }
        // Refused as the shell's '>' would refuse it, though the file is replaced rather than
        // opened: a read-only file stays read-only unless the user may override that (root).
        if (::faccessat(AT_FDCWD, current.c_str(), W_OK, AT_EACCESS) != 0)
            return CannotWrite(shown, errno);
        out.exists = true;
        out.mode = st.st_mode;
        out.owner = st.st_uid;
        out.group = st.st_gid;
        return out;
    }
    return CannotWrite(shown, ELOOP);
}

bool EnterFolder(OutputPath& out) {
    if (out.kind != OutputPath::Kind::Replace) return true;
    if (!out.directory.empty()) {
        if (::chdir(out.directory.c_str()) != 0) return false;
        out.directory.clear();
        out.target = out.name;
    }
    KeepCoreFilesOutOfThisFolder();
    return true;
}
