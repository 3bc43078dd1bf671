// The routines whose parameter lists the pass-through class fixes but whose
// behaviour no caller in the system defines. Each answers "not provided"
// (TQ_NATIVE_NOT_PROVIDED; NaN for the two that return a double) and writes
// nothing.
#include <limits>

#include "tqmathematicsnative/tqnativesurface.h"

// The parameters carry no names because the body reads none of them: null, unset or badly sized
// arguments all give the same answer. Output buffers and counts keep whatever they held before the
// call, so a caller has to look at the return code before it reads them. A definition without
// extern "C" takes its linkage from an earlier declaration only when the parameter types match
// exactly; changing one type here would define a separate overload and leave the declared function
// without a body.
int TQ_ISO_TR2(double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_ISO_TR4(double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*, double*, double*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_J_TRS4S(double*, int*, double*, int*, double*, int*, double*, double*, int*, int*, int*,
               int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, int*, int*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JJ_SLJ(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
// The char* is not scanned either, so it needs no terminator or minimum length while the routine
// answers this way.
int TQ_J_STRP(double*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*, int*, int*,
              int*, int*, int*, int*, int*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_J_SECR(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
              int*, int*, int*, int*, int*, double*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JJ_CR29(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JJ_CR5R(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               double*, int*, int*, int*, int*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
// Same list as TQ_JJ_CR5R up to the sixth int* after the second double*, then two more int* at the
// end: 22 arguments against 20. A call written for one does not fit the other, although the shared
// part lines up position by position.
int TQ_JJ_CR5P(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               double*, int*, int*, int*, int*, int*, int*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JZ_NTR(double*, int*, int*, int*, int*, int*, int*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_J_DLOO(int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JJ_SLI(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
              double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_J_LMPT(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JJ_SECA(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*,
               int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*, int*,
               int*, int*, int*, int*, int*, int*, int*, int*, double*, int*, int*, int*, int*,
               int*, int*, int*, int*, int*, int*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_NN_XYW(double*, int*, double*, double*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_NJ_LC(double*, int*, double*, int*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_NJ_OSJ(double*, int*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_NJ_MC(double*, int*, double*, double*, int*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_NJ_MC1(double*, int*, double*, double*, double*, double*, double*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_NJ_PRF2(double*, int*, int*, int*, int*, int*, int*, int*, int*, double*, int*, double*,
               int*, int*, double*, double*, char*, int*, int*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_J_TS6(double*, int*, int*, int*, int*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
// The double result leaves no room for a status code, so NaN stands in for one. NaN compares
// unequal to everything, itself included: a test with == cannot find it and std::isnan is needed.
// Unchecked, it spreads through later sums and products, and a comparison such as value < limit is
// simply false.
double TQ_ZJ_TR(int*, int*, double*, int*, int*, int*, int*, double*, double*) {
    return std::numeric_limits<double>::quiet_NaN();
}
// Nine arguments, as in TQ_ZJ_TR, but in another order: the first double* is second here and third
// there, and an int* comes last here where the other ends in two double*. The two cannot share one
// argument list.
double TQ_ZH_TR(int*, double*, int*, int*, int*, int*, double*, double*, int*) {
    return std::numeric_limits<double>::quiet_NaN();
}
int TQ_IX_TRD2(int*, int*, int*, int*, int*, double*, int*, int*, int*, int*, double*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_J_GRTR(double*, int*, int*, int*, int*, int*, int*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, int*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
// The parameter types are the same as those of TQ_J_GRTR, one by one, so the compiler accepts a
// call to the wrong one of the two. While both give the same answer, such a mix-up does not show
// at run time either; check the name at each call before giving either one a body.
int TQ_J_TRGR(double*, int*, int*, int*, int*, int*, int*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, int*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_J_G1OUT(double*, double*, double*, double*, double*, double*, int*, int*, int*, int*,
               double*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_J_TRP(double*, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*, int*, int*,
             int*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
// One int* fewer than TQ_J_TRP ahead of the char*: the text argument is sixth here and seventh
// there, and each later argument moves up one place, giving 15 in all against 16.
int TQ_J_TRP2(double*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*, int*, int*,
              int*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JZ_TRIG(double*, int*, int*, int*, int*, int*, int*, double*, int*, int*, int*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JV_PRFM(int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, double*, int*, int*, char*, int*, int*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JV_SS(double*, int*, int*, int*, int*, int*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JJ_CRT3(double*, int*, int*, int*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JJ_FLP2(double*, double*, double*, double*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JN_MTR2(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, int*, int*, int*, int*, int*, double*, double*, double*, double*,
               double*, double*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_IN_MTR2(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, double*, double*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, double*, double*, double*, double*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_IN_MTR1(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, double*, double*, double*, double*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JN_MTR3(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, int*, double*, double*, double*, double*, double*, double*,
               double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
// The list matches TQ_IN_MTR1 type for type, so only the name tells the two apart; a swapped call
// compiles.
int TQ_IN_MTR3(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, double*, double*, double*, double*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JN_MTR5(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, double*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JN_MTR7(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*, int*,
               int*, int*, int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*,
               int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JV_PRZM(int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, double*,
               int*, int*, int*, double*, int*, int*, double*, int*, int*, double*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_IX_D3TR(double*, int*, int*, double*, int*, int*, int*, int*, int*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_J_RTR1(double*, int*, int*, int*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_J_RTR6(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
// The list of TQ_J_RTR6 with one int* added after the closing double*. The first eleven positions
// agree, so the extra argument is the only difference a caller has to allow for.
int TQ_J_RTR7(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_IX_D2LI(int*, int*, int*, int*, int*, int*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_J_ADTR(double*, int*, int*, int*, int*, int*, int*, char*, double*, int*, int*, int*, int*,
              double*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_J_ADTR2(double*, int*, int*, int*, int*, int*, int*, double*, int*, int*, int*, int*, int*,
               int*, int*, int*, double*, double*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_J_MOVTR(double*, int*, int*, int*, int*, int*, int*, int*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_J_DEPTR(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_J_ADDTR(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, char*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_J_DETR1(int*, int*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JI_FLPG(int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JJ_GEN0(double*, int*, int*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_ISO_X3(double*, int*, double*, int*, int*, double*, double*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JJ_BR10(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, double*, int*, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*,
               int*, int*, int*, int*, int*, double*, int*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JJ_BR30(double*, int*, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*,
               int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, int*, double*, int*, int*, int*, int*, int*, double*, int*, int*,
               int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*, int*,
               int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
// Differs from TQ_JJ_BR10 in one place: eight int* stand between the char* and the next double*,
// where that routine has nine. Since the missing argument is in the middle, the last double* and
// the three int* after it sit one position earlier than there.
int TQ_JJ_BR01(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, double*, int*, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*,
               int*, int*, int*, int*, double*, int*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
// Two int* more than TQ_JJ_BR30: fifteen instead of fourteen between the second and third double*,
// and three instead of two at the very end. The first extra one shifts all that follows it, so the
// lists agree only up to the fourteenth int* after the second double*.
int TQ_JJ_BR03(double*, int*, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*,
               int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, int*, int*, double*, int*, int*, int*, int*, int*, double*, int*,
               int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*,
               int*, int*, int*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
// Begins like TQ_IX_D3TR but has seven int* before the closing double* instead of five, which puts
// that last argument twelfth rather than tenth.
int TQ_IX_D2TR(double*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JZ_CLO3(double*, double*, double*, double*, double*, double*, double*, double*, int*, int*,
               double*, double*, double*, double*, double*, double*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JZ_CL3S(double*, double*, double*, double*, double*, double*, double*, double*, double*,
               int*, double*, double*, int*, int*, double*, double*, double*, double*, double*,
               double*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
// Takes the same types in the same order as TQ_JZ_CL3S. Mixing up the two names is therefore not a
// compile error, and a change to one list has to be weighed against the other.
int TQ_JZ_CLO3D(double*, double*, double*, double*, double*, double*, double*, double*, double*,
                int*, double*, double*, int*, int*, double*, double*, double*, double*, double*,
                double*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_JZ_CLO4(double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*, int*, int*, double*, double*, double*,
               double*, double*, double*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
int TQ_J_CLPA1(double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
// A body that starts to use its arguments takes on duties this one does not have: each pointer
// must be tested before it is read, and counts and capacities checked before anything is written.
// TQ_J_TRS4T shows the pattern, with its work inside tqn::guardRoutine, TQ_NATIVE_BAD_INPUT for
// null pointers and negative counts, and the results stored only after the computation has
// succeeded.
int TQ_JV_PRFC(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*,
               int*, int*, double*, int*, double*, char*, int*, int*, double*, double*) {
    return TQ_NATIVE_NOT_PROVIDED;
}
