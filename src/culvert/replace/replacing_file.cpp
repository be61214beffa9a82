#include "culvert/replace/replacing_file.hpp"

#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include "culvert/ground/platform.hpp"
#include "culvert/ground/run_end.hpp"

namespace culvert {

namespace {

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

// Six letters or digits for the name of a temporary file.
void append_unique_suffix(std::string& name, unsigned attempt) {
    static constexpr char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uint64_t bits = platform::random_bits(attempt);
    for (int i = 0; i < 6; ++i, bits /= 62) name.push_back(LETTERS[bits % 62]);
}

}  // namespace

ReplacingFile::ReplacingFile(std::string path, const Style& style) : path_(std::move(path)), style_(style) {}

ReplacingFile::~ReplacingFile() { abandon(); }

void ReplacingFile::open() {
    // An existing file must be writable, as when it was written in place:
    // this fails where that open failed (a directory, no permission).
    const int existing = platform::open_for_writing(path_, platform::Creation::OpenExisting);
    if (existing < 0 && errno != ENOENT) fail(Step::Open, errno);
    if (existing >= 0) {
        const int regular = platform::is_regular_file(existing);
        if (regular < 0) {
            const int error = errno;
            platform::close_file(existing);
            fail(Step::Open, error);
        }
        if (regular == 0) {  // a device or a FIFO: written as it is
            descriptor_ = existing;
            way_ = Way::Direct;
            return;
        }
    }
    target_ = platform::link_destination(path_);  // empty: the path itself
    const int error = create_temporary();
    if (error == 0) {
        if (existing >= 0) {
            // The new file keeps the owner and the permissions of the one it replaces.
            platform::copy_owner_and_permissions(existing, descriptor_);
            platform::close_file(existing);
        }
        way_ = Way::Replace;
        return;
    }
    // Nothing to write into.
    if (existing < 0) fail(Step::Create, error);
    // A writable file in a directory where no file can be created.
    descriptor_ = existing;
    way_ = Way::InPlace;
}

// Creates an empty file beside the target, with the permissions a new file
// gets (0666 less the umask); 0, or the error that stopped it.
int ReplacingFile::create_temporary() {
    // The target's directory, then its name hidden: "/site/.OUTPUT.TXT.".
    const std::string& target = target_.empty() ? path_ : target_;
    std::size_t name_start = target.size();  // 0 without a directory
    const auto is_separator = [](char c) {
        for (const char separator : platform::PATH_SEPARATORS) {
            if (c == separator) return true;
        }
        return false;
    };
    while (name_start > 0 && !is_separator(target[name_start - 1])) --name_start;
    std::string name;
    name.reserve(target.size() + 8);
    name.append(target, 0, name_start).append(".").append(target, name_start).append(".");
    const std::size_t prefix_size = name.size();
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        name.resize(prefix_size);
        append_unique_suffix(name, attempt);
        // Registered for removal on an interrupt before it exists, so that it
        // never exists unregistered; this thread's interrupts held back
        // meanwhile, so that a name that turns out to be another file's is
        // not removed on one here.
        const platform::InterruptsHeld held;
        removal_.emplace(name);
        const int descriptor = platform::open_for_writing(name, platform::Creation::CreateNew);
        if (descriptor >= 0) {
            descriptor_ = descriptor;
            temporary_ = std::move(name);
            return 0;
        }
        const int error = errno;
        removal_.reset();
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

void ReplacingFile::write(std::string_view bytes) {
    if (completed_) throw std::logic_error("a write on " + path_ + " after it was complete");
    if (way_ == Way::InPlace || descriptor_ < 0 || pending_.size() + bytes.size() < style_.flush_size) {
        pending_.append(bytes);
        return;
    }
    // Out at once, without a copy.
    if (!pending_.empty()) write_pending();
    if (const int error = write_all(descriptor_, bytes); error != 0) fail(Step::Write, error);
}

void ReplacingFile::complete() {
    if (completed_) return;
    switch (way_) {
        case Way::Replace: {
            write_pending();
            // On the disk before it replaces anything: an error of a delayed write shows here.
            if (platform::sync_file(descriptor_) != 0) fail(Step::Write, errno);
            close_descriptor();
            const std::string& destination = target_.empty() ? path_ : target_;
            if (platform::replace_file(temporary_, destination) != 0) fail(Step::Replace, errno);
            forget_temporary();
            // The rename itself on the disk: the directory's entry.
            if (platform::sync_directory_of(destination) != 0) fail(Step::SyncDirectory, errno);
            break;
        }
        case Way::InPlace:
            if (platform::truncate_file(descriptor_) != 0) fail(Step::Empty, errno);
            write_pending();
            if (platform::sync_file(descriptor_) != 0) fail(Step::Write, errno);
            close_descriptor();
            break;
        case Way::Direct:
            write_pending();
            close_descriptor();
            break;
    }
    completed_ = true;
}

void ReplacingFile::abandon() noexcept {
    if (way_ == Way::Direct && descriptor_ >= 0) {
        // A device or a FIFO gets what was written, as one that ends always
        // did; the run is already ending with its own diagnostic.
        write_all(descriptor_, pending_);
    }
    pending_.clear();
    if (descriptor_ >= 0) {
        platform::close_file(descriptor_);
        descriptor_ = -1;
    }
    if (!temporary_.empty()) {
        platform::remove_file(temporary_);
        forget_temporary();
    }
}

void ReplacingFile::write_pending() {
    const int error = write_all(descriptor_, pending_);
    pending_.clear();
    if (error != 0) fail(Step::Write, error);
}

void ReplacingFile::close_descriptor() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (platform::close_file(descriptor) != 0) fail(Step::Close, errno);
}

void ReplacingFile::forget_temporary() noexcept {
    removal_.reset();
    temporary_.clear();
}

void ReplacingFile::fail(Step step, int error) const {
    throw RunEnd(ExitStatus::InputOrFile, style_.diagnostic(path_, step, error));
}

}  // namespace culvert
