#include "culvert/text/input_reader.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "culvert/ground/run_end.hpp"

namespace culvert {
namespace {

// No case holds 7.25 as an input value, so finding it after a read proves that the target was not
// written.
constexpr double KEPT = 7.25;  // a target's value before the read

// Every target is set to KEPT before the read, which makes a skipped value visible in the returned
// array. A RunEnd is not caught here, so a text that fails to parse fails the test.
std::array<double, 9> read_nine(const std::string& text) {
    std::array<double, 9> v;
    v.fill(KEPT);
    InputReader reader(text, "/data/INPUT.TXT");
    reader.read({&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]});
    return v;
}

struct RealCase {
    const char* text;
    std::array<double, 9> expected;
};

class ReadsDesignValues : public testing::TestWithParam<RealCase> {};

// The comparison is exact, so each parsed value must be the very double that the compiler makes of
// the literal in the table.
TEST_P(ReadsDesignValues, FillsTargetsInOrder) {
    EXPECT_EQ(read_nine(GetParam().text), GetParam().expected) << GetParam().text;
}

constexpr std::array<double, 9> ONE_TO_NINE = {1, 2, 3, 4, 5, 6, 7, 8, 9};

// Rows that hold fewer than nine written values rely on a slash, a repeat count or an empty value,
// as the text would otherwise run out. For example, 3*0.5 fills three targets and the six values
// after it fill the rest. In the decimal comma row, 1,5 counts as two values, so the final 9 finds
// no target and is dropped. An exponent too small for a double, as in 1E-999, gives zero and is no
// error.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ReadsDesignValues,
    testing::Values(
        RealCase{"1 2 3 4 5 6 7 8 9", ONE_TO_NINE},
        RealCase{"1\n2\n3\n4\n5\n6\n7\n8\n9\n", ONE_TO_NINE},                 // one value per line
        RealCase{"1,2,3,4,5,6,7,8,9", ONE_TO_NINE},                           // commas
        RealCase{"1 , 2 ,3, 4\t5\t6  7,8 9", ONE_TO_NINE},                    // mixed separators, tabs
        RealCase{"1 2 3 4 5\r\n6 7 8 9\r\n", ONE_TO_NINE},                    // CR LF lines
        RealCase{"   \n\t\n  1 2 3 4 5 6 7 8 9", ONE_TO_NINE},                 // blank lines passed over
        RealCase{"1 2 3 4 5 6 7 8 9 the rest is a comment", ONE_TO_NINE},
        RealCase{"1,\n2,3,4,5,6,7,8,9", ONE_TO_NINE},                         // comma and line end: one separator
        RealCase{"1\n,2,3,4,5,6,7,8,9", ONE_TO_NINE},
        RealCase{"1,,3,4,5,6,7,8,9", {1, KEPT, 3, 4, 5, 6, 7, 8, 9}},        // empty value keeps the target
        RealCase{"1, ,3,4,5,6,7,8,9", {1, KEPT, 3, 4, 5, 6, 7, 8, 9}},
        RealCase{",2,3,4,5,6,7,8,9", {KEPT, 2, 3, 4, 5, 6, 7, 8, 9}},         // a comma first is an empty value
        RealCase{"1 2 3 4 5 6 7 8 /", {1, 2, 3, 4, 5, 6, 7, 8, KEPT}},        // slash ends the read
        RealCase{"1 2 3/4 5 6 7 8 9", {1, 2, 3, KEPT, KEPT, KEPT, KEPT, KEPT, KEPT}},
        RealCase{"3*0.5 4 5 6 7 8 9", {0.5, 0.5, 0.5, 4, 5, 6, 7, 8, 9}},     // repeat count
        RealCase{"2* 3 4 5 6 7 8 9", {KEPT, KEPT, 3, 4, 5, 6, 7, 8, 9}},      // repeated empty value
        RealCase{"1 2 3 4 5 6 7 20*8", {1, 2, 3, 4, 5, 6, 7, 8, 8}},          // repeats beyond the read are dropped
        RealCase{"1,5 2 3 4 5 6 7 8 9", {1, 5, 2, 3, 4, 5, 6, 7, 8}},         // a decimal comma shifts the fields
        RealCase{"1.5E-3 15d-1 2Q1 .5 5. +1 -1 1e+2 1D0", {1.5e-3, 1.5, 20, 0.5, 5, 1, -1, 100, 1}},
        RealCase{"0.1 1E-999 0 0 0 0 0 0 0", {double(0.1), 0, 0, 0, 0, 0, 0, 0, 0}}));

