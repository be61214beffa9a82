#include "culvert/channels/replaced_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "culvert/ground/run_end.hpp"

namespace culvert {

namespace {

[[noreturn]] void fail(const char* action, const std::string& path, int error) {
    const std::string reason = error == ENOENT ? "no such directory" : std::strerror(error);
    throw RunEnd(ExitStatus::InputOrFile, std::string("cannot ") + action + " " + path + ": " + reason);
}

// The file a path names in the end: itself, or where its link points.
std::string resolve_link(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return path;  // a dangling link is replaced
    return resolved;
}

// Writes all of `text`; false with errno set when the file refuses it.
bool write_all(int descriptor, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(descriptor, text.data() + done, text.size() - done);
        if (put > 0) {
            done += static_cast<std::size_t>(put);
        } else if (put < 0 && errno == EINTR) {
            continue;
        } else {
            if (put == 0) errno = EIO;
            return false;
        }
    }
    return true;
}

}  // namespace

void replace_file(const std::string& path, std::string_view text) {
    const std::string target = resolve_link(path);
    struct stat status {};
    if (::stat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        if (S_ISDIR(status.st_mode)) fail("write", path, EISDIR);
        const int descriptor = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (descriptor < 0) fail("open", path, errno);
        const bool written = write_all(descriptor, text);
        const int error = errno;
        ::close(descriptor);
        if (!written) fail("write", path, error);
        return;
    }

    // A hidden name beside the target, unique to this process.
    const std::size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string stem = directory + "." + name + "." + std::to_string(::getpid());
    std::string temporary;
    int descriptor = -1;
    for (int attempt = 0; descriptor < 0; ++attempt) {
        temporary = stem;
        if (attempt > 0) temporary.append("-").append(std::to_string(attempt));
        temporary += ".tmp";
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && (errno != EEXIST || attempt == 100)) fail("create", path, errno);
    }
    const auto give_up = [&](const char* action, int error) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        fail(action, path, error);
    };
    if (!write_all(descriptor, text) || ::fsync(descriptor) != 0) give_up("write", errno);
    if (::close(descriptor) != 0 && errno != EINTR) {
        const int error = errno;
        ::unlink(temporary.c_str());
        fail("write", path, error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        fail("replace", path, error);
    }
}

}  // namespace culvert
