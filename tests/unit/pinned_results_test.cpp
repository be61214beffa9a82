// Today's sizing results, pinned bit for bit.
//
// For designs of the three run kinds and both inlet options the table holds
// every candidate's size, critical depth, critical velocity, critical slope
// and normal depth as hexadecimal literals, and the limiting condition. The
// values were taken from the engine itself, not worked out by hand: they are
// a safety net for changes that must not move results (restructuring, a
// search that reuses a residual, a regrouped expression). A change that moves
// a last bit anywhere fails here; one that is meant to change results
// replaces the values it moves and says why in its commit.
//
// The designs: ordinary ones selecting each limiting condition, searches that
// fail (-9999.999 for heights and diameters, the last midpoint for widths),
// residuals that turn NaN and stop a search, selections one ulp either side
// of a boundary, an unknown inlet option, knife edges (designs whose roots sit
// on a midpoint of their search, so that a change in the last bits of any
// residual moves a result), and designs whose run ends with the square-root or
// integer-power diagnostic.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ios>
#include <limits>
#include <sstream>
#include <string>

#include "culvert/circle/circle_sizing.hpp"
#include "culvert/ground/run_end.hpp"
#include "culvert/height/height_sizing.hpp"
#include "culvert/hydraulics/design.hpp"
#include "culvert/width/width_sizing.hpp"

