// The routines whose behaviour no caller defines answer "not provided"
// (9999, or NaN for the two double routines) and write nothing: every buffer
// handed to them keeps its bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "tqmathematicsnative/tqnativesurface.h"

namespace {

// Buffers for one call, each filled with a pattern no routine would write.
class Buffers {
public:
    // Every buffer has this size whatever its pointee type, so one taken as double has room for 64
    // values.
    static constexpr std::size_t kBytes = 512;
    static constexpr unsigned char kPattern = 0xA5;

    // Each call adds a separate block and hands it out as a T pointer. Pointers given out earlier
    // stay valid when blocks_ grows, because moving an inner vector keeps its heap storage.
    template <class T>
    T* next() {
        blocks_.emplace_back(kBytes, kPattern);
        return reinterpret_cast<T*>(blocks_.back().data());
    }
    std::size_t count() const { return blocks_.size(); }
    // Compares every byte of every block, so a change to part of a value counts as a write. With
    // no blocks it is true.
    bool untouched() const {
        for (const auto& b : blocks_)
            for (unsigned char c : b)
                if (c != kPattern) return false;
        return true;
    }

private:
    std::vector<std::vector<unsigned char>> blocks_;
};

// The result of one call in a form common to all signatures: isDouble selects which "not provided"
// value is expected, and arguments is the parameter count.
struct Answer {
    bool isDouble;
    double value;
    std::size_t arguments;
};

// Return and parameter types are deduced from the routine's pointer, and the pack expansion calls
// next() once per parameter. The order of those calls is unspecified but harmless, since all
// blocks start alike.
template <class R, class... A>
Answer callWithBuffers(R (*routine)(A...), Buffers& buffers) {
    // A parameter passed by value would have no buffer to inspect. An empty parameter list passes
    // here, so the test checks the count itself.
    static_assert((std::is_pointer_v<A> && ...), "every argument is a pointer");
    const R r = routine(buffers.next<std::remove_pointer_t<A>>()...);
    return {std::is_same_v<R, double>, static_cast<double>(r), sizeof...(A)};
}

// The std::function hides the differing signatures, which lets all routines share one array.
struct Row {
    const char* name;
    std::function<Answer(Buffers&)> call;
};

template <class R, class... A>
Row row(const char* name, R (*routine)(A...)) {
    return {name, [routine](Buffers& b) { return callWithBuffers(routine, b); }};
}

// Takes the label from the same token as the address, so a failure trace names the routine that
// was called.
#define TQ_NOT_PROVIDED_ROW(routine) row(#routine, &routine)

}  // namespace

