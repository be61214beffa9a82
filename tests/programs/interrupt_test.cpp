// Whole-program runs ended by a signal while their temporary file exists: the
// report run reading INPUT.TXT from a named pipe, and the batch reading its
// table from one, each held waiting for the rest of its input. The earlier
// file stays as it was, and no temporary file is left.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using culvert_test::read_file;
using culvert_test::write_file;

struct Interruption {
    const char* run;
    std::vector<std::string> arguments;
    const char* pipe;            // the input the run reads, a named pipe
    const char* output;          // the file it replaces
    const char* first_part;      // what the pipe gives before the run waits
    int signal_number;
};

void PrintTo(const Interruption& c, std::ostream* out) { *out << c.run << " " << strsignal(c.signal_number); }

const std::string EARLIER = "an earlier file\n";

class InterruptedRun : public culvert_test::ProgramRun, public testing::WithParamInterface<Interruption> {
protected:
    // The program, started in dir_ with the default action for the signals
    // (a test runner started in the background may have them ignored, which
    // the program would keep).
    pid_t start(const std::vector<std::string>& arguments) const {
        const pid_t child = ::fork();
        if (child == 0) {
            for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal_number, SIG_DFL);
            const int null_device = ::open("/dev/null", O_RDWR);
            if (::chdir(dir_.c_str()) != 0 || null_device < 0) std::_Exit(120);
            ::dup2(null_device, 0);
            ::dup2(null_device, 1);
            ::dup2(null_device, 2);
            std::vector<char*> argv{const_cast<char*>(CULVERT_BINARY)};
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            ::execv(CULVERT_BINARY, argv.data());
            std::_Exit(121);
        }
        return child;
    }
};

// Waits (at most 30 s) until `ready` holds.
template <class Ready>
bool wait_for(Ready ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST_P(InterruptedRun, LeavesTheEarlierFileAndNoTemporaryFile) {
    const Interruption& c = GetParam();
    ASSERT_EQ(::mkfifo((dir_ / c.pipe).c_str(), 0644), 0);
    write_file(dir_ / c.output, EARLIER);
    const pid_t child = start(c.arguments);
    ASSERT_GT(child, 0);

    // The writing end, once the program has opened the reading end.
    int pipe = -1;
    ASSERT_TRUE(wait_for([&] { return (pipe = ::open((dir_ / c.pipe).c_str(), O_WRONLY | O_NONBLOCK)) >= 0; }))
        << "the program never opened " << c.pipe;
    const std::string first_part = c.first_part;
    ASSERT_EQ(::write(pipe, first_part.data(), first_part.size()), static_cast<ssize_t>(first_part.size()));
    const bool temporary_made = wait_for([&] { return !temporaries(dir_).empty(); });

    ::kill(child, c.signal_number);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pipe);
    ASSERT_TRUE(temporary_made) << "no temporary file appeared";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << "status " << status;
    EXPECT_EQ(temporaries(dir_), "");
    EXPECT_EQ(read_file(dir_ / c.output), EARLIER);
}

// The reader looks at the line after the mode line before the report opens.
const char* const REPORT_FIRST_LINES = "CULVERT DESIGN DATA\nsite 12\n\n2 1\nQ S0 L HW TW n Ke Kx B\n";
const char* const TABLE_FIRST_ROWS =
    "id,mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given\n"
    "C-01,2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0\n";
const std::vector<std::string> BATCH = {"batch", "table.csv", "-o", "sized.csv", "--jobs", "2"};

INSTANTIATE_TEST_SUITE_P(
    Cases, InterruptedRun,
    testing::Values(Interruption{"report", {}, "INPUT.TXT", "OUTPUT.TXT", REPORT_FIRST_LINES, SIGINT},
                    Interruption{"report", {}, "INPUT.TXT", "OUTPUT.TXT", REPORT_FIRST_LINES, SIGTERM},
                    Interruption{"report", {}, "INPUT.TXT", "OUTPUT.TXT", REPORT_FIRST_LINES, SIGHUP},
                    Interruption{"batch", BATCH, "table.csv", "sized.csv", TABLE_FIRST_ROWS, SIGINT},
                    Interruption{"batch", BATCH, "table.csv", "sized.csv", TABLE_FIRST_ROWS, SIGTERM},
                    Interruption{"batch", BATCH, "table.csv", "sized.csv", TABLE_FIRST_ROWS, SIGHUP}),
    [](const testing::TestParamInfo<Interruption>& case_info) {
        return std::string(case_info.param.run) + "_" + sigabbrev_np(case_info.param.signal_number);
    });

}  // namespace
