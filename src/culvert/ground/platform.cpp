// What both systems share of platform.hpp: paths as UTF-8 text and what a
// path names, through the C++ library. Each system's own half is in
// platform_posix.cpp and platform_windows.cpp.

#include "culvert/ground/platform.hpp"

#include <exception>
#include <system_error>

namespace culvert::platform {

std::string utf8_path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path path_from_utf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

FileKind kind_of(const std::string& path) {
    try {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(path_from_utf8(path), error);
        if (error || !std::filesystem::exists(status)) return FileKind::Missing;
        if (std::filesystem::is_regular_file(status)) return FileKind::Regular;
        if (std::filesystem::is_directory(status)) return FileKind::Directory;
        return FileKind::Other;
    } catch (const std::exception&) {  // a name that is not UTF-8 (Windows)
        return FileKind::Missing;
    }
}

}  // namespace culvert::platform