namespace culvert {
namespace {

// Selects which dimension is the unknown. Width and Height size a box whose other side is
// design.GIVEN; Diameter sizes a pipe, and its rows hold 0.0 there. The same nine design values
// therefore pose a different problem under each kind, and a row copied from one kind to another
// needs its pinned values taken anew.
enum class Run { Width, Height, Diameter };

// Puts the three sizing functions, which share their parameters and result type, behind one call,
// so that both tables can mix run kinds and one loop can walk each table. INLET and the design go
// through unchanged: the rows with INLET 3 depend on reaching the engine unfiltered, since they
// pin what it returns for an option it does not know. This function keeps nothing between calls,
// so the order of the rows does not matter to it.
Candidates sizing(Run run, int INLET, const DESIGN& design) {
    // No default label stands here, so a compiler that warns about unhandled enumerators can point
    // at this switch when Run grows.
    switch (run) {
        case Run::Width:
            // Width searches run between about 0.1 and 10. The INLET 1 row whose CBa residual is
            // NaN shows it: its second width, 0x1.43333334p+2, is 5.05, the middle of that range,
            // because the search stops at the first midpoint. A search with no root in the range
            // ends at 0x1.4p+3, which is 10, so a pinned width of 10 marks an exhausted search and
            // not a found width.
            return size_width(INLET, design);
        case Run::Height:
            // With INLET 2 the upper end of the height search follows HW. For HW = 2.5 the NaN row
            // returns 0x1.4cccccdp+0, or 1.3, halfway between 0.1 and 2.5. With HW = 0.05 that end
            // falls below the lower one and all three heights come back as the failure marker, so
            // a change to how the bracket is set shows in these rows.
            return size_height(INLET, design);
        case Run::Diameter:
            // Diameter rows pass GIVEN = 0.0 and still get ordinary results, whereas the same zero
            // ends the width and height rows that use it in kRunEnding with the integer-power
            // status. A zero copied from a pipe row into a box row thus changes the kind of
            // outcome, not just the numbers.
            return size_circle(INLET, design);
    }
    // Reached only if run holds a value outside the enumerators; the empty result lets each path
    // return a Candidates.
    return {};
}

// Stands for any NaN in the pinned rows, because SameBits asks only whether both sides are NaN. A
// diameter candidate whose SIZE is the failure marker has NaN in YC, VC, SC and YN, while a failed
// height keeps ordinary numbers there, since those follow from the given width and not from the
// height searched for.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Unlike kNaN this is compared bit by bit, so a result of minus infinity fails. It appears in rows
// with INLET 3, where no search runs and the size stays zero: the width and diameter rows then
// have infinite YC and VC. The height row with INLET 3 holds finite values instead, as its width
// is given, 2.0, and does not depend on a search.
constexpr double kInf = std::numeric_limits<double>::infinity();

// One row of the table: the inputs of a run and the values expected back. Rows are positional
// aggregates, so the order of the members is the layout of the table. The arrays from SIZE to YN
// have the same type, so exchanging two of them would still compile and would compare each with
// the wrong literals. Index i means the same candidate in each array, in the order CBn, CBa, CR
// for INLET 1 and PFn, PFa, PR for INLET 2.
struct PinnedDesign {
    // Printed through SCOPED_TRACE when a value in the row differs, and used for nothing else. The
    // number after the run kind repeats INLET, and names such as CBn or PR tell which candidate
    // the row is about. The text does not drive the run, so it has to be kept in step by hand when
    // the design beside it changes.
    const char* what;
    Run run;
    // 1 and 2 choose the set of conditions to solve. With 3 no candidate is searched: the three
    // sizes are 0x0p+0 and LIMIT is 0 for each run kind. LIMIT = 0 also appears with 1 and 2 when
    // candidates were found but none suits, so the zero sizes, not LIMIT, tell the two outcomes
    // apart.
    int INLET;
    // Row labels refer to sums and products of these values, so work them out before moving a
    // number. S0 x CLEN = 0.03 x 30 = 0.9, and HW + 0.9 = 2.4 lies below TW = 2.5, which makes the
    // CBa residual NaN in that width row. Boundary rows need hexadecimal literals: TW =
    // 0x1.0000000000001p+1 is the next double after 2.0, and a decimal of a few digits would fall
    // back on 2.0 itself and lose the case.
    DESIGN design;  // Q, S0, CLEN, HW, TW, RN, KE, KX, GIVEN
    // Holds -0x1.387ffep+13 where a height or diameter search failed. That is -9999.9990234375,
    // the single-precision value nearest to -9999.999: single values of this size are 1/1024
    // apart, and 10000 - 1/1024 is the closest. The double literal -9999.999 has other low bits
    // and would not match. A failure in one candidate leaves the others standing: in the height
    // row with INLET 2 and HW = 1.0 the first is the marker, while the second and third are 0.79
    // and 0.96.
    std::array<double, 3> SIZE;
    // For a box this follows from Q over the width. Height rows with Q = 5 and a width of 2 have
    // 2.5, and the cube root of 2.5^2 / 9.81 is 0.8605, pinned as 0x1.b88fd9fd28107p-1. The width
    // is given there, so the three entries are equal in each height row. In width rows each
    // candidate brings its own width: in the first row 0.687 gives 0.952 and the narrower 0.314
    // gives 1.604.
    std::array<double, 3> YC;
    // For a box the pinned figures equal Q / (width x YC). The first width row has 2 / (0.6872 x
    // 0.9523) = 3.056, pinned as 0x1.87382a9ac6d11p+1. A change in a width or in YC therefore
    // tends to show here too, while a failure here alone points to this quotient or its rounding.
    std::array<double, 3> VC;
    // Row labels set this against S0. For the height rows with Q = 5 the section at YC has area 2
    // x 0.8605 = 1.721 and wetted perimeter 2 + 2 x 0.8605 = 3.721, so R = 0.4625, and (0.013 x
    // 2.905 / R^(2/3))^2 = 0.00399. With INLET 1 and TW = 0.3, S0 = 0.002 lies below that and
    // gives CBn, S0 = 0.01 lies above and gives CR. The row with S0 equal to the pinned bits also
    // gives CR, which fixes the side equality falls on.
    std::array<double, 3> SC;
    // For a box this comes from a search and carries its tolerance. In the height row with S0 = SC
    // it would equal YC in exact arithmetic, yet the two literals part after 0x1.b88f and differ
    // by about 8e-7. A pinned 10 in a box row means that the search ran to its upper end, as in
    // the mild width row with Q = 5 and S0 = 0.0005. Diameter rows can hold negative numbers,
    // about -153.7 in the very steep row; they are pinned as they come.
    std::array<double, 3> YN;
    // 0 means that no candidate suits; 1, 2 and 3 point to the candidates in the order of SIZE,
    // and 4 is CR2 or PR2. Pairs of rows fix the comparisons behind the choice. In the height pair
    // at HW = 1.2 x SIZE(3), SIZE(3) is 1.1722 and the product 1.4066: that value still gives 3,
    // and the next double above it gives 0.
    int LIMIT;
};

// Each row: what it exercises; run kind, INLET and the design values; then
// SIZE, YC, VC, SC, YN of the three candidates and LIMIT.
constexpr PinnedDesign kPinned[] = {
    // Width of a box 2 m high, 30 m long (run kind 1).
    {"width 1: CBn holds and no later width is larger",
     Run::Width, 1, {2.0, 0.001, 30.0, 1.5, 0.3, 0.013, 0.5, 1.0, 2.0},
     {0x1.5fd57da5a40dp-1, 0x1.41e62e7f721ap-2, 0x1.50a3b80c1446p-1},
     {0x1.e78d8c20805d2p-1, 0x1.9a9ac112aaaf1p+0, 0x1.f61d890f36c87p-1},
     {0x1.87382a9ac6d11p+1, 0x1.fbbbefdfa2a93p+1, 0x1.8d04db617688fp+1},
     {0x1.442b908bab77cp-7, 0x1.22e665a5da9e1p-5, 0x1.593de6d47a788p-7},
     {0x1.52aafecf2d568p+1, 0x1.22ad4e4012f4dp+3, 0x1.699e06cf1e808p+1}, 1},
    {"width 1: TW at or above YC(1), CBa holds; CR too mild",
     Run::Width, 1, {2.0, 0.001, 30.0, 1.5, 1.2, 0.013, 0.5, 1.0, 2.0},
     {0x1.5fd57da5a40dp-1, 0x1.1eaa71a5ce2ep-1, 0x1.50a3b80c1446p-1},
     {0x1.e78d8c20805d2p-1, 0x1.1772781460721p+0, 0x1.f61d890f36c87p-1},
     {0x1.87382a9ac6d11p+1, 0x1.a2dd816eaa653p+1, 0x1.8d04db617688fp+1},
     {0x1.442b908bab77cp-7, 0x1.b707d5cbb2c8cp-7, 0x1.593de6d47a788p-7},
     {0x1.52aafecf2d568p+1, 0x1.cdacbaceddd18p+1, 0x1.699e06cf1e808p+1}, 2},
    {"width 1: steep, CR holds",
     Run::Width, 1, {2.0, 0.03, 30.0, 1.5, 0.3, 0.013, 0.5, 1.0, 2.0},
     {0x1.9ff4d67f354cp-2, 0x1.00657019360cp-2, 0x1.6f928bb287c68p-2},
     {0x1.5a1a4e2670aacp+0, 0x1.dddacb4a072d9p+0, 0x1.77d836d04450cp+0},
     {0x1.d226c4a0f9b41p+1, 0x1.11de63e6a333p+2, 0x1.e5c4891fabc5bp+1},
     {0x1.72b4a67fd00fcp-6, 0x1.b9623b904fd26p-5, 0x1.cb6321753d7a8p-6},
     {0x1.302b7a05b2508p+0, 0x1.3ce37068d5048p+1, 0x1.6c31fa6bf1e9p+0}, 3},
    {"width 1: TW above HW + S0 CLEN, CBa residual NaN stops at the first midpoint; CR2",
     Run::Width, 1, {2.0, 0.03, 30.0, 1.5, 2.5, 0.013, 0.5, 1.0, 2.0},
     {0x1.9ff4d67f354cp-2, 0x1.43333334p+2, 0x1.6f928bb287c68p-2},
     {0x1.5a1a4e2670aacp+0, 0x1.01f8574c118a8p-2, 0x1.77d836d04450cp+0},
     {0x1.d226c4a0f9b41p+1, 0x1.92728b882eadcp+0, 0x1.e5c4891fabc5bp+1},
     {0x1.72b4a67fd00fcp-6, 0x1.869518fa26632p-9, 0x1.cb6321753d7a8p-6},
     {0x1.302b7a05b2508p+0, 0x1.fa7426cc8e3p-4, 0x1.6c31fa6bf1e9p+0}, 4},
    {"width 1: TW = GIVEN, CR still open (TW <= GIVEN)",
     Run::Width, 1, {2.0, 0.03, 30.0, 1.5, 2.0, 0.013, 0.5, 1.0, 2.0},
     {0x1.9ff4d67f354cp-2, 0x1.070f090c43d74p-1, 0x1.6f928bb287c68p-2},
     {0x1.5a1a4e2670aacp+0, 0x1.27ecd26522f47p+0, 0x1.77d836d04450cp+0},
     {0x1.d226c4a0f9b41p+1, 0x1.af09af6dcb936p+1, 0x1.e5c4891fabc5bp+1},
     {0x1.72b4a67fd00fcp-6, 0x1.f6840d2dff743p-7, 0x1.cb6321753d7a8p-6},
     {0x1.302b7a05b2508p+0, 0x1.b896eb3f0446p-1, 0x1.6c31fa6bf1e9p+0}, 3},
    {"width 1: TW one ulp above GIVEN, CR2 instead",
     Run::Width, 1, {2.0, 0.03, 30.0, 1.5, 0x1.0000000000001p+1, 0.013, 0.5, 1.0, 2.0},
     {0x1.9ff4d67f354cp-2, 0x1.070f090c43d74p-1, 0x1.6f928bb287c68p-2},
     {0x1.5a1a4e2670aacp+0, 0x1.27ecd26522f47p+0, 0x1.77d836d04450cp+0},
     {0x1.d226c4a0f9b41p+1, 0x1.af09af6dcb936p+1, 0x1.e5c4891fabc5bp+1},
     {0x1.72b4a67fd00fcp-6, 0x1.f6840d2dff743p-7, 0x1.cb6321753d7a8p-6},
     {0x1.302b7a05b2508p+0, 0x1.b896eb3f0446p-1, 0x1.6c31fa6bf1e9p+0}, 4},
    {"width 1: CBn and CR searches exhausted, last midpoint",
     Run::Width, 1, {50.0, 0.01, 30.0, 1.5, 0.3, 0.013, 0.5, 1.0, 2.0},
     {0x1.4p+3, 0x1.71274300af17cp+2, 0x1.4p+3},
     {0x1.5dac9a7f5ed2cp+0, 0x1.f8a31057a50c5p+0, 0x1.5dac9a7f5ed2cp+0},
     {0x1.d48ce72a2930dp+1, 0x1.197057f6832ep+2, 0x1.d48ce72a2930dp+1},
     {0x1.0e42191b2d11bp-9, 0x1.5b165cff41d63p-9, 0x1.0e42191b2d11bp-9},
     {0x1.a429c90bde474p-1, 0x1.3d4e7fb8dd05ap+0, 0x1.a429c90bde474p-1}, 3},
    {"width 1: every search exhausted, normal depth too",
     Run::Width, 1, {0.01, 0.01, 30.0, 1.5, 0.3, 0.013, 0.5, 1.0, 2.0},
     {0x1.4p+3, 0x1.4p+3, 0x1.4p+3},
     {0x1.3224760519acp-8, 0x1.3224760519acp-8, 0x1.3224760519acp-8},
     {0x1.b66a75fe11ccap-3, 0x1.b66a75fe11ccap-3, 0x1.b66a75fe11ccap-3},
     {0x1.4562c60932a5p-7, 0x1.4562c60932a5p-7, 0x1.4562c60932a5p-7},
     {0x1.4p+3, 0x1.4p+3, 0x1.4p+3}, 3},
    {"width 2: PR holds",
     Run::Width, 2, {10.0, 0.03, 30.0, 3.0, 0.3, 0.013, 0.5, 1.0, 2.0},
     {0x1.d6641b3ef102p-1, 0x1.a96252f2414dap-1, 0x1.f48571a543eep-1},
     {0x1.25abc046e5d66p+1, 0x1.3a09385e6a98fp+1, 0x1.19c38af50e049p+1},
     {0x1.2fa06f7e1cf45p+2, 0x1.39fa5ed553b89p+2, 0x1.29685b83e61ep+2},
     {0x1.c087f0bf99707p-7, 0x1.08dbff35663bdp-6, 0x1.95ca650c7a82fp-7},
     {0x1.9edf76d2378c8p+0, 0x1.db40753876ea8p+0, 0x1.7e86bb9f19428p+0}, 3},
    {"width 2: TW = GIVEN, PR2 (TW >= GIVEN)",
     Run::Width, 2, {10.0, 0.03, 30.0, 3.0, 2.0, 0.013, 0.5, 1.0, 2.0},
     {0x1.d6641b3ef102p-1, 0x1.1e9c55d28a774p+0, 0x1.f48571a543eep-1},
     {0x1.25abc046e5d66p+1, 0x1.0167f0c91a635p+1, 0x1.19c38af50e049p+1},
     {0x1.2fa06f7e1cf45p+2, 0x1.1c431444d30ddp+2, 0x1.29685b83e61ep+2},
     {0x1.c087f0bf99707p-7, 0x1.488ab8d50405ap-7, 0x1.95ca650c7a82fp-7},
     {0x1.9edf76d2378c8p+0, 0x1.42cb0fb8d979ap+0, 0x1.7e86bb9f19428p+0}, 4},
    {"width 2: TW = GIVEN shuts PFa (TW > GIVEN), none suitable",
     Run::Width, 2, {1.0, 0.0005, 30.0, 2.5, 2.0, 0.013, 0.5, 1.0, 2.0},
     {0x1.3e8370ffb67dp-3, 0x1.fde63b65a12ap-3, 0x1.ce5e26ccaabp-4},
     {0x1.9d82555432de2p+0, 0x1.2e2acc503a2eep+0, 0x1.fffe91ea9a8ccp+0},
     {0x1.fd86dd3e05931p+1, 0x1.b38f6674a9867p+1, 0x1.1b7ba9fa00caep+2},
     {0x1.5fdae6cbe01f3p-4, 0x1.26ca997b9bfc9p-5, 0x1.458243785ed44p-3},
     {0x1.4p+3, 0x1.2e56c6400b6adp+3, 0x1.4p+3}, 0},
    {"width 2: TW just above GIVEN, PFa holds",
     Run::Width, 2, {1.0, 0.0005, 30.0, 2.5, 2.01, 0.013, 0.5, 1.0, 2.0},
     {0x1.3e8370ffb67dp-3, 0x1.012a0bb2cf268p-2, 0x1.ce5e26ccaabp-4},
     {0x1.9d82555432de2p+0, 0x1.2c6e10838d831p+0, 0x1.fffe91ea9a8ccp+0},
     {0x1.fd86dd3e05931p+1, 0x1.b24e6818aa521p+1, 0x1.1b7ba9fa00caep+2},
     {0x1.5fdae6cbe01f3p-4, 0x1.22457512f8885p-5, 0x1.458243785ed44p-3},
     {0x1.4p+3, 0x1.2a1263b0daf9dp+3, 0x1.4p+3}, 2},
    {"width 2: mild slope, PFn holds and no later width is larger",
     Run::Width, 2, {5.0, 0.0005, 30.0, 3.0, 0.3, 0.013, 0.5, 1.0, 2.0},
     {0x1.255f2a7296a5p-1, 0x1.000c6da5e1f9p-1, 0x1.f485a9b231d4p-2},
     {0x1.fadf2b3afdd6dp+0, 0x1.158065255ef5cp+1, 0x1.19c375ebff459p+1},
     {0x1.1a0fb350b51c6p+2, 0x1.27264c63c9bbdp+2, 0x1.29685069e09eap+2},
     {0x1.54fb2546f4139p-6, 0x1.b063e73d23036p-6, 0x1.c249dbc58df56p-6},
     {0x1.4p+3, 0x1.4p+3, 0x1.4p+3}, 1},
    {"width 2: TW above HW + S0 CLEN, PFa squared, no failure",
     Run::Width, 2, {10.0, 0.03, 30.0, 3.0, 5.0, 0.013, 0.5, 1.0, 2.0},
     {0x1.d6641b3ef102p-1, 0x1.72c4fa6beda9p+0, 0x1.f48571a543eep-1},
     {0x1.25abc046e5d66p+1, 0x1.b19e4be7679bap+0, 0x1.19c38af50e049p+1},
     {0x1.2fa06f7e1cf45p+2, 0x1.04e2709da339p+2, 0x1.29685b83e61ep+2},
     {0x1.c087f0bf99707p-7, 0x1.c6e37279bb5bap-8, 0x1.95ca650c7a82fp-7},
     {0x1.9edf76d2378c8p+0, 0x1.e17685d883734p-1, 0x1.7e86bb9f19428p+0}, 4},
    {"width 2: large discharge, widths near the upper end",
     Run::Width, 2, {100.0, 0.01, 30.0, 3.0, 0.3, 0.013, 0.5, 1.0, 2.0},
     {0x1.2c47feecd98c2p+3, 0x1.0798605357a9ep+3, 0x1.38d324d99e3d1p+3},
     {0x1.218eb8cf5615ep+1, 0x1.3bd612bdedda7p+1, 0x1.19c3b2b20d3d8p+1},
     {0x1.2d7e26db40771p+2, 0x1.3ae06cd7921e6p+2, 0x1.2968707ccd4abp+2},
     {0x1.17bbc7eea09fcp-9, 0x1.2cb58db855189p-9, 0x1.123ed2a9e32c6p-9},
     {0x1.58529d9f31f5p+0, 0x1.7cccf20580c68p+0, 0x1.4de41738d24dp+0}, 3},
    {"width 2: every search exhausted, last midpoint",
     Run::Width, 2, {0.01, 0.01, 30.0, 3.0, 0.3, 0.013, 0.5, 1.0, 2.0},
     {0x1.4p+3, 0x1.4p+3, 0x1.4p+3},
     {0x1.3224760519acp-8, 0x1.3224760519acp-8, 0x1.3224760519acp-8},
     {0x1.b66a75fe11ccap-3, 0x1.b66a75fe11ccap-3, 0x1.b66a75fe11ccap-3},
     {0x1.4562c60932a5p-7, 0x1.4562c60932a5p-7, 0x1.4562c60932a5p-7},
     {0x1.4p+3, 0x1.4p+3, 0x1.4p+3}, 1},
    {"width 3: no search, zero widths, infinite and NaN values",
     Run::Width, 3, {2.0, 0.03, 30.0, 1.5, 0.3, 0.013, 0.5, 1.0, 2.0},
     {0x0p+0, 0x0p+0, 0x0p+0},
     {kInf, kInf, kInf},
     {kInf, kInf, kInf},
     {kNaN, kNaN, kNaN},
     {0x1.4p+3, 0x1.4p+3, 0x1.4p+3}, 0},
    // Height of a box 2 m wide, 30 m long (run kind 2).
    {"height 1: mild, CBn holds",
     Run::Height, 1, {5.0, 0.002, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0},
     {0x1.2a6a3b9f4fa28p+0, 0x1.b1ca10d8a245p-1, 0x1.2c14659f4e8fp+0},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.1d2a6178f1ccdp+0, 0x1.1d2a6178f1ccdp+0, 0x1.1d2a6178f1ccdp+0}, 1},
    {"height 1: mild, TW above YC, CBa holds",
     Run::Height, 1, {5.0, 0.002, 30.0, 1.2, 0.9, 0.013, 0.5, 1.0, 2.0},
     {0x1.2a6a3b9f4fa28p+0, 0x1.1651ca6c296dp+0, 0x1.2c14659f4e8fp+0},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.1d2a6178f1ccdp+0, 0x1.1d2a6178f1ccdp+0, 0x1.1d2a6178f1ccdp+0}, 2},
    {"height 1: TW = YC, CBa open (YC <= TW), CBn shut",
     Run::Height, 1, {5.0, 0.002, 30.0, 1.2, 0x1.b88fd9fd28107p-1, 0.013, 0.5, 1.0, 2.0},
     {0x1.2a6a3b9f4fa28p+0, 0x1.1182039f5fbc8p+0, 0x1.2c14659f4e8fp+0},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.1d2a6178f1ccdp+0, 0x1.1d2a6178f1ccdp+0, 0x1.1d2a6178f1ccdp+0}, 2},
    {"height 1: steep, CR holds",
     Run::Height, 1, {5.0, 0.01, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0},
     {0x1.03a4529f68b34p+0, 0x1.8d4d6a725375p-1, 0x1.2c14659f4e8fp+0},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1}, 3},
    {"height 1: S0 = SC, CBn shut and CR open",
     Run::Height, 1, {5.0, 0x1.0563a450eee65p-8, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0},
     {0x1.206698d2894fp+0, 0x1.a81ec1a57552p-1, 0x1.2c14659f4e8fp+0},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.b88ff53f044a8p-1, 0x1.b88ff53f044a8p-1, 0x1.b88ff53f044a8p-1}, 3},
    {"height 1: HW = 1.2 x SIZE(3), CR still open",
     Run::Height, 1, {5.0, 0.01, 30.0, 0x1.68187ae26e968p+0, 0.3, 0.013, 0.5, 1.0, 2.0},
     {0x1.03a4529f68b34p+0, 0x1.8d4d6a725375p-1, 0x1.2c14659f4e8fp+0},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1}, 3},
    {"height 1: HW one ulp above 1.2 x SIZE(3), none suitable",
     Run::Height, 1, {5.0, 0.01, 30.0, 0x1.68187ae26e969p+0, 0.3, 0.013, 0.5, 1.0, 2.0},
     {0x1.03a4529f68b34p+0, 0x1.8d4d6a725375p-1, 0x1.2c14659f4e8fp+0},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1}, 0},
    {"height 1: TW = SIZE(3), CR (TW <= SIZE)",
     Run::Height, 1, {5.0, 0.01, 30.0, 1.0, 0x1.2c14659f4e8fp+0, 0.013, 0.5, 1.0, 2.0},
     {0x1.03a4529f68b34p+0, 0x1.1a515b9f5a0a8p+0, 0x1.2c14659f4e8fp+0},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1}, 3},
    {"height 1: TW one ulp above SIZE(3), CR2",
     Run::Height, 1, {5.0, 0.01, 30.0, 1.0, 0x1.2c14659f4e8f1p+0, 0.013, 0.5, 1.0, 2.0},
     {0x1.03a4529f68b34p+0, 0x1.1a515b9f5a0a8p+0, 0x1.2c14659f4e8fp+0},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1}, 4},
    {"height 1: 1.2 x every height below HW, none suitable",
     Run::Height, 1, {5.0, 0.01, 30.0, 2.5, 1.0, 0.013, 0.5, 1.0, 2.0},
     {0x1.03a4529f68b34p+0, 0x1.05c710d29a85p+0, 0x1.2c14659f4e8fp+0},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1}, 0},
    {"height 1: every search fails (-9999.999), normal depth exhausted",
     Run::Height, 1, {500.0, 0.01, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0},
     {-0x1.387ffep+13, -0x1.387ffep+13, -0x1.387ffep+13},
     {0x1.289cf52754f42p+4, 0x1.289cf52754f42p+4, 0x1.289cf52754f42p+4},
     {0x1.af89e374d0eb4p+3, 0x1.af89e374d0eb4p+3, 0x1.af89e374d0eb4p+3},
     {0x1.0e0be55b09a7ap-5, 0x1.0e0be55b09a7ap-5, 0x1.0e0be55b09a7ap-5},
     {0x1.4p+3, 0x1.4p+3, 0x1.4p+3}, 0},
    {"height 2: PFa holds",
     Run::Height, 2, {5.0, 0.01, 30.0, 2.5, 1.0, 0.013, 0.5, 1.0, 2.0},
     {0x1.1028333db2c8p-1, 0x1.34ef667083e8p-1, 0x1.d5bf667c2c68p-2},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1}, 2},
    {"height 2: PFn holds, smaller later heights cannot replace it",
     Run::Height, 2, {5.0, 0.01, 30.0, 2.5, 0.3, 0.013, 0.5, 1.0, 2.0},
     {0x1.1028333db2c8p-1, 0x1.09da333dc398p-1, 0x1.d5bf667c2c68p-2},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1}, 1},
    {"height 2: TW = SIZE(1) shuts PFn (TW < SIZE)",
     Run::Height, 2, {5.0, 0.01, 30.0, 2.5, 0x1.1028333db2c8p-1, 0.013, 0.5, 1.0, 2.0},
     {0x1.1028333db2c8p-1, 0x1.15e7d9a409dap-1, 0x1.d5bf667c2c68p-2},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1}, 0},
    {"height 2: steep, TW = SIZE(3), PR2 (TW >= SIZE)",
     Run::Height, 2, {5.0, 0.05, 30.0, 2.5, 0x1.d5bf667c2c68p-2, 0.013, 0.5, 1.0, 2.0},
     {0x1.bfbca67c671ap-2, 0x1.c5eb99af89dp-2, 0x1.d5bf667c2c68p-2},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.6b81f67f5734p-2, 0x1.6b81f67f5734p-2, 0x1.6b81f67f5734p-2}, 4},
    {"height 2: steep, TW one ulp below SIZE(3), PR",
     Run::Height, 2, {5.0, 0.05, 30.0, 2.5, 0x1.d5bf667c2c67fp-2, 0.013, 0.5, 1.0, 2.0},
     {0x1.bfbca67c671ap-2, 0x1.c5eb99af89dp-2, 0x1.d5bf667c2c68p-2},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.6b81f67f5734p-2, 0x1.6b81f67f5734p-2, 0x1.6b81f67f5734p-2}, 3},
    {"height 2: PFn has no sign change in [0.1, HW], -9999.999",
     Run::Height, 2, {5.0, 0.01, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0},
     {-0x1.387ffep+13, 0x1.9518599c91dp-1, 0x1.ea2ff333ce5p-1},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1}, 0},
    {"height 2: TW above HW + S0 CLEN, PFa residual NaN stops at the first midpoint",
     Run::Height, 2, {5.0, 0.01, 30.0, 2.5, 3.0, 0.013, 0.5, 1.0, 2.0},
     {0x1.1028333db2c8p-1, 0x1.4cccccdp+0, 0x1.d5bf667c2c68p-2},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1}, 0},
    {"height 2: large discharge, PFn fails, PR holds",
     Run::Height, 2, {50.0, 0.01, 30.0, 5.0, 0.3, 0.013, 0.5, 1.0, 2.0},
     {-0x1.387ffep+13, 0x1.a2d4bacdedac8p+1, 0x1.fe43b933dca68p+1},
     {0x1.ff3a128b9fd2fp+1, 0x1.ff3a128b9fd2fp+1, 0x1.ff3a128b9fd2fp+1},
     {0x1.909adf00fbca4p+2, 0x1.909adf00fbca4p+2, 0x1.909adf00fbca4p+2},
     {0x1.244775d67edf7p-7, 0x1.244775d67edf7p-7, 0x1.244775d67edf7p-7},
     {0x1.e624a53534668p+1, 0x1.e624a53534668p+1, 0x1.e624a53534668p+1}, 3},
    {"height 2: HW below 0.1, reversed bracket, every search fails",
     Run::Height, 2, {5.0, 0.01, 30.0, 0.05, 0.3, 0.013, 0.5, 1.0, 2.0},
     {-0x1.387ffep+13, -0x1.387ffep+13, -0x1.387ffep+13},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1}, 0},
    {"height 3: no search, zero heights, values of the given width",
     Run::Height, 3, {5.0, 0.01, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0},
     {0x0p+0, 0x0p+0, 0x0p+0},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8, 0x1.0563a450eee65p-8},
     {0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1}, 0},
    // Diameter of a pipe 40 m long (run kind 3).
    {"diameter 1: CR holds",
     Run::Diameter, 1, {3.0, 0.005, 40.0, 1.5, 0.4, 0.013, 0.5, 1.0, 0.0},
     {0x1.442c18d2722fp+0, 0x1.1c6dfd9f58adp+0, 0x1.4769d738d67dp+0},
     {0x1.f7386426c464cp-2, 0x1.0c9d2e466abf5p-1, 0x1.f4b92a4a21668p-2},
     {0x1.190b23e800f3fp+1, 0x1.22627f5e7e15cp+1, 0x1.18586ae752aadp+1},
     {0x1.879c490e6033ep-9, 0x1.f1b997f30979cp-9, 0x1.808854cc61c69p-9},
     {0x1.1f65ebdb25172p+0, 0x1.ca63a413e1403p+0, 0x1.11e1621d3e55p+0}, 3},
    {"diameter 1: mild, CBn holds",
     Run::Diameter, 1, {3.0, 0.002, 40.0, 1.5, 0.4, 0.013, 0.5, 1.0, 0.0},
     {0x1.50b58d9f36e1p+0, 0x1.222a8e1f54f7ap+0, 0x1.4769d738d67dp+0},
     {0x1.edc355c4c2203p-2, 0x1.09f20b623a699p-1, 0x1.f4b92a4a21668p-2},
     {0x1.1663dda1e3d71p+1, 0x1.20f052fae96bp+1, 0x1.18586ae752aadp+1},
     {0x1.6d4b45739e5d9p-9, 0x1.dfd56ecb0a896p-9, 0x1.808854cc61c69p-9},
     {0x1.e738eba463416p+0, 0x1.3ac170a991366p+1, 0x1.012196279cd9ep+1}, 1},
    {"diameter 1: mild, TW above YC(2), CBa holds",
     Run::Diameter, 1, {3.0, 0.002, 40.0, 1.4, 0.6, 0.013, 0.5, 1.0, 0.0},
     {0x1.50b58d9f36e1p+0, 0x1.2cee5a05b4688p+0, 0x1.4769d738d67dp+0},
     {0x1.edc355c4c2203p-2, 0x1.05253f9cfa2dbp-1, 0x1.f4b92a4a21668p-2},
     {0x1.1663dda1e3d71p+1, 0x1.1e51c445d4dc3p+1, 0x1.18586ae752aadp+1},
     {0x1.6d4b45739e5d9p-9, 0x1.c0d5e0bf21d11p-9, 0x1.808854cc61c69p-9},
     {0x1.e738eba463416p+0, 0x1.296f111cd27efp+1, 0x1.012196279cd9ep+1}, 2},
    {"diameter 1: TW = SIZE(3), CR (TW <= SIZE)",
     Run::Diameter, 1, {3.0, 0.005, 40.0, 1.5, 0x1.4769d738d67dp+0, 0.013, 0.5, 1.0, 0.0},
     {0x1.442c18d2722fp+0, 0x1.5615e29f33674p+0, 0x1.4769d738d67dp+0},
     {0x1.f7386426c464cp-2, 0x1.e9de1be0f6178p-2, 0x1.f4b92a4a21668p-2},
     {0x1.190b23e800f3fp+1, 0x1.154a2f39957bap+1, 0x1.18586ae752aadp+1},
     {0x1.879c490e6033ep-9, 0x1.62d67750f3e8bp-9, 0x1.808854cc61c69p-9},
     {0x1.1f65ebdb25172p+0, 0x1.aa731361674c1p-1, 0x1.11e1621d3e55p+0}, 3},
    {"diameter 1: TW one ulp above SIZE(3), CR2",
     Run::Diameter, 1, {3.0, 0.005, 40.0, 1.5, 0x1.4769d738d67d1p+0, 0.013, 0.5, 1.0, 0.0},
     {0x1.442c18d2722fp+0, 0x1.5615e29f33674p+0, 0x1.4769d738d67dp+0},
     {0x1.f7386426c464cp-2, 0x1.e9de1be0f6178p-2, 0x1.f4b92a4a21668p-2},
     {0x1.190b23e800f3fp+1, 0x1.154a2f39957bap+1, 0x1.18586ae752aadp+1},
     {0x1.879c490e6033ep-9, 0x1.62d67750f3e8bp-9, 0x1.808854cc61c69p-9},
     {0x1.1f65ebdb25172p+0, 0x1.aa731361674c1p-1, 0x1.11e1621d3e55p+0}, 4},
    {"diameter 1: HW = 1.2 x SIZE(3), CR still open",
     Run::Diameter, 1, {3.0, 0.005, 40.0, 0x1.88e569b089423p+0, 0.4, 0.013, 0.5, 1.0, 0.0},
     {0x1.442c18d2722fp+0, 0x1.1c6dfd9f58adp+0, 0x1.4769d738d67dp+0},
     {0x1.f7386426c464cp-2, 0x1.0c9d2e466abf5p-1, 0x1.f4b92a4a21668p-2},
     {0x1.190b23e800f3fp+1, 0x1.22627f5e7e15cp+1, 0x1.18586ae752aadp+1},
     {0x1.879c490e6033ep-9, 0x1.f1b997f30979cp-9, 0x1.808854cc61c69p-9},
     {0x1.1f65ebdb25172p+0, 0x1.ca63a413e1403p+0, 0x1.11e1621d3e55p+0}, 3},
    {"diameter 1: HW one ulp above 1.2 x SIZE(3), none suitable",
     Run::Diameter, 1, {3.0, 0.005, 40.0, 0x1.88e569b089424p+0, 0.4, 0.013, 0.5, 1.0, 0.0},
     {0x1.442c18d2722fp+0, 0x1.1c6dfd9f58adp+0, 0x1.4769d738d67dp+0},
     {0x1.f7386426c464cp-2, 0x1.0c9d2e466abf5p-1, 0x1.f4b92a4a21668p-2},
     {0x1.190b23e800f3fp+1, 0x1.22627f5e7e15cp+1, 0x1.18586ae752aadp+1},
     {0x1.879c490e6033ep-9, 0x1.f1b997f30979cp-9, 0x1.808854cc61c69p-9},
     {0x1.1f65ebdb25172p+0, 0x1.ca63a413e1403p+0, 0x1.11e1621d3e55p+0}, 0},
    {"diameter 1: S0 = SC(3), CR open (S0 >= SC)",
     Run::Diameter, 1, {3.0, 0x1.808854cc61c69p-9, 40.0, 1.5, 0.4, 0.013, 0.5, 1.0, 0.0},
     {0x1.4cac3d9f397dp+0, 0x1.205408d2895bp+0, 0x1.4769d738d67dp+0},
     {0x1.f0bfdc1b1bcafp-2, 0x1.0acab26c0d6a8p-1, 0x1.f4b92a4a21668p-2},
     {0x1.173b10beaa017p+1, 0x1.2165ec3263c94p+1, 0x1.18586ae752aadp+1},
     {0x1.7575f2c907bap-9, 0x1.e574cff36f91bp-9, 0x1.808854cc61c69p-9},
     {0x1.9934b5ab79dbcp+0, 0x1.1a724c56c922cp+1, 0x1.aaec889003a8cp+0}, 3},
    {"diameter 1: very steep, CBn and CBa residuals NaN, negative normal values",
     Run::Diameter, 1, {3.0, 0.2, 40.0, 1.5, 0.4, 0.013, 0.5, 1.0, 0.0},
     {0x1.43333334p+2, 0x1.43333334p+2, 0x1.4769d738d67dp+0},
     {0x1.f7fa02dc1d96dp-3, 0x1.f7fa02dc1d96dp-3, 0x1.f4b92a4a21668p-2},
     {0x1.8dc10e412ac74p+0, 0x1.8dc10e412ac74p+0, 0x1.18586ae752aadp+1},
     {0x1.f01f6fd2a3243p-13, 0x1.f01f6fd2a3243p-13, 0x1.808854cc61c69p-9},
     {-0x1.3379fd77cbf12p+7, -0x1.3379fd77cbf12p+7, -0x1.910fc999024b7p+3}, 3},
    {"diameter 1: tiny discharge, CBn NaN, CR fails with NaN values",
     Run::Diameter, 1, {0.001, 0.005, 40.0, 1.5, 0.4, 0.013, 0.5, 1.0, 0.0},
     {0x1.43333334p+2, 0x1.6e7546993118p-3, -0x1.387ffep+13},
     {0x1.2671258ef2661p-8, 0x1.870e2b95d31bep-6, kNaN},
     {0x1.adf4d3261f879p-3, 0x1.ef7ffce5310d7p-2, kNaN},
     {0x1.21da7e75c6326p-18, 0x1.026d182b7f986p-9, kNaN},
     {-0x1.4267df8fbbff9p+4, 0x1.694060bcdb719p-4, kNaN}, 0},
    {"diameter 1: huge discharge, every search fails",
     Run::Diameter, 1, {5000.0, 0.005, 40.0, 1.5, 0.4, 0.013, 0.5, 1.0, 0.0},
     {-0x1.387ffep+13, -0x1.387ffep+13, -0x1.387ffep+13},
     {kNaN, kNaN, kNaN},
     {kNaN, kNaN, kNaN},
     {kNaN, kNaN, kNaN},
     {kNaN, kNaN, kNaN}, 0},
    {"diameter 2: PFn holds, smaller later diameters cannot replace it",
     Run::Diameter, 2, {3.0, 0.005, 40.0, 1.5, 0.4, 0.013, 0.5, 1.0, 0.0},
     {0x1.3029ecce39c4p+0, 0x1.1161accec67cp+0, 0x1.8485d339f9f4p-1},
     {0x1.03c109013fd63p-1, 0x1.11fcea485f8e3p-1, 0x1.45078f998d99dp-1},
     {0x1.1d8e3ae77e729p+1, 0x1.25466ecf92f7bp+1, 0x1.3f6d2dc6d2f61p+1},
     {0x1.b820ef4fe1ec9p-9, 0x1.0b9c4b07b9dadp-8, 0x1.f4a7921ec9963p-8},
     {0x1.741666b615d2p+0, 0x1.fc53f9cbecdcep+0, 0x1.d22c5abc7003fp+1}, 1},
    {"diameter 2: PFa holds",
     Run::Diameter, 2, {3.0, 0.005, 40.0, 3.0, 1.1, 0.013, 0.5, 1.0, 0.0},
     {0x1.d805c26f927dp-1, 0x1.eb35ae0901be8p-1, 0x1.37fa780a8d4ap-1},
     {0x1.26e20af59f13ap-1, 0x1.2110febf7c485p-1, 0x1.6ab7bdcd0ee2ep-1},
     {0x1.3040ad04184e4p+1, 0x1.2d3cab6024b15p+1, 0x1.51701c4b56e12p+1},
     {0x1.5e60c01ab73fp-8, 0x1.45b2288f93de7p-8, 0x1.764aa6a58dc7ap-7},
     {0x1.5905bc1d9ec44p+1, 0x1.40899b575dddfp+1, 0x1.3293de8036ad9p+2}, 2},
    {"diameter 2: steep, PR holds",
     Run::Diameter, 2, {3.0, 0.1, 40.0, 1.6, 0.3, 0.013, 0.5, 1.0, 0.0},
     {0x1.9576533a187b4p-1, 0x1.909e933a2d24ep-1, 0x1.7ba2833a86ad9p-1},
     {0x1.3e2ae3afa4731p-1, 0x1.4015b55dc376p-1, 0x1.48cff21d44c0cp-1},
     {0x1.3c096131ea8f1p+1, 0x1.3cfcc78af3663p+1, 0x1.4147a5deb01dcp+1},
     {0x1.cefa16ae82de9p-8, 0x1.d949f6aff8654p-8, 0x1.052d2a3117ef1p-7},
     {-0x1.1e487aa599744p-1, -0x1.af041b915d2bcp-2, 0x1.74e5dfd4ad42cp-3}, 3},
    {"diameter 2: steep, TW = SIZE(3), PR2 (TW >= SIZE)",
     Run::Diameter, 2, {3.0, 0.1, 40.0, 1.6, 0x1.7ba2833a86ad9p-1, 0.013, 0.5, 1.0, 0.0},
     {0x1.9576533a187b4p-1, 0x1.984c533a0c61ap-1, 0x1.7ba2833a86ad9p-1},
     {0x1.3e2ae3afa4731p-1, 0x1.3d0f8715ee2f2p-1, 0x1.48cff21d44c0cp-1},
     {0x1.3c096131ea8f1p+1, 0x1.3b7c866c45515p+1, 0x1.4147a5deb01dcp+1},
     {0x1.cefa16ae82de9p-8, 0x1.c919365938843p-8, 0x1.052d2a3117ef1p-7},
     {-0x1.1e487aa599744p-1, -0x1.47aa28a49c1a4p-1, 0x1.74e5dfd4ad42cp-3}, 4},
    {"diameter 2: steep, TW one ulp below SIZE(3), PR",
     Run::Diameter, 2, {3.0, 0.1, 40.0, 1.6, 0x1.7ba2833a86ad8p-1, 0.013, 0.5, 1.0, 0.0},
     {0x1.9576533a187b4p-1, 0x1.984c533a0c61ap-1, 0x1.7ba2833a86ad9p-1},
     {0x1.3e2ae3afa4731p-1, 0x1.3d0f8715ee2f2p-1, 0x1.48cff21d44c0cp-1},
     {0x1.3c096131ea8f1p+1, 0x1.3b7c866c45515p+1, 0x1.4147a5deb01dcp+1},
     {0x1.cefa16ae82de9p-8, 0x1.c919365938843p-8, 0x1.052d2a3117ef1p-7},
     {-0x1.1e487aa599744p-1, -0x1.47aa28a49c1a4p-1, 0x1.74e5dfd4ad42cp-3}, 3},
    {"diameter 2: PFn and PFa fail in [0.1, HW], NaN values",
     Run::Diameter, 2, {3.0, 0.005, 40.0, 1.0, 0.4, 0.013, 0.5, 1.0, 0.0},
     {-0x1.387ffep+13, -0x1.387ffep+13, 0x1.d10ffcce1a94p-1},
     {kNaN, kNaN, 0x1.2914d4a61f152p-1},
     {kNaN, kNaN, 0x1.316278c21d788p+1},
     {kNaN, kNaN, 0x1.680d205306ef3p-8},
     {kNaN, kNaN, 0x1.622674f975222p+1}, 0},
    {"diameter 3: no search, zero diameters, infinite values",
     Run::Diameter, 3, {3.0, 0.005, 40.0, 1.5, 0.4, 0.013, 0.5, 1.0, 0.0},
     {0x0p+0, 0x0p+0, 0x0p+0},
     {kInf, kInf, kInf},
     {kInf, kInf, kInf},
     {kInf, kInf, kInf},
     {kInf, kInf, kInf}, 0},
    // Knife edges. TW, RN and KE are moved from ordinary values (by at most
    // 2e-4 of their value) so that each of the three residuals is within
    // 2e-15 of zero at the midpoint its search returns: short of zero, so the
    // search stops there, in the first design of a pair, and past it, so the
    // search goes one step further, in the second. A change to the last bits
    // of a residual flips one of the pair and moves its result; the ordinary
    // designs above rarely notice such a change, as their roots lie well
    // between the midpoints of their searches.
    {"width 1: knife edge, residuals just short of zero where the searches stop",
     Run::Width, 1, {2.0, 0.001, 30.0, 1.5, 0x1.33346ef67f01ap-2, 0x1.aa04863f68defp-7, 0x1.000733387fa8ap-1, 1.0, 2.0},
     {0x1.5fd66b3f3da6p-1, 0x1.41e8f74c3ee5p-2, 0x1.50a3b80c1446p-1},
     {0x1.e78cb0a060b8cp-1, 0x1.9a9862f08e5bcp+0, 0x1.f61d890f36c87p-1},
     {0x1.8737d28a0ee1bp+1, 0x1.fbba791d15267p+1, 0x1.8d04db617688fp+1},
     {0x1.44377a891f6f5p-7, 0x1.22eda31e543b7p-5, 0x1.594be00b30f3cp-7},
     {0x1.52aff20260868p+1, 0x1.22af01d9ac8d5p+3, 0x1.69a4e90251af4p+1}, 1},
    {"width 1: knife edge, residuals just past zero there: one step more",
     Run::Width, 1, {2.0, 0.001, 30.0, 1.5, 0x1.33346ef67f016p-2, 0x1.aa04863f68defp-7, 0x1.000733387fa8bp-1, 1.0, 2.0},
     {0x1.5fd6ba7270d9p-1, 0x1.41e91ee5d87e8p-2, 0x1.50a4073f4779p-1},
     {0x1.e78c6775e2687p-1, 0x1.9a9841444026cp+0, 0x1.f61d3a4e435c4p-1},
     {0x1.8737b52f38864p+1, 0x1.fbba644b4a2ccp+1, 0x1.8d04bc3ee6504p+1},
     {0x1.44371392fde28p-7, 0x1.22ed62a3ba496p-5, 0x1.594b6ae4d7a6bp-7},
     {0x1.52af76426086dp+1, 0x1.22aec67346271p+3, 0x1.69a45d2beb493p+1}, 1},
    {"width 2: knife edge, residuals just short of zero where the searches stop",
     Run::Width, 2, {10.0, 0.03, 30.0, 3.0, 0x1.33358b87e856bp-2, 0x1.a9fd45f19191cp-7, 0x1.00014f89be6b6p-1, 1.0, 2.0},
     {0x1.d6646a722435p-1, 0x1.a962fb3f0e1ap-1, 0x1.f48571a543eep-1},
     {0x1.25ab9f50361ebp+1, 0x1.3a08e589e00f8p+1, 0x1.19c38af50e049p+1},
     {0x1.2fa05e73ba29fp+2, 0x1.39fa356d0111cp+2, 0x1.29685b83e61ep+2},
     {0x1.c08a57da2854bp-7, 0x1.08dd0339f3e55p-6, 0x1.95cd00dc2bdfp-7},
     {0x1.9ee032ebd125ap+0, 0x1.db40ec0543b7p+0, 0x1.7e87d0d24c75p+0}, 3},
    {"width 2: knife edge, residuals just past zero there: one step more",
     Run::Width, 2, {10.0, 0.03, 30.0, 3.0, 0x1.33358b87e8575p-2, 0x1.a9fd45f191917p-7, 0x1.00014f89be6bbp-1, 1.0, 2.0},
     {0x1.d664920bbdce8p-1, 0x1.a9634a72414dp-1, 0x1.f485c0d87721p-1},
     {0x1.25ab8ed4e1baep+1, 0x1.3a08be8f5769ap+1, 0x1.19c36d3be9655p+1},
     {0x1.2fa055ee8a34p+2, 0x1.39fa21f0a57f5p+2, 0x1.29684bd41798cp+2},
     {0x1.c08a1a5467e01p-7, 0x1.08dcb077fc73dp-6, 0x1.95cc9a5d3ada6p-7},
     {0x1.9ee015389df28p+0, 0x1.db404d9edd51p+0, 0x1.7e876dd24c754p+0}, 3},
    {"height 1: knife edge, residuals just short of zero where the searches stop",
     Run::Height, 1, {5.0, 0.01, 30.0, 1.0, 0x1.33349e0d55b4p-2, 0x1.a9fc077f35144p-7, 0x1.000050deeea35p-1, 1.0, 2.0},
     {0x1.03a4529f68b34p+0, 0x1.8d4d6a725375p-1, 0x1.2c14659f4e8fp+0},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563cbad465fp-8, 0x1.0563cbad465fp-8, 0x1.0563cbad465fp-8},
     {0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1}, 3},
    {"height 1: knife edge, residuals just past zero there: one step more",
     Run::Height, 1, {5.0, 0.01, 30.0, 1.0, 0x1.33349e0d55b39p-2, 0x1.a9fc077f3513cp-7, 0x1.000050deeea3fp-1, 1.0, 2.0},
     {0x1.03a45c85cf19ap+0, 0x1.8d4d920bed0e8p-1, 0x1.2c148d38e8288p+0},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.0563cbad465e8p-8, 0x1.0563cbad465e8p-8, 0x1.0563cbad465e8p-8},
     {0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1, 0x1.3c2fdb3f54b2p-1}, 3},
    {"height 2: knife edge, residuals just short of zero where the searches stop",
     Run::Height, 2, {5.0, 0.01, 30.0, 2.5, 0x1.0000e97b063afp+0, 0x1.a9fc429758984p-7, 0x1.0001a68e0b45ep-1, 1.0, 2.0},
     {0x1.1028333db2c8p-1, 0x1.34efb33d50b4p-1, 0x1.d5bf667c2c68p-2},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.05641432f4513p-8, 0x1.05641432f4513p-8, 0x1.05641432f4513p-8},
     {0x1.3c302a7287e5p-1, 0x1.3c302a7287e5p-1, 0x1.3c302a7287e5p-1}, 2},
    {"height 2: knife edge, residuals just past zero there: one step more",
     Run::Height, 2, {5.0, 0.01, 30.0, 2.5, 0x1.0000e97b063bp+0, 0x1.a9fc429758982p-7, 0x1.0001a68e0b466p-1, 1.0, 2.0},
     {0x1.1028800a7f94p-1, 0x1.34efd9a3b71ap-1, 0x1.d5bfb348f934p-2},
     {0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1, 0x1.b88fd9fd28107p-1},
     {0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1, 0x1.73e381b97bca5p+1},
     {0x1.05641432f450fp-8, 0x1.05641432f450fp-8, 0x1.05641432f450fp-8},
     {0x1.3c302a7287e5p-1, 0x1.3c302a7287e5p-1, 0x1.3c302a7287e5p-1}, 2},
    {"diameter 1: knife edge, residuals just short of zero where the searches stop",
     Run::Diameter, 1, {3.0, 0.005, 40.0, 1.5, 0x1.9999d83b0bb46p-2, 0x1.a9fe07dee6658p-7, 0x1.0001618c8af32p-1, 1.0, 0.0},
     {0x1.442c18d2722fp+0, 0x1.1c6e2538f2468p+0, 0x1.4769d738d67dp+0},
     {0x1.f7386426c464cp-2, 0x1.0c9d1b9379722p-1, 0x1.f4b92a4a21668p-2},
     {0x1.190b23e800f3fp+1, 0x1.2262754308809p+1, 0x1.18586ae752aadp+1},
     {0x1.87a0321824d6bp-9, 0x1.f1be1130ca68ap-9, 0x1.808c2bbe6ac43p-9},
     {0x1.1f6921fe63969p+0, 0x1.ca6588868310ep+0, 0x1.11e4a5ff5ef13p+0}, 3},
    {"diameter 1: knife edge, residuals just past zero there: one step more",
     Run::Diameter, 1, {3.0, 0.005, 40.0, 1.5, 0x1.9999d83b0bb49p-2, 0x1.a9fe07dee6659p-7, 0x1.0001618c8af3dp-1, 1.0, 0.0},
     {0x1.442c406c0bc88p+0, 0x1.1c6e3905bf134p+0, 0x1.4769fed270168p+0},
     {0x1.f738456a5c157p-2, 0x1.0c9d123a02427p-1, 0x1.f4b90c02458c6p-2},
     {0x1.190b1b52ca224p+1, 0x1.226270354e5eep+1, 0x1.1858626d4389ep+1},
     {0x1.879fda6353544p-9, 0x1.f1bdd1aac1fbap-9, 0x1.808bd679a9182p-9},
     {0x1.1f687c8aef9afp+0, 0x1.ca65303146e32p+0, 0x1.11e40122771bdp+0}, 3},
    {"diameter 2: knife edge, residuals just short of zero where the searches stop",
     Run::Diameter, 2, {3.0, 0.005, 40.0, 1.5, 0x1.999a84fed6c62p-2, 0x1.a9fc7bdc5b733p-7, 0x1.00003fd291a68p-1, 1.0, 0.0},
     {0x1.302a0334a02ap+0, 0x1.1161c3352ce2p+0, 0x1.8485d339f9f4p-1},
     {0x1.03c0ff70ae03ap-1, 0x1.11fcdf0ed0e6fp-1, 0x1.45078f998d99dp-1},
     {0x1.1d8e35a59993ap+1, 0x1.254668cda77e1p+1, 0x1.3f6d2dc6d2f61p+1},
     {0x1.b821e69e962ebp-9, 0x1.0b9cdd54e75aep-8, 0x1.f4a8ef0898d3ep-8},
     {0x1.7416d013747a6p+0, 0x1.fc543bdfccc84p+0, 0x1.d22c8a792fda6p+1}, 1},
    {"diameter 2: knife edge, residuals just past zero there: one step more",
     Run::Diameter, 2, {3.0, 0.005, 40.0, 1.5, 0x1.999a84fed6c6bp-2, 0x1.a9fc7bdc5b736p-7, 0x1.00003fd291a6cp-1, 1.0, 0.0},
     {0x1.302a0e67d35dp+0, 0x1.1161ce686015p+0, 0x1.8485e9a0605ap-1},
     {0x1.03c0faa8657fdp-1, 0x1.11fcd9720a17cp-1, 0x1.4507863aeb2dep-1},
     {0x1.1d8e3304a752bp+1, 0x1.254665ccb1fc5p+1, 0x1.3f6d292c2e673p+1},
     {0x1.b821c8e844c3ap-9, 0x1.0b9cc93b4d777p-8, 0x1.f4a8ba1d382f7p-8},
     {0x1.74169ff95ce41p+0, 0x1.fc54088c4cf92p+0, 0x1.d22c65bbe622bp+1}, 1},
};

