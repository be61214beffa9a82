#include "culvert/batch/batch_run.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "culvert/batch/output_file.hpp"
#include "culvert/ending/run_end_line.hpp"
#include "culvert/ground/platform.hpp"
#include "culvert/ground/run_end.hpp"
#include "culvert/table/csv_writer.hpp"

namespace culvert {

namespace {

// Rows are read, sized and written in blocks; a block is small enough that
// the blocks in flight hold little memory, and large enough that handing it
// to a thread costs nothing next to its sizing.
constexpr std::size_t BLOCK_ROWS = 256;
constexpr std::size_t BLOCK_BYTES = 256 * 1024;
// A record that needed more than this gives its memory back once done.
constexpr std::size_t KEPT_CAPACITY = 64 * 1024;

struct Block {
    std::vector<Record> records;
    std::size_t count = 0;
    // The records sized: [first_sized, end_sized) of the `count` read.
    std::size_t first_sized = 0;
    std::size_t end_sized = 0;
    std::uint64_t end_offset = 0;  // input bytes through its last record
    std::string output;
    RowCounts counts;
    std::exception_ptr failure;
    bool done = false;  // guarded by the workers' mutex
};

// Reads the next records into `block`; false once the input is done. A
// fault of the reader is kept in `fault`; the records before it stay.
bool fill_block(CsvReader& reader, Block& block, std::exception_ptr& fault) {
    block.count = 0;
    block.done = false;
    std::size_t weight = 0;
    while (block.count < BLOCK_ROWS && weight < BLOCK_BYTES) {
        if (block.records.size() == block.count) block.records.emplace_back();
        Record& record = block.records[block.count];
        if (record.text.capacity() > KEPT_CAPACITY) record.text = std::string();
        if (record.ends.capacity() > KEPT_CAPACITY) record.ends = std::vector<std::uint32_t>();
        try {
            if (!reader.next(record)) return false;
        } catch (...) {
            fault = std::current_exception();
            return false;
        }
        ++block.count;
        weight += record.text.size() + record.ends.size() * sizeof(std::uint32_t) + sizeof(Record);
        block.end_offset = reader.consumed();
    }
    return true;
}

void size_block(Block& block, const TableColumns& columns) {
    block.output.clear();
    block.counts = {};
    block.failure = nullptr;
    try {
        for (std::size_t i = block.first_sized; i < block.end_sized; ++i) {
            switch (size_row(block.records[i], columns, block.output)) {
                case RowStatus::Ok: ++block.counts.ok; break;
                case RowStatus::None: ++block.counts.none; break;
                case RowStatus::Error: ++block.counts.error; break;
                case RowStatus::Empty: ++block.counts.empty; break;
                case RowStatus::Short: ++block.counts.short_of_hw; break;
            }
        }
    } catch (...) {
        block.failure = std::current_exception();  // out of memory: the batch ends
    }
}

// Threads that size the blocks handed to them, in any order.
class Workers {
public:
    Workers(unsigned count, const TableColumns& columns) : columns_(columns) {
        try {
            for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
        } catch (...) {
            stop();
            throw;
        }
    }
    ~Workers() { stop(); }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void submit(Block& block) {
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(&block);
        }
        work_ready_.notify_one();
    }

    // Waits until `block` is sized, sizing queued blocks meanwhile, so that
    // the thread that reads and writes is one of the threads that size.
    void finish(const Block& block) {
        std::unique_lock lock(mutex_);
        while (!block.done) {
            if (queue_.empty()) {
                // Only this thread queues blocks: none can come while it waits.
                block_done_.wait(lock, [&] { return block.done; });
                break;
            }
            Block* next = queue_.front();
            queue_.pop_front();
            lock.unlock();
            size_block(*next, columns_);
            lock.lock();
            next->done = true;
        }
    }

private:
    void work() {
        for (;;) {
            Block* block = nullptr;
            {
                std::unique_lock lock(mutex_);
                work_ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                block = queue_.front();
                queue_.pop_front();
            }
            size_block(*block, columns_);
            {
                const std::lock_guard lock(mutex_);
                block->done = true;
            }
            block_done_.notify_all();
        }
    }

    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        work_ready_.notify_all();
        for (std::thread& thread : threads_) thread.join();
        threads_.clear();
    }