TEST(InputReader, EachReadStartsOnANewLineAndDropsTheRestOfItsLast) {
    InputReader reader("header x1 ,/ anything\n2 1 x1 words\n3\n4 5\n", "/data/INPUT.TXT");
    int a = 0, b = 0, c = 0, d = 0;
    reader.skip_line();           // never scanned
    reader.read({&a, &b});        // the rest of line 2 is lost
    reader.read({&c, &d});        // continues from line 3 onto line 4
    EXPECT_EQ((std::array<int, 4>{a, b, c, d}), (std::array<int, 4>{2, 1, 3, 4}));
    EXPECT_THROW(reader.skip_line(), RunEnd);  // nothing after line 4
}

// The text each real target was given by the last read, for the sentences
// that name a value as the file has it.
TEST(InputReader, KeepsTheTextEachValueWasWrittenIn) {
    InputReader reader("1.20, ,2*-0.50D0 +3.\n 0.0 /\n9\n", "/data/INPUT.TXT");
    std::array<double, 6> v{KEPT, KEPT, KEPT, KEPT, KEPT, KEPT};
    reader.read({&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]});
    EXPECT_EQ(reader.written(&v[0]), "1.20");
    EXPECT_EQ(reader.written(&v[1]), "");  // an empty value leaves the target as it was
    EXPECT_EQ(reader.written(&v[2]), "-0.50D0");
    EXPECT_EQ(reader.written(&v[3]), "-0.50D0");
    EXPECT_EQ(reader.written(&v[4]), "+3.");
    EXPECT_EQ(reader.written(&v[5]), "0.0");  // the read goes on to the next line
    // The next read starts afresh.
    reader.read({&v[5]});
    EXPECT_EQ(reader.written(&v[0]), "");
    EXPECT_EQ(reader.written(&v[5]), "9");
}

// Values left on the line a read ends on are dropped as before, and said.
TEST(InputReader, SaysWhenTheLastLineOfAReadHoldsValuesItLeavesUnread) {
    // An empty note means that nothing worth reporting was left on the line.
    struct NoteCase {
        const char* file;
        const char* note;
    };
    const NoteCase cases[] = {
        {"1 2 3\n", ""},
        {"1 2 3   \r\n", ""},
        {"1 2 3 / a comment, 4 5\n", ""},
        {"1 2/ 3 4\n", ""},             // the slash ends the read
        {"1 2 3 ,\n", ""},               // an empty value is no value
        {"1 2 3 4\n", "line 1 holds 4 values, the run reads 3; the rest of the line is not read"},
        {"1 2 3,5\n", "line 1 holds 4 values, the run reads 3: is 3,5 a decimal comma? values are separated by "
                      "commas and blanks"},
        {"1\n2 -0.5,25 x\n", "line 2 holds 4 values, the run reads 2: is -0.5,25 a decimal comma? values are "
                             "separated by commas and blanks"},
    };
    for (const NoteCase& c : cases) {
        InputReader reader(c.file, "INPUT.TXT");
        double a = 0, b = 0, d = 0;
        reader.read({&a, &b, &d});
        EXPECT_EQ(reader.unread_values_note(), c.note) << c.file;
    }
}

TEST(InputReader, IntegerTargetsTakeRealFormsTruncatedTowardZero) {
    struct Case {
        const char* text;
        int first;
    };
    // The range is judged after truncation: -2147483648.9 becomes the lowest int and is accepted.
    // That int is written as -2147483647 - 1 because 2147483648 does not fit an int, so negating
    // it would give a wider type.
    for (const Case& c : {Case{"2.9 1", 2}, Case{"-2.7 1", -2}, Case{"1E1 1", 10}, Case{"+7 1", 7},
                          Case{"2147483647 1", 2147483647}, Case{"-2147483648 1", -2147483647 - 1},
                          Case{"-2147483648.9 1", -2147483647 - 1}}) {
        int first = 0, second = 0;
        InputReader(c.text, "/data/INPUT.TXT").read({&first, &second});
        EXPECT_EQ(first, c.first) << c.text;
        // The second value shows that the scan went on at the right place after the first.
        EXPECT_EQ(second, 1) << c.text;
    }
}

struct FailureCase {
    const char* text;
    const char* kind;  // words the diagnostic must hold
};