// A design whose run stops with a diagnostic. Only the status is pinned, no sizes, so such a
// design belongs here and not in kPinned. The first four members stand in the order of
// PinnedDesign, so the input half of a row can be moved from one table to the other unchanged.
struct RunEndingDesign {
    const char* what;
    Run run;
    int INLET;
    // Each design is an ordinary one with an input pushed out of range, such as GIVEN = 0.0 in the
    // second row. Moving one input at a time lets the status be traced to it.
    DESIGN design;  // Q, S0, CLEN, HW, TW, RN, KE, KX, GIVEN
    // The two statuses in use separate two causes: SquareRoot for the root of a negative number,
    // IntegerPower for zero raised to a negative power. Comparing the status, and not just the
    // presence of a fault, catches a change that reorders the calculation so that another
    // operation fails first.
    ExitStatus status;
};

// The same relation between inputs can belong in either table, depending on the run. TW above HW +
// S0 CLEN ends the diameter run here (1.5 + 0.005 x 40 = 1.7 against 2.0), but with INLET 2 it
// gives a height a NaN residual and a width a squared term without failure, both in kPinned. Rows
// with S0 below zero cover each run kind, as the root is met in different places: the normal depth
// for a width, the full-pipe discharge for a diameter. HW = 0.5 fails because 0.5 less half of
// GIVEN is -0.5.
constexpr RunEndingDesign kRunEnding[] = {
    {"width 1: negative slope, square root in the normal depth",
     Run::Width, 1, {2.0, -0.01, 30.0, 1.5, 0.3, 0.013, 0.5, 1.0, 2.0}, ExitStatus::SquareRoot},
    {"width 1: zero given height, zero to a negative power",
     Run::Width, 1, {2.0, 0.01, 30.0, 1.5, 0.3, 0.013, 0.5, 1.0, 0.0}, ExitStatus::IntegerPower},
    {"width 2: HW below half the height, square root in PR",
     Run::Width, 2, {2.0, 0.01, 30.0, 0.5, 0.3, 0.013, 0.5, 1.0, 2.0}, ExitStatus::SquareRoot},
    {"height 1: negative slope, square root",
     Run::Height, 1, {5.0, -0.01, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0}, ExitStatus::SquareRoot},
    {"height 1: zero given width, zero to a negative power",
     Run::Height, 1, {5.0, 0.01, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 0.0}, ExitStatus::IntegerPower},
    {"height 2: steep adverse slope, NaN residuals then square root",
     Run::Height, 2, {5.0, -0.2, 30.0, 2.5, 0.3, 0.013, 0.5, 1.0, 2.0}, ExitStatus::SquareRoot},
    {"diameter 1: negative slope, square root in the full-pipe discharge",
     Run::Diameter, 1, {3.0, -0.005, 40.0, 1.5, 0.4, 0.013, 0.5, 1.0, 0.0}, ExitStatus::SquareRoot},
    {"diameter 2: TW above HW + S0 CLEN, square root in PFa",
     Run::Diameter, 2, {3.0, 0.005, 40.0, 1.5, 2.0, 0.013, 0.5, 1.0, 0.0}, ExitStatus::SquareRoot},
};