    const TableColumns& columns_;
    std::mutex mutex_;
    std::condition_variable work_ready_;
    std::condition_variable block_done_;
    std::deque<Block*> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

RowCounts size_table(CsvReader& reader, TableColumns& columns, TextSink& out, unsigned jobs, ProgressLine* progress,
                     const RowsWritten& rows_written, RowRange range) {
    // The blocks are declared before the workers, which are therefore
    // stopped before any block they might hold goes away.
    std::deque<std::unique_ptr<Block>> in_flight;
    std::vector<std::unique_ptr<Block>> spare;
    // The calling thread sizes too: jobs - 1 more threads. Enough blocks are
    // in flight that a thread the system holds back for a moment does not
    // leave the others without work.
    std::unique_ptr<Workers> workers;
    if (jobs > 1) workers = std::make_unique<Workers>(jobs - 1, columns);
    const std::size_t most_in_flight = jobs > 1 ? 4 * std::size_t{jobs} : 1;

    RowCounts counts;
    std::exception_ptr fault;
    bool more = range.first < range.end;
    std::uint64_t rows_read = 0;  // the place of the next block's first row
    while (more || !in_flight.empty()) {
        if (more && in_flight.size() < most_in_flight) {
            std::unique_ptr<Block> block;
            if (spare.empty()) {
                block = std::make_unique<Block>();
            } else {
                block = std::move(spare.back());
                spare.pop_back();
            }
            more = fill_block(reader, *block, fault);
            if (block->count == 0) {
                spare.push_back(std::move(block));
                continue;
            }
            // Before any row is sized, and so before any thread reads it.
            settle_decimal_mark(columns, block->records.data(), block->count);
            const auto place_in_block = [&](std::uint64_t row) {
                return static_cast<std::size_t>(std::clamp(row, rows_read, rows_read + block->count) - rows_read);
            };
            block->first_sized = place_in_block(range.first);
            block->end_sized = place_in_block(range.end);
            rows_read += block->count;
            if (rows_read >= range.end) more = false;
            if (workers) {
                workers->submit(*block);
            } else {
                size_block(*block, columns);
            }
            in_flight.push_back(std::move(block));
            continue;
        }
        // The oldest block goes out first, so rows keep their input order.
        Block& oldest = *in_flight.front();
        if (workers) workers->finish(oldest);
        if (oldest.failure) std::rethrow_exception(oldest.failure);
        out.write(oldest.output);
        counts.ok += oldest.counts.ok;
        counts.none += oldest.counts.none;
        counts.error += oldest.counts.error;
        counts.empty += oldest.counts.empty;
        counts.short_of_hw += oldest.counts.short_of_hw;
        if (progress != nullptr) progress->update(counts.rows(), oldest.end_offset, ProgressLine::Clock::now());
        if (rows_written) rows_written(counts, oldest.end_offset);
        spare.push_back(std::move(in_flight.front()));
        in_flight.pop_front();
    }
    if (fault) std::rethrow_exception(fault);
    return counts;
}

int run_batch(const BatchSettings& settings, TextSink& standard_output, TextSink& diagnostics) noexcept {
    const auto start = ProgressLine::Clock::now();
    std::optional<ProgressLine> progress;
    try {
        // Asked before the table is opened: a named pipe given twice would wait
        // for a writer that never comes.
        if (settings.output && platform::same_file(settings.input, *settings.output)) {
            const std::string other_name =
                *settings.output == settings.input ? "" : " (" + settings.input + ") under another name";
            throw RunEnd(ExitStatus::InputOrFile, "-o " + *settings.output + " is the table being sized" + other_name +
                                                      ": nothing was written; name another output file");
        }
        FileSource source(settings.input);
        CsvReader reader(source, settings.input);
        TableColumns columns = read_table_header(reader, settings.separator, settings.digits);
        columns.catalogues = settings.catalogues;
        columns.barrels = settings.barrels;

        // The output is opened only once the table is known to be one.
        std::optional<ReplacingFile> file;
        if (settings.output) {
            file.emplace(*settings.output, OUTPUT_FILE);
            file->open();
        }
        TextSink& out = file ? static_cast<TextSink&>(*file) : standard_output;
        if (settings.rows.first == 0 && settings.rows.end > 0) {
            std::string head;
            append_output_header(head, columns);
            out.write(head);
        }

        progress.emplace(settings.progress, source.size(), start);
        const RowCounts counts = size_table(reader, columns, out, std::max(settings.jobs, 1u), &*progress,
                                            settings.rows_written, settings.rows);
        if (file) file->complete();
        progress->clear();
        return counts.ok + counts.empty == counts.rows() ? 0 : 1;
    } catch (...) {
        if (progress) progress->clear();
        return end_run_on_exception(diagnostics);
    }
}

}  // namespace culvert