class RejectsInput : public testing::TestWithParam<FailureCase> {};

// The text goes through two reads, two integers and then one real on a later line, and either of
// them may throw. The diagnostic must hold the expected words as well as the channel and the file.
TEST_P(RejectsInput, WithAnInputDiagnosticNamingChannelAndFile) {
    InputReader reader(GetParam().text, "/data/INPUT.TXT");
    int mode = 0, inlet = 0;
    double q = 0;
    try {
        reader.read({&mode, &inlet});
        reader.read({&q});
        // Reached only when neither read threw.
        FAIL() << "no diagnostic for " << GetParam().text;
    } catch (const RunEnd& end) {
        EXPECT_EQ(end.status(), ExitStatus::InputOrFile);
        const std::string what = end.what();
        EXPECT_NE(what.find(GetParam().kind), std::string::npos) << what;
        EXPECT_NE(what.find("channel 5"), std::string::npos) << what;
        EXPECT_NE(what.find("/data/INPUT.TXT"), std::string::npos) << what;
    }
}

// Texts that fail on their first line test the integer read; those starting with a good "2 1" get
// past it and test the real read. An integer outside the int range counts as a syntax error, and
// so does a real too large for a double, such as 1E999. A repeat count must be present and above
// zero, which rules out *5 and 0*5.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, RejectsInput,
    testing::Values(FailureCase{"", "end of file"}, FailureCase{"2", "end of file"},
                    FailureCase{"2 1", "end of file"},                      // no line for the design value
                    FailureCase{"2 1\n\n  \n", "end of file"},               // blank lines hold no value
                    FailureCase{"x1 1\n5", "syntax"}, FailureCase{"2 1\n1.2.3", "syntax"},
                    FailureCase{"--1 1\n5", "syntax"}, FailureCase{"2 1\n1E", "syntax"},
                    FailureCase{"2 1\n1.5x", "syntax"}, FailureCase{"2 1\n.", "syntax"},
                    FailureCase{"2 1\nNaN", "syntax"}, FailureCase{"2 1\n0*5", "syntax"},
                    FailureCase{"2 1\n*5", "syntax"}, FailureCase{"2 1\n1E999", "syntax"},
                    FailureCase{"99999999999 1\n5", "syntax"}, FailureCase{"1E10 1\n5", "syntax"},
                    FailureCase{"2147483648 1\n5", "syntax"}, FailureCase{"-2147483649 1\n5", "syntax"},
                    FailureCase{"2 1\n1\x01", "syntax"}));

}  // namespace
}  // namespace culvert