// Prints a double in the notation of the table, so that a reported value can be held against its
// literal digit by digit, or put in its place when a change of results is intended. Hexadecimal
// digits carry the 53 bits exactly; a short decimal such as 0.687183 would hide a last-place
// difference.
std::string hexadecimal(double x) {
    std::ostringstream text;
    text << std::hexfloat << x;
    return text.str();
}

// The same bit pattern, or both NaN (a NaN's sign and payload are not pinned).
::testing::AssertionResult SameBits(const char* actual_expression, const char* pinned_expression,
                                    double actual, double pinned) {
    // The choice hangs on the pinned side. When it is NaN, any NaN passes, which == could not
    // express, as NaN is unequal to itself. Otherwise the 64-bit patterns must match: a NaN result
    // then fails, and so does -0.0 against a pinned 0x0p+0, which == would let through.
    // EXPECT_DOUBLE_EQ would not do, as it accepts values up to four units in the last place
    // apart.
    const bool same = std::isnan(pinned)
                          ? std::isnan(actual)
                          : std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(pinned);
    if (same) return ::testing::AssertionSuccess();
    // The expressions arrive as source text, r.SIZE[i] and p.SIZE[i], with the letter i and not
    // its value. The traces set by the caller supply the row and the candidate number, so a new
    // caller needs traces of its own to make the message clear.
    return ::testing::AssertionFailure() << actual_expression << " is " << hexadecimal(actual) << ", "
                                         << pinned_expression << " is " << hexadecimal(pinned);
}

