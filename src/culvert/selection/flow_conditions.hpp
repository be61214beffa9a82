#pragma once
// The flow-condition catalogue: FLOWCODE = 10 * INLET + LIMIT names the
// limiting condition, and the condition says which candidate gives the size.

#include <array>
#include <cstddef>
#include <string_view>

namespace culvert {

struct FlowCondition {
    int FLOWCODE;
    std::string_view FLOWLABEL;
    std::size_t size_entry;  // SIZE(1) for LIMIT 1, SIZE(2) for 2, SIZE(3) for 3 and 4
};

// The flow types of the three candidates of each inlet option, as the
// report's table names them.
inline constexpr std::array<std::array<std::string_view, 3>, 2> CANDIDATE_LABELS = {{
    {"CBn", "CBa", "CR"},
    {"PFn", "PFa", "PR"},
}};

inline constexpr std::array<FlowCondition, 8> FLOW_CONDITIONS = {{
    {11, "CBn", 0}, {12, "CBa", 1}, {13, "CR1", 2}, {14, "CR2", 2},
    {21, "PFn", 0}, {22, "PFa", 1}, {23, "PR1", 2}, {24, "PR2", 2},
}};

// The condition of INLET and LIMIT, or nullptr when they name none (LIMIT 0,
// an INLET other than 1 or 2). The code is never formed for such an INLET, so
// it cannot overflow.
constexpr const FlowCondition* find_flow_condition(int INLET, int LIMIT) {
    if ((INLET != 1 && INLET != 2) || LIMIT < 1 || LIMIT > 4) return nullptr;
    const int FLOWCODE = 10 * INLET + LIMIT;
    for (const FlowCondition& condition : FLOW_CONDITIONS) {
        if (condition.FLOWCODE == FLOWCODE) return &condition;
    }
    return nullptr;
}

}  // namespace culvert