namespace culvert {
namespace {

// The reads a run makes: three lines skipped, MODE and INLET, one more line
// skipped, the nine design values. Returns the values read, or the diagnostic.
std::string run_reads(InputReader&& reader) {
    int mode = 0, inlet = 0;
    // Starts at zero so that targets left alone by an empty value or a slash print the same in
    // every run being compared.
    std::array<double, 9> v{};
    try {
        reader.skip_line();
        reader.skip_line();
        reader.skip_line();
        reader.read({&mode, &inlet});
        reader.skip_line();
        reader.read({&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]});
    } catch (const RunEnd& end) {
        return end.what();
    }
    // Success and failure both come back as text, so callers can compare two runs with one string
    // equality. std::to_string writes six decimals for a double, so smaller differences would not
    // show.
    std::string out = std::to_string(mode);
    out.append(1, ' ').append(std::to_string(inlet));
    for (double value : v) out.append(1, ' ').append(std::to_string(value));
    return out;
}

// Feeds the same reads from a source that hands the text over in pieces of the given size; the
// limit is lowered only by the length test.
std::string run_reads(const std::string& text, std::size_t chunk, std::size_t limit = InputReader::LINE_LIMIT) {
    return run_reads(InputReader(std::make_unique<StringLineSource>(text, chunk), "/data/INPUT.TXT", limit));
}

// Mixes CR LF ends, a blank line among the nine design values, a comma followed by a blank, and
// trailing words on the last line.
const std::string DESIGN_FILE =
    "title\r\nnotes\r\n\r\n2 1  MODE INLET\r\nQ S0 L\r\n5.0 0.01 30.0 1.0\r\n\r\n 0.3, 0.013 0.5 1.0 2.0 rest\r\n";

TEST(InputReader, ReadsTheSameWhateverPiecesTheFileArrivesIn) {
    // The second text lacks the final CR LF, and the last one fails at x, so diagnostics too must
    // match whatever the piece size.
    for (const std::string& text : {DESIGN_FILE, DESIGN_FILE.substr(0, DESIGN_FILE.size() - 2),
                                    std::string("a\nb\nc\n2 1\nQ\n1 2 3 4 5 6 7 8 9"),
                                    std::string("a\nb\nc\n2\n1\nQ\n1,\n,3 4/"),
                                    std::string("a\nb\nc\n2 1\nQ\n1 2 3 x")}) {
        const std::string whole = run_reads(InputReader(text, "/data/INPUT.TXT"));
        // Pieces of one byte split every CR from its LF and every number of several digits.
        for (std::size_t chunk : {1, 2, 3, 5, 8, 64}) {
            EXPECT_EQ(run_reads(text, chunk), whole) << chunk << ": " << text;
        }
    }
}

TEST(InputReader, SyntaxDiagnosticsNameTheLineOfTheValue) {
    struct Case {
        const char* text;
        const char* line;
    };
    for (const Case& c : {Case{"a\nb\nc\nx 1\nQ\n5", "line 4:"},
                          Case{"a\nb\nc\n2\n\n\n x\nQ\n5", "line 7:"},          // MODE and INLET across blank lines
                          Case{"a\r\nb\r\nc\r\n2 1\r\nQ\r\n5 0.01\r\n30 1.2.3", "line 7:"},
                          Case{"a\nb\nc\n2 1 1.2.3\nQ\n5 x", "line 6:"},           // the rest of a read's line is not scanned
                          Case{"\n\n\n2 1\n\n\n\n\n1 2 3 4 5 6 7 8 x", "line 9:"}}) {
        const std::string what = run_reads(InputReader(c.text, "/data/INPUT.TXT"));
        EXPECT_NE(what.find("syntax error on channel 5, file /data/INPUT.TXT, " + std::string(c.line)),
                  std::string::npos)
            << c.text << " -> " << what;
    }
}

TEST(InputReader, LinesAndReadsLongerThanTheLimitEndTheRun) {
    constexpr std::size_t LIMIT = 20;
    const std::string fits(LIMIT, '#');
    const std::string over(LIMIT + 1, '#');
    const std::string values = "2 1\nQ\n1 2 3 4 5 6 7 8 9\n";
    struct Case {
        std::string text;
        const char* words;  // nothing: the reads succeed
    };
    for (const Case& c :
         {Case{fits + "\nb\nc\n" + values, ""},
          Case{over + "\nb\nc\n" + values,
               "line too long on channel 5, file /data/INPUT.TXT, line 1: longer than 20 bytes"},
          Case{"a\nb\n" + fits, "end of file"},
          Case{"a\nb\n" + over, "line 3: longer than 20 bytes"},  // no final line end
          Case{"a\nb\nc\n2 1 " + std::string(LIMIT - 4, 'c') + "\nQ\n1 2 3 4 5 6 7 8 9", ""},
          Case{"a\nb\nc\n2 1 " + std::string(LIMIT - 3, 'c') + "\nQ\n1 2 3 4 5 6 7 8 9", "line 4: longer"},
          // One read may span LIMIT bytes, the line ends between its lines and all of its last line included.
          Case{"a\nb\nc\n2 1\nQ\n1 2 3 4 5 6 7\n\n8 9 x", ""},
          Case{"a\nb\nc\n2 1\nQ\n1 2 3 4 5 6 7\n\n8 9 xy",
               "list input too long on channel 5, file /data/INPUT.TXT, lines 6 to 8: one read runs on past 20 bytes"},
          Case{"a\nb\nc\n2\n" + std::string(50, '\n') + "1\nQ\n", "lines 4 to 24"}}) {
        // Sizes below and above the limit show that it is measured on the text and not on the
        // pieces.
        for (std::size_t chunk : {1, 4, 64}) {
            const std::string what = run_reads(c.text, chunk, LIMIT);
            if (*c.words == '\0') {
                // A successful run returns only numbers, so the words "channel 5" can come only
                // from a diagnostic.
                EXPECT_EQ(what.find("channel 5"), std::string::npos) << chunk << ": " << c.text << " -> " << what;
            } else {
                EXPECT_NE(what.find(c.words), std::string::npos) << chunk << ": " << c.text << " -> " << what;
            }
        }
    }
}

}  // namespace
}  // namespace culvert
