#include "culvert/table/csv_reader.hpp"


#include <algorithm>
#include <cerrno>
#include <cstring>

#include "culvert/ground/platform.hpp"
#include "culvert/ground/run_end.hpp"
#include "culvert/table/file_errors.hpp"

namespace culvert {

namespace {

constexpr std::size_t BUFFER_SIZE = 64 * 1024;

std::string describe_limit(std::size_t bytes) {
    if (bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

std::size_t MemorySource::read(char* buffer, std::size_t capacity) {
    const std::size_t n = std::min(capacity, bytes_.size());
    std::memcpy(buffer, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return n;
}

FileSource::FileSource(std::string path) : path_(std::move(path)) {
    descriptor_ = platform::open_for_reading(path_);
    if (descriptor_ < 0) throw RunEnd(ExitStatus::InputOrFile, "cannot open " + path_ + ": " + describe_error(errno));
    platform::FileStatus status;
    if (platform::status_of(descriptor_, status) == 0) {
        if (status.kind == platform::FileKind::Directory) {
            platform::close_file(descriptor_);
            descriptor_ = -1;
            throw RunEnd(ExitStatus::InputOrFile, "cannot read " + path_ + ": " + describe_error(EISDIR));
        }
        if (status.kind == platform::FileKind::Regular) size_ = status.size;
    }
}

FileSource::~FileSource() {
    if (descriptor_ >= 0) platform::close_file(descriptor_);
}

std::size_t FileSource::read(char* buffer, std::size_t capacity) {
    const std::ptrdiff_t got = platform::read_some(descriptor_, buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    throw RunEnd(ExitStatus::InputOrFile, "cannot read " + path_ + ": " + describe_error(errno));
}

CsvReader::CsvReader(ByteSource& source, std::string file, std::size_t record_limit, char separator)
    : source_(source), file_(std::move(file)), limit_(record_limit), separator_(separator), buffer_(BUFFER_SIZE) {}

void CsvReader::start() {
    if (started_) return;
    // Gather the first three bytes, however the source hands them out, to
    // recognise a byte-order mark.
    started_ = true;
    while (filled_ < 3) {
        const std::size_t got = source_.read(buffer_.data() + filled_, buffer_.size() - filled_);
        if (got == 0) break;
        filled_ += got;
    }
    if (filled_ == 0) at_end_ = true;
    if (filled_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) {
        byte_order_mark_ = true;
        position_ = 3;
        consumed_ = 3;
    }
    // A spreadsheet's "Unicode text" is UTF-16: every other byte is zero and
    // no column name would be found, so it is named for what it is.
    if (filled_ >= 2 && (std::memcmp(buffer_.data(), "\xFF\xFE", 2) == 0 ||
                         std::memcmp(buffer_.data(), "\xFE\xFF", 2) == 0)) {
        fail(1, "the file is UTF-16 text (it begins with a UTF-16 byte-order mark); save it as UTF-8 (CSV UTF-8) "
                "and run again");
    }
}

std::string_view CsvReader::first_line() {
    start();
    // The buffer grows as far as the first record needs, up to the record
    // limit (and a usual buffer's worth of empty lines before it); the rows
    // after it are read into the usual buffer again (fill).
    const std::size_t most = BUFFER_SIZE + limit_ + 2;
    std::size_t begin = position_;
    std::size_t scanned = position_;
    bool found_begin = false;
    bool quoted = false;
    for (;;) {
        const char* const bytes = buffer_.data();
        if (!found_begin) {
            while (begin < filled_ && (bytes[begin] == '\n' || bytes[begin] == '\r')) ++begin;
            found_begin = begin < filled_;
            scanned = begin;
        }
        for (; found_begin && scanned < filled_; ++scanned) {
            if (bytes[scanned] == '"') quoted = !quoted;
            if (bytes[scanned] == '\n' && !quoted) {
                const std::size_t stop = scanned > begin && bytes[scanned - 1] == '\r' ? scanned - 1 : scanned;
                return std::string_view(bytes + begin, stop - begin);
            }
        }
        // No whole line yet: read on, into more room while the line may
        // still be a record within the limit.
        if (!at_end_ && filled_ == buffer_.size() && buffer_.size() < most) {
            buffer_.resize(std::min(2 * buffer_.size(), most));
        }
        std::size_t got = 0;
        if (!at_end_ && filled_ < buffer_.size()) {
            got = source_.read(buffer_.data() + filled_, buffer_.size() - filled_);
            if (got == 0) at_end_ = true;
        }
        if (got == 0) {
            std::size_t stop = filled_;
            if (stop > begin && buffer_[stop - 1] == '\r') --stop;
            return std::string_view(buffer_.data() + begin, stop > begin ? stop - begin : 0);
        }
        filled_ += got;
    }
}

bool CsvReader::fill() {
    if (at_end_) return false;
    // Back to the usual buffer once a long first record is read.
    if (buffer_.size() > BUFFER_SIZE) {
        buffer_.resize(BUFFER_SIZE);
        buffer_.shrink_to_fit();
    }
    position_ = 0;
    filled_ = source_.read(buffer_.data(), buffer_.size());
    if (filled_ == 0) at_end_ = true;
    return filled_ > 0;
}

void CsvReader::fail(std::size_t line, const std::string& problem) const {
    throw RunEnd(ExitStatus::InputOrFile, file_ + ", line " + std::to_string(line) + ": " + problem);
}

bool CsvReader::next(Record& record) {
    start();
    const char separator = separator_;

    record.text.clear();
    record.ends.clear();
    record.malformed = nullptr;
    record.malformed_field = 0;
    record.plain = false;
    record.line_end = LineEnd::None;
    record.line = line_;

    // The common record: a whole line in the buffer without quotes, its
    // fields split at the commas in one pass.
    if (position_ < filled_) {
        const char* const begin = buffer_.data() + position_;
        const auto* const line_feed =
            static_cast<const char*>(std::memchr(begin, '\n', filled_ - position_));
        if (line_feed != nullptr) {
            const char* const stop = line_feed != begin && line_feed[-1] == '\r' ? line_feed - 1 : line_feed;
            const auto raw = static_cast<std::size_t>(stop - begin);
            if (raw > 0 && !over_limit(raw) && std::memchr(begin, '"', raw) == nullptr) {
                record.text.assign(begin, raw);
                const char* const text = record.text.data();
                for (std::size_t i = 0; i < raw; ++i) {
                    if (text[i] == separator) record.ends.push_back(static_cast<std::uint32_t>(i));
                }
                record.ends.push_back(static_cast<std::uint32_t>(raw));
                // A lone CR is a byte of its field, which a writer quotes.
                record.plain = std::memchr(begin, '\r', raw) == nullptr;
                record.line_end = stop == line_feed ? LineEnd::Lf : LineEnd::CrLf;
                const auto taken = static_cast<std::size_t>(line_feed + 1 - begin);
                position_ += taken;
                consumed_ += taken;
                ++line_;
                return true;
            }
        }
    }

    enum class State { FieldStart, Unquoted, Quoted, AfterQuote };
    State state = State::FieldStart;
    bool started_record = false;   // any byte of the record seen (empty lines are not records)
    std::size_t raw = 0;           // bytes of the record, for the limit
    std::size_t quote_line = 0;    // where the open quote began

    const auto end_field = [&] {
        record.ends.push_back(static_cast<std::uint32_t>(record.text.size()));
        record.text.push_back(separator);
    };
    const auto end_record = [&] { record.ends.push_back(static_cast<std::uint32_t>(record.text.size())); };
    const auto mark_malformed = [&](const char* why) {
        if (record.malformed == nullptr) {
            record.malformed = why;
            record.malformed_field = record.ends.size();
        }
    };
    const auto count_bytes = [&](std::size_t n) {
        raw += n;
        if (over_limit(raw)) {
            fail(record.line, "a record longer than " + describe_limit(limit_) +
                                  (state == State::Quoted ? " (is a quote left open?)" : ""));
        }
    };

    for (;;) {
        if (position_ == filled_ && !fill()) {
            if (state == State::Quoted) fail(quote_line, "a quoted field is never closed");
            if (!started_record) return false;
            end_record();
            return true;
        }
        // The bytes up to the next one that matters, in one piece.
        if (state == State::Unquoted || state == State::Quoted) {
            const char* const begin = buffer_.data() + position_;
            const char* const end = buffer_.data() + filled_;
            const char* p = begin;
            if (state == State::Unquoted) {
                while (p != end && *p != separator && *p != '\n' && *p != '\r') ++p;
            } else {
                while (p != end && *p != '"' && *p != '\n') ++p;
            }
            const auto n = static_cast<std::size_t>(p - begin);
            if (n > 0) {
                count_bytes(n);
                record.text.append(begin, n);
                position_ += n;
                consumed_ += n;
                continue;
            }
        }
        const char ch = buffer_[position_++];
        ++consumed_;
        // A line break ends the record unless it is inside quotes; CR counts
        // only as the first half of CR LF (or as the very last byte).
        bool line_end = false;
        if (state != State::Quoted) {
            if (ch == '\n') {
                line_end = true;
                record.line_end = LineEnd::Lf;
            } else if (ch == '\r') {
                if (position_ == filled_ && !fill()) {
                    line_end = true;
                } else if (buffer_[position_] == '\n') {
                    ++position_;
                    ++consumed_;
                    line_end = true;
                    record.line_end = LineEnd::CrLf;
                }
            }
        }
        if (line_end) {
            ++line_;
            if (!started_record && !keep_empty_lines_) {  // an empty line
                record.line = line_;
                record.line_end = LineEnd::None;
                raw = 0;
                continue;
            }
            end_record();
            return true;
        }
        started_record = true;
        count_bytes(1);
        switch (state) {
            case State::FieldStart:
                if (ch == '"') {
                    state = State::Quoted;
                    quote_line = line_;
                    break;
                }
                state = State::Unquoted;
                [[fallthrough]];
            case State::Unquoted:
                if (ch == separator) {
                    end_field();
                    state = State::FieldStart;
                } else {
                    record.text.push_back(ch);
                }
                break;
            case State::Quoted:
                if (ch == '"') {
                    state = State::AfterQuote;
                } else {
                    if (ch == '\n') ++line_;
                    record.text.push_back(ch);
                }
                break;
            case State::AfterQuote:
                if (ch == '"') {  // a doubled quote stands for one
                    record.text.push_back('"');
                    state = State::Quoted;
                } else if (ch == separator) {
                    end_field();
                    state = State::FieldStart;
                } else {
                    mark_malformed("has text after its closing quote");
                    record.text.push_back(ch);
                    state = State::Unquoted;
                }
                break;
        }
    }
}

}  // namespace culvert