TEST(NotProvided, EveryRoutineAnswersNotProvidedAndWritesNothing) {
    const Row rows[] = {
        TQ_NOT_PROVIDED_ROW(TQ_ISO_TR2), TQ_NOT_PROVIDED_ROW(TQ_ISO_TR4),
        TQ_NOT_PROVIDED_ROW(TQ_J_TRS4S), TQ_NOT_PROVIDED_ROW(TQ_JJ_SLJ),
        TQ_NOT_PROVIDED_ROW(TQ_J_STRP),  TQ_NOT_PROVIDED_ROW(TQ_J_SECR),
        TQ_NOT_PROVIDED_ROW(TQ_JJ_CR29), TQ_NOT_PROVIDED_ROW(TQ_JJ_CR5R),
        TQ_NOT_PROVIDED_ROW(TQ_JJ_CR5P), TQ_NOT_PROVIDED_ROW(TQ_JZ_NTR),
        TQ_NOT_PROVIDED_ROW(TQ_J_DLOO),  TQ_NOT_PROVIDED_ROW(TQ_JJ_SLI),
        TQ_NOT_PROVIDED_ROW(TQ_J_LMPT),  TQ_NOT_PROVIDED_ROW(TQ_JJ_SECA),
        TQ_NOT_PROVIDED_ROW(TQ_NN_XYW),  TQ_NOT_PROVIDED_ROW(TQ_NJ_LC),
        TQ_NOT_PROVIDED_ROW(TQ_NJ_OSJ),  TQ_NOT_PROVIDED_ROW(TQ_NJ_MC),
        TQ_NOT_PROVIDED_ROW(TQ_NJ_MC1),  TQ_NOT_PROVIDED_ROW(TQ_NJ_PRF2),
        TQ_NOT_PROVIDED_ROW(TQ_J_TS6),   TQ_NOT_PROVIDED_ROW(TQ_ZJ_TR),
        TQ_NOT_PROVIDED_ROW(TQ_ZH_TR),   TQ_NOT_PROVIDED_ROW(TQ_IX_TRD2),
        TQ_NOT_PROVIDED_ROW(TQ_J_GRTR),  TQ_NOT_PROVIDED_ROW(TQ_J_TRGR),
        TQ_NOT_PROVIDED_ROW(TQ_J_G1OUT), TQ_NOT_PROVIDED_ROW(TQ_J_TRP),
        TQ_NOT_PROVIDED_ROW(TQ_J_TRP2),  TQ_NOT_PROVIDED_ROW(TQ_JZ_TRIG),
        TQ_NOT_PROVIDED_ROW(TQ_JV_PRFM), TQ_NOT_PROVIDED_ROW(TQ_JV_SS),
        TQ_NOT_PROVIDED_ROW(TQ_JJ_CRT3), TQ_NOT_PROVIDED_ROW(TQ_JJ_FLP2),
        TQ_NOT_PROVIDED_ROW(TQ_JN_MTR2), TQ_NOT_PROVIDED_ROW(TQ_IN_MTR2),
        TQ_NOT_PROVIDED_ROW(TQ_IN_MTR1), TQ_NOT_PROVIDED_ROW(TQ_JN_MTR3),
        TQ_NOT_PROVIDED_ROW(TQ_IN_MTR3), TQ_NOT_PROVIDED_ROW(TQ_JN_MTR5),
        TQ_NOT_PROVIDED_ROW(TQ_JN_MTR7), TQ_NOT_PROVIDED_ROW(TQ_JV_PRZM),
        TQ_NOT_PROVIDED_ROW(TQ_IX_D3TR), TQ_NOT_PROVIDED_ROW(TQ_J_RTR1),
        TQ_NOT_PROVIDED_ROW(TQ_J_RTR6),  TQ_NOT_PROVIDED_ROW(TQ_J_RTR7),
        TQ_NOT_PROVIDED_ROW(TQ_IX_D2LI), TQ_NOT_PROVIDED_ROW(TQ_J_ADTR),
        TQ_NOT_PROVIDED_ROW(TQ_J_ADTR2), TQ_NOT_PROVIDED_ROW(TQ_J_MOVTR),
        TQ_NOT_PROVIDED_ROW(TQ_J_DEPTR), TQ_NOT_PROVIDED_ROW(TQ_J_ADDTR),
        TQ_NOT_PROVIDED_ROW(TQ_J_DETR1), TQ_NOT_PROVIDED_ROW(TQ_JI_FLPG),
        TQ_NOT_PROVIDED_ROW(TQ_JJ_GEN0), TQ_NOT_PROVIDED_ROW(TQ_ISO_X3),
        TQ_NOT_PROVIDED_ROW(TQ_JJ_BR10), TQ_NOT_PROVIDED_ROW(TQ_JJ_BR30),
        TQ_NOT_PROVIDED_ROW(TQ_JJ_BR01), TQ_NOT_PROVIDED_ROW(TQ_JJ_BR03),
        TQ_NOT_PROVIDED_ROW(TQ_IX_D2TR), TQ_NOT_PROVIDED_ROW(TQ_JZ_CLO3),
        TQ_NOT_PROVIDED_ROW(TQ_JZ_CL3S), TQ_NOT_PROVIDED_ROW(TQ_JZ_CLO3D),
        TQ_NOT_PROVIDED_ROW(TQ_JZ_CLO4), TQ_NOT_PROVIDED_ROW(TQ_J_CLPA1),
        TQ_NOT_PROVIDED_ROW(TQ_JV_PRFC),
    };
    // Must change together with the table, so a row dropped by accident shows up.
    EXPECT_EQ(std::size(rows), 67u);
    int doubles = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh buffers for each row tie a changed byte to the routine named in the trace.
        Buffers buffers;
        const Answer a = row.call(buffers);
        EXPECT_EQ(buffers.count(), a.arguments);
        // Without arguments there would be no buffers, and untouched() would hold trivially.
        EXPECT_GT(a.arguments, 0u);
        if (a.isDouble) {
            ++doubles;
            // NaN compares unequal even to itself, so equality can't be used here.
            EXPECT_TRUE(std::isnan(a.value));
        } else {
            EXPECT_EQ(a.value, 9999.0);
        }
        EXPECT_TRUE(buffers.untouched());
    }
    // A routine whose return type changes to or from double shifts this count, even if its answer
    // suits the new type.
    EXPECT_EQ(doubles, 2);
}
