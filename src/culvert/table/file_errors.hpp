#pragma once
// The words for a failed file operation, as the table diagnostics give them.

#include <cerrno>
#include <cstring>
#include <string>

namespace culvert {

inline std::string describe_error(int error) {
    switch (error) {
        case ENOENT: return "file not found";
        case EACCES: return "permission denied";
        case EISDIR: return "is a directory";
        case ENOSPC: return "no space left on device";
        default: return std::strerror(error);
    }
}

}  // namespace culvert
