#include "culvert/channels/channels.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "culvert/ground/platform.hpp"
#include "culvert/ground/run_end.hpp"

namespace culvert {

namespace {

std::string describe(int error) {
    switch (error) {
        case ENOENT: return "file not found";
        case EACCES: return "permission denied";
        default: return std::strerror(error);
    }
}

// Whether `path` is absolute and lexically normal: a slash first, no empty,
// "." or ".." component, no slash last unless it is the root.
bool is_normal_absolute(std::string_view path) {
    if (path.empty() || path[0] != '/') return false;
    if (path.size() == 1) return true;
    if (path.back() == '/') return false;
    for (std::size_t start = 1; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view component = path.substr(start, end - start);
        if (component.empty() || component == "." || component == "..") return false;
        start = end + 1;
    }
    return true;
}

// The full path of a file of the current directory ("./INPUT.TXT", as a run
// names its files) whose path the system gives in normal form already
// (absolute, no "." or ".." and no doubled slash, as POSIX getcwd does): that
// path and the name, without the general path machinery. Empty for any other
// file, and where paths are not narrow strings (Windows).
template <class Char>
std::string path_in_current_directory(std::basic_string_view<Char> native) {
    if constexpr (std::is_same_v<Char, char>) {
        if (!native.starts_with("./")) return {};
        const std::string_view name = native.substr(2);
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) return {};
        std::string path = platform::current_directory();
        if (!is_normal_absolute(path)) return {};
        if (path.back() != '/') path.push_back('/');
        path.append(name);
        return path;
    } else {
        return {};
    }
}

// The failures of OUTPUT.TXT, as channel 6's.
std::string report_diagnostic(std::string_view path, ReplacingFile::Step step, int error) {
    const char* action = "open";  // also where no file could be created
    switch (step) {
        case ReplacingFile::Step::Open:
        case ReplacingFile::Step::Create: break;
        case ReplacingFile::Step::Write: action = "write"; break;
        case ReplacingFile::Step::Close: action = "close"; break;
        case ReplacingFile::Step::Replace: action = "replace"; break;
        case ReplacingFile::Step::SyncDirectory: action = "sync the directory of"; break;
        case ReplacingFile::Step::Empty: action = "empty"; break;
    }
    std::string text = "cannot ";
    text.append(action).append(" channel 6, file ").append(path).append(": ").append(describe(error));
    return text;
}

// The report goes out as it is written: to the temporary file, which nobody
// sees before it is complete, or to a device, which gets it all in the end
// whatever happens; a report written in place is held until complete.
constexpr ReplacingFile::Style REPORT_FILE{report_diagnostic, 0};

// The full path of a file, as diagnostics name it.
std::string full_path(const std::filesystem::path& file) {
    using NativeView = std::basic_string_view<std::filesystem::path::value_type>;
    if (std::string path = path_in_current_directory(NativeView(file.native())); !path.empty()) return path;
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(file, error);
    if (error) path = file;
    return platform::utf8_path(path.lexically_normal());
}

}  // namespace

Channels::InputFile::InputFile(std::string path) : BufferedLineSource(buffer_, sizeof buffer_), path_(std::move(path)) {
    descriptor_ = platform::open_for_reading(path_);
    if (descriptor_ < 0) {
        const int error = errno;
        throw RunEnd(ExitStatus::InputOrFile, "cannot open channel 5, file " + path_ + ": " + describe(error));
    }
}

Channels::InputFile::~InputFile() { platform::close_file(descriptor_); }

std::size_t Channels::InputFile::read_some(char* buffer, std::size_t size) {
    const std::ptrdiff_t got = platform::read_some(descriptor_, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    const int error = errno;
    throw RunEnd(ExitStatus::InputOrFile, "cannot read channel 5, file " + path_ + ": " + describe(error));
}

Channels::Channels(const std::filesystem::path& directory, TextSink& console, TextSink& diagnostics)
    : directory_(directory), console_(console), diagnostics_(diagnostics) {}

Channels::Channels(TextSink& console, TextSink& diagnostics) : console_(console), diagnostics_(diagnostics) {}

std::string Channels::path_of(std::string_view name) {
    if (directory_.empty() || directory_.native() == std::filesystem::path::string_type(1, '.')) {
        // A file of the current directory: its path and the name, as the
        // general way gives it where the system's path is in normal form.
        if (!current_directory_known_) {
            current_directory_known_ = true;
            current_directory_ = platform::current_directory();
            if (!is_normal_absolute(current_directory_)) current_directory_.clear();
        }
        if (!current_directory_.empty()) {
            std::string path;
            path.reserve(current_directory_.size() + 1 + name.size());
            path.append(current_directory_);
            if (path.back() != '/') path.push_back('/');  // all but the root
            path.append(name);
            return path;
        }
    }
    return full_path(directory_ / platform::path_from_utf8(name));
}

void Channels::open_input() { open_file_as_input(path_of("INPUT.TXT")); }

void Channels::open_input_file(const std::filesystem::path& file) { open_file_as_input(full_path(file)); }

void Channels::open_file_as_input(std::string path) {
    input_.reset();
    input_file_.emplace(path);
    input_.emplace(*input_file_, std::move(path));
}

InputReader& Channels::input() { return *input_; }

void Channels::open_report() {
    report_.emplace(path_of("OUTPUT.TXT"), REPORT_FILE);
    report_->open();
}

void Channels::complete_report() {
    if (report_) report_->complete();
}

void Channels::close() { complete_report(); }

void Channels::abandon() noexcept {
    if (report_) report_->abandon();
}

}  // namespace culvert
