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

// INPUT.TXT, read through a buffer as the run asks for its lines.
class FileLineSource final : public BufferedLineSource {
public:
    explicit FileLineSource(std::string path) : path_(std::move(path)) {
        descriptor_ = platform::open_for_reading(path_);
        if (descriptor_ < 0) {
            const int error = errno;
            throw RunEnd(ExitStatus::InputOrFile, "cannot open channel 5, file " + path_ + ": " + describe(error));
        }
    }
    ~FileLineSource() override { platform::close_file(descriptor_); }
    FileLineSource(const FileLineSource&) = delete;
    FileLineSource& operator=(const FileLineSource&) = delete;

private:
    std::size_t read_some(char* buffer, std::size_t size) override {
        const std::ptrdiff_t got = platform::read_some(descriptor_, buffer, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        const int error = errno;
        throw RunEnd(ExitStatus::InputOrFile, "cannot read channel 5, file " + path_ + ": " + describe(error));
    }

    std::string path_;
    int descriptor_ = -1;
};

// Writes all of `bytes`; 0, or the error that stopped it.
int write_all(int descriptor, std::string_view bytes) noexcept {
    while (!bytes.empty()) {
        const std::ptrdiff_t put = platform::write_some(descriptor, bytes.data(), bytes.size());
        if (put > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(put));
        } else {
            return put < 0 ? errno : EIO;
        }
    }
    return 0;
}

// The file that a path names once its links are followed; where the last
// link leads nowhere yet, the file it would create.
std::filesystem::path follow_links(std::filesystem::path path) {
    for (int depth = 0; depth < 40; ++depth) {  // the kernel's own bound on a chain of links
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error) return path;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return path;
}

// Six letters or digits for the name of a temporary file.
std::string unique_suffix(unsigned attempt) {
    static constexpr char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uint64_t bits = platform::random_bits(attempt);
    std::string suffix;
    for (int i = 0; i < 6; ++i, bits /= 62) suffix += LETTERS[bits % 62];
    return suffix;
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
        return path.append(name);
    } else {
        return {};
    }
}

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

ReportFile::ReportFile(std::string path) : path_(std::move(path)) {}

ReportFile::~ReportFile() { abandon(); }

void ReportFile::open() {
    // An existing OUTPUT.TXT must be writable, as when it was written in
    // place: this fails where that open failed (a directory, no permission).
    const int existing = platform::open_for_writing(path_, platform::Creation::OpenExisting);
    if (existing < 0 && errno != ENOENT) fail("open", errno);
    if (existing >= 0) {
        const int regular = platform::is_regular_file(existing);
        if (regular < 0) {
            const int error = errno;
            platform::close_file(existing);
            fail("open", error);
        }
        if (regular == 0) {  // a device or a FIFO: written as it is
            descriptor_ = existing;
            way_ = Way::Direct;
            return;
        }
    }
    target_ = platform::utf8_path(follow_links(platform::path_from_utf8(path_)));
    const int error = create_temporary();
    if (error == 0) {
        if (existing >= 0) {
            // The new report keeps the owner and the permissions of the one it replaces.
            platform::copy_owner_and_permissions(existing, descriptor_);
            platform::close_file(existing);
        }
        way_ = Way::Replace;
        return;
    }
    // Nothing to write into: as when OUTPUT.TXT could not be created.
    if (existing < 0) fail("open", error);
    // A writable report in a directory where no file can be created.
    descriptor_ = existing;
    way_ = Way::InPlace;
}

// Creates an empty file beside the target, with the permissions a new
// OUTPUT.TXT gets (0666 less the umask); 0, or the error that stopped it.
int ReportFile::create_temporary() {
    // The target's directory, then its name hidden: "/site/.OUTPUT.TXT.".
    const std::size_t name_start = target_.find_last_of(platform::PATH_SEPARATORS) + 1;  // 0 without a directory
    std::string prefix = target_.substr(0, name_start);
    prefix.append(".").append(target_, name_start).append(".");
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix + unique_suffix(attempt);
        const int descriptor = platform::open_for_writing(name, platform::Creation::CreateNew);
        if (descriptor >= 0) {
            descriptor_ = descriptor;
            temporary_ = std::move(name);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

void ReportFile::write(std::string_view bytes) {
    if (completed_) throw std::logic_error("a line written on channel 6 after its report was complete");
    pending_.append(bytes);
}

void ReportFile::complete() {
    if (completed_) return;
    switch (way_) {
        case Way::Replace:
            write_pending();
            // On the disk before it replaces anything: an error of a delayed write shows here.
            if (platform::sync_file(descriptor_) != 0) fail("write", errno);
            close_descriptor();
            if (platform::replace_file(temporary_, target_) != 0) fail("replace", errno);
            temporary_.clear();
            break;
        case Way::InPlace:
            if (platform::truncate_file(descriptor_) != 0) fail("empty", errno);
            write_pending();
            close_descriptor();
            break;
        case Way::Direct:
            write_pending();
            close_descriptor();
            break;
    }
    completed_ = true;
}

void ReportFile::abandon() noexcept {
    if (way_ == Way::Direct && descriptor_ >= 0) {
        // A device or a FIFO gets what the run wrote, as a run that ends always gave it;
        // the run is already ending with its own diagnostic.
        write_all(descriptor_, pending_);
    }
    pending_.clear();
    if (descriptor_ >= 0) {
        platform::close_file(descriptor_);
        descriptor_ = -1;
    }
    if (!temporary_.empty()) {
        platform::remove_file(temporary_);
        temporary_.clear();
    }
}

void ReportFile::write_pending() {
    const int error = write_all(descriptor_, pending_);
    pending_.clear();
    if (error != 0) fail("write", error);
}

void ReportFile::close_descriptor() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (platform::close_file(descriptor) != 0) fail("close", errno);
}

void ReportFile::fail(const char* action, int error) const {
    throw RunEnd(ExitStatus::InputOrFile,
                 std::string("cannot ") + action + " channel 6, file " + path_ + ": " + describe(error));
}

Channels::Channels(const std::filesystem::path& directory, TextSink& console, TextSink& diagnostics)
    : directory_(directory), console_(console), diagnostics_(diagnostics) {}

void Channels::open_input() { open_input_file(directory_ / "INPUT.TXT"); }

void Channels::open_input_file(const std::filesystem::path& file) {
    const std::string path = full_path(file);
    input_.emplace(std::make_unique<FileLineSource>(path), path);
}

InputReader& Channels::input() { return *input_; }

void Channels::open_report() {
    report_ = std::make_unique<ReportFile>(full_path(directory_ / "OUTPUT.TXT"));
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
