#include "culvert/selection/limit_selection.hpp"

namespace culvert {

namespace {

bool holds(double left, Relation relation, double right) {
    switch (relation) {
        case Relation::Less: return left < right;
        case Relation::LessEqual: return left <= right;
        case Relation::Greater: return left > right;
        case Relation::GreaterEqual: return left >= right;
    }
    return false;
}

// The tests of one inlet option made in turn. Each test's comparisons are
// all made and kept: a comparison has no effect, so making those after the
// first that fails changes no result. Tests 1 to 3 replace CHOSEN with their
// candidate's size when they pass; test 4 only sets the limit.
class Tests {
public:
    explicit Tests(SelectionTrace* trace) : trace_(trace) {}

    void begin(int test_limit) {
        limit_ = test_limit;
        passes_ = true;
        if (trace_ != nullptr) trace_->tests[trace_->count] = SelectionTest{.LIMIT = test_limit};
    }

    void compare(Subject subject, std::string_view left_name, double left, Relation relation,
                 std::string_view right_name, double right) {
        const bool held = holds(left, relation, right);
        passes_ = passes_ && held;
        if (trace_ != nullptr) {
            SelectionTest& test = trace_->tests[trace_->count];
            test.comparisons[test.count++] = {subject, left_name, left, relation, right_name, right, held};
        }
    }
    // CHOSEN < the candidate's size, with the value CHOSEN has now.
    void larger_than_chosen(std::string_view size_name, double size) {
        compare(Subject::Chosen, "CHOSEN", CHOSEN, Relation::Less, size_name, size);
    }

    // Ends the test; when it passed, its limit is the limit so far.
    void end(const double* chosen_size) {
        if (passes_) {
            LIMIT = limit_;
            if (chosen_size != nullptr) CHOSEN = *chosen_size;
        }
        if (trace_ != nullptr) {
            trace_->tests[trace_->count++].passes = passes_;
            trace_->LIMIT = LIMIT;
        }
    }

