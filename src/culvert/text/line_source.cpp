#include "culvert/text/line_source.hpp"

#include <algorithm>
#include <cstring>

namespace culvert {

BufferedLineSource::BufferedLineSource(std::size_t buffer_size)
    // new char[n] leaves the buffer uncleared, as make_unique_for_overwrite
    // would (which libc++ 13, the WebAssembly build's library, lacks).
    : owned_(new char[std::max<std::size_t>(buffer_size, 1)]),
      buffer_(owned_.get()),
      size_(std::max<std::size_t>(buffer_size, 1)) {}

BufferedLineSource::BufferedLineSource(char* buffer, std::size_t buffer_size)
    : buffer_(buffer), size_(buffer_size) {}

LineSource::Result BufferedLineSource::next_line(std::string& line, std::size_t limit) {
    line.clear();
    bool started = false;  // a byte of this line, or its line end, was seen
    for (;;) {
        if (start_ == end_) {
            if (at_end_) return started ? Result::Line : Result::End;
            const std::size_t got = read_some(buffer_, size_);
            if (got == 0) {
                at_end_ = true;
                continue;
            }
            start_ = 0;
            end_ = got;
        }
        started = true;
        const char* const begin = buffer_ + start_;
        const std::size_t available = end_ - start_;
        const void* const line_end = std::memchr(begin, '\n', available);
        const std::size_t take =
            line_end ? static_cast<std::size_t>(static_cast<const char*>(line_end) - begin) : available;
        if (take > limit - line.size()) return Result::TooLong;
        line.append(begin, take);
        start_ += take;
        if (line_end) {
            ++start_;
            return Result::Line;
        }
    }
}

StringLineSource::StringLineSource(std::string text, std::size_t chunk)
    : BufferedLineSource(std::max<std::size_t>(chunk, 1)), text_(std::move(text)), chunk_(std::max<std::size_t>(chunk, 1)) {}

std::size_t StringLineSource::read_some(char* buffer, std::size_t size) {
    const std::size_t count = std::min({size, chunk_, text_.size() - offset_});
    std::memcpy(buffer, text_.data() + offset_, count);
    offset_ += count;
    return count;
}

}  // namespace culvert
