// Checks the platform module (culvert/ground/platform.hpp) where it runs: on
// Linux natively, on Windows under Wine (tests/windows/run-under-wine.sh).
//
//   platform_check DIRECTORY [WORD]   an empty directory to work in (UTF-8);
//                                     WORD, when given, must be "Br\u00fccke"
//
// Prints one line per failed check and a closing count; exit status 0 when
// every check passed.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "culvert/ground/platform.hpp"

namespace {

namespace platform = culvert::platform;

int passed = 0;
int failed = 0;
volatile std::sig_atomic_t signal_seen = 0;

extern "C" void note_signal(int signal_number) { signal_seen = signal_number; }

void check(bool ok, std::string_view what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAILED: %.*s (errno %d: %s)\n", static_cast<int>(what.size()), what.data(), errno,
                    std::strerror(errno));
    }
}

bool write_file(const std::string& path, std::string_view text, platform::Creation creation) {
    const int descriptor = platform::open_for_writing(path, creation);
    if (descriptor < 0) return false;
    const bool written = platform::write_some(descriptor, text.data(), text.size()) ==
                         static_cast<std::ptrdiff_t>(text.size());
    return platform::close_file(descriptor) == 0 && written;
}

std::string read_file(const std::string& path) {
    const int descriptor = platform::open_for_reading(path);
    if (descriptor < 0) return "<cannot open>";
    std::string text;
    char buffer[256];
    for (std::ptrdiff_t got; (got = platform::read_some(descriptor, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    platform::close_file(descriptor);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    platform::use_binary_standard_streams();
    if (argc != 2 && argc != 3) {
        std::fputs("usage: platform_check DIRECTORY [WORD]\n", stderr);
        return 2;
    }
    const std::vector<std::string> arguments = platform::utf8_arguments(argc, argv);
    check(arguments.size() == static_cast<std::size_t>(argc), "as many arguments in UTF-8");
    if (argc == 3) check(arguments[2] == "Br\xC3\xBC" "cke", "an argument with an accent in UTF-8");
    const std::string directory = arguments[1];
    const std::string report = directory + "/OUTPUT.TXT";
    // A name with letters beyond ASCII, given as UTF-8.
    const std::string accented = directory + "/Br\xC3\xBC" "cke \xC3\xA9t\xC3\xA9.txt";

    // Bytes as they are: no CR inserted before LF, none taken out.
    check(write_file(report, "line\r\nline\n", platform::Creation::OpenOrCreate), "create a file");
    check(read_file(report) == "line\r\nline\n", "bytes read back as written");
    check(platform::open_for_writing(report, platform::Creation::CreateNew) < 0 && errno == EEXIST,
          "a new file refuses an existing name (EEXIST)");
    check(platform::open_for_reading(directory + "/missing.txt") < 0 && errno == ENOENT,
          "a missing file is ENOENT");
    check(platform::open_for_writing(directory + "/missing.txt", platform::Creation::OpenExisting) < 0 &&
              errno == ENOENT,
          "opening a missing file for writing without creating it is ENOENT");

    // Emptied, then written from its start.
    {
        const int descriptor = platform::open_for_writing(report, platform::Creation::OpenExisting);
        check(descriptor >= 0 && platform::is_regular_file(descriptor) == 1, "a file is a regular file");
        check(platform::truncate_file(descriptor) == 0, "a file is emptied");
        check(platform::write_some(descriptor, "new", 3) == 3 && platform::sync_file(descriptor) == 0,
              "written and synced");
        check(platform::close_file(descriptor) == 0, "closed");
        check(read_file(report) == "new", "only what was written after emptying");
    }

    // A temporary file renamed over an existing one, as a report is replaced.
    const std::string temporary = directory + "/.OUTPUT.TXT.tmp";
    check(write_file(temporary, "replacement\r\n", platform::Creation::CreateNew), "temporary file created");
    check(platform::replace_file(temporary, report) == 0, "renamed over an existing file");
    check(read_file(report) == "replacement\r\n", "the renamed file's content");
    check(platform::open_for_reading(temporary) < 0, "the temporary name is gone");
    check(platform::replace_file(directory + "/missing.txt", report) != 0 && errno == ENOENT,
          "renaming a missing file is ENOENT");
    check(platform::sync_directory_of(report) == 0, "the directory of a file replaced is synced");

    // UTF-8 names reach the file system as the same name.
    check(write_file(accented, "x", platform::Creation::CreateNew), "a file with an accented name");
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(platform::path_from_utf8(directory))) {
        if (platform::utf8_path(entry.path().filename()) == "Br\xC3\xBC" "cke \xC3\xA9t\xC3\xA9.txt") found = true;
    }
    check(found, "the accented name as the directory lists it");
    check(platform::remove_file(accented) == 0 && platform::open_for_reading(accented) < 0, "removed");
    // An open file can be removed (an interrupted batch removes its temporary
    // file so); on Windows it goes once it is closed, at the latest when the
    // process ends.
    {
        const int descriptor = platform::open_for_writing(accented, platform::Creation::CreateNew);
        check(descriptor >= 0 && platform::write_some(descriptor, "x", 1) == 1, "a file kept open");
        platform::PathToRemove(accented).remove();
        if (descriptor >= 0) platform::close_file(descriptor);
        check(platform::kind_of(accented) == platform::FileKind::Missing, "removed while open");
    }

    // A device is written as it is, never emptied or replaced.
#ifdef _WIN32
    const std::string null_device = "NUL";
#else
    const std::string null_device = "/dev/null";
#endif
    {
        const int descriptor = platform::open_for_writing(null_device, platform::Creation::OpenExisting);
        check(descriptor >= 0 && platform::is_regular_file(descriptor) == 0, "the null device is no regular file");
        if (descriptor >= 0) platform::close_file(descriptor);
    }

    // Kinds and sizes.
    check(platform::kind_of(report) == platform::FileKind::Regular, "a file's kind");
    check(platform::kind_of(directory) == platform::FileKind::Directory, "a directory's kind");
    check(platform::kind_of(directory + "/missing.txt") == platform::FileKind::Missing, "a missing file's kind");
    {
        const int descriptor = platform::open_for_reading(report);
        platform::FileStatus status;
        check(descriptor >= 0 && platform::status_of(descriptor, status) == 0 &&
                  status.kind == platform::FileKind::Regular && status.size == 13,
              "an open file's kind and size");
        if (descriptor >= 0) platform::close_file(descriptor);
    }
    check(platform::process_id() != 0, "a process id");

    // An interrupt reaches the handler, which may remove a file.
    platform::on_interrupt(note_signal);
    std::raise(SIGINT);
    check(signal_seen == SIGINT, "the interrupt handler is called");
    check(write_file(accented, "x", platform::Creation::CreateNew), "a file for the handler to remove");
    {
        const platform::PathToRemove prepared(accented);  // before the signal, as a registration makes it
        const platform::InterruptsHeld held;
        prepared.remove();
    }
    check(platform::kind_of(accented) == platform::FileKind::Missing, "removed as a handler removes it");

    check(platform::random_bits(0) != platform::random_bits(0), "random bits differ from call to call");
    // The checks run with standard output redirected to a file.
    check(!platform::is_terminal(stdout), "a redirected standard output is no terminal");
    check(!platform::same_terminal(stdout, stderr), "redirected streams are no terminal");
    check(!platform::enable_line_erasing(stdout), "no line erasing in a file");

    std::printf("platform: %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