    int LIMIT = 0;
    double CHOSEN = double(0.0f);

private:
    SelectionTrace* trace_;
    int limit_ = 0;
    bool passes_ = true;
};

}  // namespace

std::string_view relation_text(Relation relation) {
    switch (relation) {
        case Relation::Less: return "<";
        case Relation::LessEqual: return "<=";
        case Relation::Greater: return ">";
        case Relation::GreaterEqual: return ">=";
    }
    return "?";
}

std::string Comparison::text() const {
    return std::string(left_name) + " " + std::string(relation_text(relation)) + " " + std::string(right_name);
}

int select_limit_by_candidate_size(int INLET, const Candidates& r, const DESIGN& d, SelectionTrace* trace,
                                   SizeNames names) {
    // Tests 2 to 4 replace the choice only with a strictly larger size, so
    // the largest candidate that qualifies wins and a tie stays with the
    // earlier test.
    const double factor = double(1.2f);
    const std::string_view h = names.size;
    const std::string_view scaled = names.scaled;
    if (trace != nullptr) *trace = SelectionTrace{};
    Tests t(trace);
    using R = Relation;
    using S = Subject;
    if (INLET == 1) {
        // The inlet stays unsubmerged: HW must not exceed 1.2 times the size.
        t.begin(1);
        t.compare(S::Critical, "TW", d.TW, R::Less, "yc", r.YC[0]);
        t.compare(S::Slope, "S0", d.S0, R::Less, "Sc", r.SC[0]);
        t.compare(S::Headwater, scaled, factor * r.SIZE[0], R::GreaterEqual, "HW", d.HW);
        t.end(&r.SIZE[0]);
        t.begin(2);
        t.larger_than_chosen(h, r.SIZE[1]);
        t.compare(S::Tailwater, "TW", d.TW, R::Less, h, r.SIZE[1]);
        t.compare(S::Critical, "yc", r.YC[1], R::LessEqual, "TW", d.TW);
        t.compare(S::Slope, "S0", d.S0, R::Less, "Sc", r.SC[1]);
        t.compare(S::Headwater, scaled, factor * r.SIZE[1], R::GreaterEqual, "HW", d.HW);
        t.end(&r.SIZE[1]);
        t.begin(3);
        t.larger_than_chosen(h, r.SIZE[2]);
        t.compare(S::Tailwater, "TW", d.TW, R::LessEqual, h, r.SIZE[2]);
        t.compare(S::Slope, "S0", d.S0, R::GreaterEqual, "Sc", r.SC[2]);
        t.compare(S::Headwater, scaled, factor * r.SIZE[2], R::GreaterEqual, "HW", d.HW);
        t.end(&r.SIZE[2]);
        t.begin(4);
        t.larger_than_chosen(h, r.SIZE[2]);
        t.compare(S::Tailwater, "TW", d.TW, R::Greater, h, r.SIZE[2]);
        t.compare(S::Slope, "S0", d.S0, R::GreaterEqual, "Sc", r.SC[2]);
        t.compare(S::Headwater, scaled, factor * r.SIZE[2], R::GreaterEqual, "HW", d.HW);
        t.end(nullptr);
    } else if (INLET == 2) {
        // The inlet is submerged: HW must exceed 1.2 times the size.
        t.begin(1);
        t.compare(S::Normal, "yn", r.YN[0], R::GreaterEqual, h, r.SIZE[0]);
        t.compare(S::Tailwater, "TW", d.TW, R::Less, h, r.SIZE[0]);
        t.compare(S::Headwater, scaled, factor * r.SIZE[0], R::Less, "HW", d.HW);
        t.end(&r.SIZE[0]);
        t.begin(2);
        t.larger_than_chosen(h, r.SIZE[1]);
        t.compare(S::Normal, "yn", r.YN[1], R::GreaterEqual, h, r.SIZE[1]);
        t.compare(S::Tailwater, "TW", d.TW, R::GreaterEqual, h, r.SIZE[1]);
        t.compare(S::Headwater, scaled, factor * r.SIZE[1], R::Less, "HW", d.HW);
        t.end(&r.SIZE[1]);
        t.begin(3);
        t.larger_than_chosen(h, r.SIZE[2]);
        t.compare(S::Normal, "yn", r.YN[2], R::Less, h, r.SIZE[2]);
        t.compare(S::Tailwater, "TW", d.TW, R::Less, h, r.SIZE[2]);
        t.compare(S::Headwater, scaled, factor * r.SIZE[2], R::Less, "HW", d.HW);
        t.end(&r.SIZE[2]);
        t.begin(4);
        t.larger_than_chosen(h, r.SIZE[2]);
        t.compare(S::Normal, "yn", r.YN[2], R::Less, h, r.SIZE[2]);
        t.compare(S::Tailwater, "TW", d.TW, R::GreaterEqual, h, r.SIZE[2]);
        t.compare(S::Headwater, scaled, factor * r.SIZE[2], R::Less, "HW", d.HW);
        t.end(nullptr);
    }
    return t.LIMIT;
}

int select_limit_by_given_height(int INLET, const Candidates& r, const DESIGN& d, SelectionTrace* trace) {
    if (trace != nullptr) *trace = SelectionTrace{};
    Tests t(trace);
    using R = Relation;
    using S = Subject;
    if (INLET == 1) {
        t.begin(1);
        t.compare(S::Slope, "S0", d.S0, R::Less, "Sc", r.SC[0]);
        t.compare(S::Critical, "TW", d.TW, R::Less, "yc", r.YC[0]);
        t.end(&r.SIZE[0]);
        t.begin(2);
        t.larger_than_chosen("w", r.SIZE[1]);
        t.compare(S::Tailwater, "TW", d.TW, R::Less, "H", d.GIVEN);
        t.compare(S::Slope, "S0", d.S0, R::Less, "Sc", r.SC[1]);
        t.compare(S::Critical, "yc", r.YC[1], R::LessEqual, "TW", d.TW);
        t.end(&r.SIZE[1]);
        t.begin(3);
        t.larger_than_chosen("w", r.SIZE[2]);
        t.compare(S::Tailwater, "TW", d.TW, R::LessEqual, "H", d.GIVEN);
        t.compare(S::Slope, "S0", d.S0, R::GreaterEqual, "Sc", r.SC[2]);
        t.end(&r.SIZE[2]);
        t.begin(4);
        t.larger_than_chosen("w", r.SIZE[2]);
        t.compare(S::Tailwater, "TW", d.TW, R::Greater, "H", d.GIVEN);
        t.compare(S::Slope, "S0", d.S0, R::GreaterEqual, "Sc", r.SC[2]);
        t.end(nullptr);
    } else if (INLET == 2) {
        t.begin(1);
        t.compare(S::Tailwater, "TW", d.TW, R::Less, "H", d.GIVEN);
        t.compare(S::Normal, "yn", r.YN[0], R::GreaterEqual, "H", d.GIVEN);
        t.end(&r.SIZE[0]);
        t.begin(2);
        t.larger_than_chosen("w", r.SIZE[1]);
        t.compare(S::Tailwater, "TW", d.TW, R::Greater, "H", d.GIVEN);
        t.compare(S::Normal, "yn", r.YN[1], R::GreaterEqual, "H", d.GIVEN);
        t.end(&r.SIZE[1]);
        t.begin(3);
        t.larger_than_chosen("w", r.SIZE[2]);
        t.compare(S::Tailwater, "TW", d.TW, R::Less, "H", d.GIVEN);
        t.compare(S::Normal, "yn", r.YN[2], R::Less, "H", d.GIVEN);
        t.end(&r.SIZE[2]);
        t.begin(4);
        t.larger_than_chosen("w", r.SIZE[2]);
        t.compare(S::Tailwater, "TW", d.TW, R::GreaterEqual, "H", d.GIVEN);
        t.compare(S::Normal, "yn", r.YN[2], R::Less, "H", d.GIVEN);
        t.end(nullptr);
    }
    return t.LIMIT;
}

}  // namespace culvert