// Runs the rows in turn and compares fifteen doubles and one integer per row. EXPECT is used
// instead of ASSERT, so the loop goes on after a difference and one run lists each value that
// moved. The pattern helps to find the cause: failures in knife-edge rows alone suggest rounding,
// failures across ordinary rows a changed formula, and LIMIT alone a changed comparison.
TEST(PinnedResults, EveryCandidateValueBitForBit) {
    for (const PinnedDesign& p : kPinned) {
        // Lives until the end of the loop body, so failures of one row carry its label and the
        // next row starts with its own.
        SCOPED_TRACE(p.what);
        const Candidates r = sizing(p.run, p.INLET, p.design);
        for (std::size_t i = 0; i < 3; ++i) {
            // Counts from 1 to agree with the row labels, where YC(1) and SIZE(3) are the first
            // and the third candidate, index 0 and 2 in the arrays.
            SCOPED_TRACE(::testing::Message() << "candidate " << i + 1);
            // Compared first because in width and diameter rows the four values below go with the
            // size, so the first failure of a candidate is the one to study. The first knife-edge
            // pair shows the scale: its TW differs by four units in the last place and its KE by
            // one, yet the first width goes from 0.687183 to 0.687185, a step of 9.9 / 2^22 =
            // 2.4e-6, one halving further in the search. Rounding noise thus reaches the result
            // greatly enlarged.
            EXPECT_PRED_FORMAT2(SameBits, r.SIZE[i], p.SIZE[i]);
            // Height rows repeat one YC, VC, SC and YN for the three candidates, so a single cause
            // there is reported three times.
            EXPECT_PRED_FORMAT2(SameBits, r.YC[i], p.YC[i]);
            EXPECT_PRED_FORMAT2(SameBits, r.VC[i], p.VC[i]);
            EXPECT_PRED_FORMAT2(SameBits, r.SC[i], p.SC[i]);
            EXPECT_PRED_FORMAT2(SameBits, r.YN[i], p.YN[i]);
        }
        // Stands outside the candidate loop, as there is one per row, but still within the trace
        // of the row. In boundary pairs it can be the only value that differs: for heights with
        // INLET 1, TW = SIZE(3) gives 3 and TW one ulp higher gives 4 with the fifteen doubles
        // unchanged. Without this line such a pair would not notice a <= turned into <.
        EXPECT_EQ(r.LIMIT, p.LIMIT);
    }
}

// Covers designs that the engine gives up on. The sizing call returns to the test and carries its
// fault in the result, so one process can go through the whole table and no death test is needed.
// A wrong status in one row does not keep the later rows from running.
TEST(PinnedResults, RunEndingDesignsEndWithTheirStatus) {
    for (const RunEndingDesign& e : kRunEnding) {
        SCOPED_TRACE(e.what);
        // Only failure.fault is read; the sizes that come back with it are not compared. The
        // message is printed for each mismatch, a different diagnostic as well as none, so look at
        // the two statuses in the output before relying on its wording.
        EXPECT_EQ(exit_status_of(sizing(e.run, e.INLET, e.design).failure.fault), e.status) << "the sizing returned without a diagnostic";
    }
}

}  // namespace
}  // namespace culvert
