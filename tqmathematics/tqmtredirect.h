/*
 * Gives calling modules one class of static functions that stand in front of numeric routines,
 * with the catching of exceptions done behind the calls instead of at each call site. The class
 * has no data members, so no instance is needed and whatever one call hands to the next travels
 * through the caller's own variables and buffers. All arguments are non-const pointers, scalars
 * included, so each count, tolerance or mode must sit in a writable variable whose address is
 * passed. The type system checks the number of arguments and int against double against char, but
 * not their meaning. How a failure shows depends on the member, so a caller must know its group
 * before testing the result.
 */
#pragma once
// TqMtRedirect: guarded access to routines of the numeric library for
// modules that do not link it. Each member takes its routine's arguments
// (all pointers, in the routine's order) and returns the routine's result.
// A routine that throws is reported as the unexpected error, and the member
// then returns its failure value: -10 for the int members whose routines
// answer 0 for success (so a failure never reads as success), 0.0 for the
// double members, -10 for J_OKR3U and -1 for the clothoid members
// JZ_CLO3, JZ_CLO3S, JZ_CLO3D, JZ_CLO4 and J_CLPA1. MM_KA4, J_AFFTR and
// JV_PRFC are not guarded: an exception reaches the caller.
// JZ_CLO3S calls TQ_JZ_CL3S; every other member the routine of its own name.

class TqMtRedirect {
public:
    // The constructor and destructor have nothing to set up or release, because the class has no
    // fields; the static members can be called without creating an object.
    TqMtRedirect() {}
    ~TqMtRedirect() {}
    // Assignment copies nothing, as there is no state to copy, and self-assignment is therefore
    // harmless.
    TqMtRedirect& operator=(const TqMtRedirect&) { return *this; }
    // Declaring this move assignment makes the implicit copy constructor deleted and leaves no
    // move constructor, so an existing object can be assigned to but a new one cannot be built
    // from another.
    TqMtRedirect& operator=(TqMtRedirect&&) { return *this; }

    // The failure value of the int members whose routines answer 0 for success.
    static constexpr int kExceptionCode = -10;

    // The failure value is negative, so test this result with "!= 0" or against kExceptionCode:
    // -10 passes a test such as "result > 0" unnoticed. The contract does not promise that output
    // buffers keep their old contents after a failure, so check the result before reading them.
    static int ISO_TR2(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6,
                       double* a7, double* a8, double* a9, double* a10, int* a11, double* a12,
                       int* a13, int* a14, int* a15, int* a16, int* a17, int* a18, int* a19,
                       int* a20);
    // All eighteen arguments are double pointers, so no exchange of two of them is caught at
    // compile time; the order has to be checked by hand against the routine.
    static int ISO_TR4(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6,
                       double* a7, double* a8, double* a9, double* a10, double* a11, double* a12,
                       double* a13, double* a14, double* a15, double* a16, double* a17,
                       double* a18);
    // Doubles and ints alternate from a1 to a6, then a7 and a8 are both doubles and a9 to a32 are
    // all ints. A slip among the first six usually fails to compile, while one within the last
    // twenty-four compiles silently.
    static int J_TRS4S(double* a1, int* a2, double* a3, int* a4, double* a5, int* a6, double* a7,
                       double* a8, int* a9, int* a10, int* a11, int* a12, int* a13, int* a14,
                       int* a15, int* a16, int* a17, int* a18, int* a19, int* a20, int* a21,
                       int* a22, int* a23, int* a24, int* a25, int* a26, int* a27, int* a28,
                       int* a29, int* a30, int* a31, int* a32);
    // Shares its exact parameter types with JJ_CRLI and J_RTR6 (a double, nine ints, a double), so
    // calling one in place of another compiles without a warning from the types.
    static int JJ_SLJ(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                      int* a9, int* a10, double* a11);
    // JJ_CRT3 and J_RTR1 take the same types, one double pointer and five int pointers; only the
    // name selects the routine.
    static int JJ_CRI(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6);
    // The text argument a8 is a plain char pointer with no const, so a string literal does not
    // convert to it in standard C++; pass a writable array. Its position differs in J_STRP, where
    // the text is a6.
    static int J_STRL(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, char* a8,
                      double* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15);
    static int J_STRP(double* a1, int* a2, int* a3, int* a4, int* a5, char* a6, int* a7, int* a8,
                      int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, int* a16,
                      int* a17, int* a18, double* a19);
    static int J_SECR(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                      int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, int* a16,
                      int* a17, int* a18, int* a19, double* a20, int* a21);
    static int JJ_CR29(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, double* a13);
    static int JJ_CR1S(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15,
                       double* a16, int* a17, int* a18);
    // The first twenty parameter types are the same as those of JJ_CR5P, which adds two more int
    // pointers at the end. Moving a call from one to the other therefore needs a21 and a22
    // supplied or dropped.
    static int JJ_CR5R(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, double* a14, int* a15,
                       int* a16, int* a17, int* a18, int* a19, int* a20);
    static int JJ_CR5P(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, double* a14, int* a15,
                       int* a16, int* a17, int* a18, int* a19, int* a20, int* a21, int* a22);
    // The value -10 is returned here on an exception as well, but this member is not in the group
    // that answers 0 for success, so do not assume that a nonzero result means failure; compare
    // with -10 itself.
    static int J_OKR3U(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6,
                       double* a7, double* a8, double* a9);
    static int JZ_NTR(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, double* a8,
                      double* a9);
    // Matches JM_LJNP in type from a1 to a10 and parts from it at a11, which is an int here and a
    // double there. A call copied from one to the other stops compiling at that argument rather
    // than misreading it.
    static int JM_LINP(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, double* a7,
                       double* a8, double* a9, double* a10, int* a11, double* a12, int* a13,
                       int* a14, double* a15);
    static int JM_LJNP(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, double* a7,
                       double* a8, double* a9, double* a10, double* a11, int* a12, int* a13);
    static int JJ_CRLI(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, double* a11);
    static int J_DLOO(int* a1, int* a2);
    static int JJ_SLI(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                      int* a9, int* a10, int* a11, int* a12, int* a13, double* a14);
    static int J_LIMMI(int* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7);
    static int J_LMPT(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                      int* a9, int* a10, int* a11, int* a12, int* a13);
    // The forty-seven arguments are easiest to check by the double pointers, which stand at a1,
    // a13, a25, a35, a46 and a47. Between them lie runs of 11, 11, 9 and 10 int pointers, and
    // inside a run an exchange of two arguments is not caught by the compiler.
    static int JJ_SECA(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, double* a13, int* a14, int* a15,
                       int* a16, int* a17, int* a18, int* a19, int* a20, int* a21, int* a22,
                       int* a23, int* a24, double* a25, int* a26, int* a27, int* a28, int* a29,
                       int* a30, int* a31, int* a32, int* a33, int* a34, double* a35, int* a36,
                       int* a37, int* a38, int* a39, int* a40, int* a41, int* a42, int* a43,
                       int* a44, int* a45, double* a46, double* a47);
    static int NN_XYW(double* a1, int* a2, double* a3, double* a4, double* a5, double* a6);
    static int NJ_LC(double* a1, int* a2, double* a3, int* a4, double* a5, double* a6);
    static int NJ_OSJ(double* a1, int* a2, double* a3, double* a4);
    // Differs from NJ_MC1 at a5, an int pointer here and a double pointer there, and ends two
    // arguments earlier, at a7 instead of a9.
    static int NJ_MC(double* a1, int* a2, double* a3, double* a4, int* a5, double* a6, double* a7);
    static int NJ_MC1(double* a1, int* a2, double* a3, double* a4, double* a5, double* a6,
                      double* a7, double* a8, double* a9);
    static int NJ_PRF2(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, double* a10, int* a11, double* a12, int* a13, int* a14, double* a15,
                       double* a16, char* a17, int* a18, int* a19, double* a20);
    static int J_TS2(int* a1, int* a2, int* a3);
    static int J_TS6(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7);
    // The failure value 0.0 is an ordinary number, so if the routine can also answer zero the
    // result alone does not tell the two apart. Comparing with kExceptionCode never detects a
    // failure in the members that return double.
    static double ZJ_TR(int* a1, int* a2, double* a3, int* a4, int* a5, int* a6, int* a7,
                        double* a8, double* a9);
    // Not interchangeable with ZJ_TR although both take nine pointers and return double: here the
    // first double is a2 and the last argument is an int, there the first double is a3 and the
    // last is a double.
    static double ZH_TR(int* a1, double* a2, int* a3, int* a4, int* a5, int* a6, double* a7,
                        double* a8, int* a9);
    static int IV_STR(int* a1, int* a2, int* a3, int* a4, double* a5, int* a6, int* a7, int* a8,
                      int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, double* a15,
                      char* a16, double* a17, int* a18, int* a19, int* a20, int* a21, int* a22);
    static int MM_KKKA(int* a1, int* a2, double* a3, int* a4, int* a5, int* a6, double* a7,
                       double* a8, double* a9);
    static int IX_TRD2(int* a1, int* a2, int* a3, int* a4, int* a5, double* a6, int* a7, int* a8,
                       int* a9, int* a10, double* a11, int* a12);
    // J_TRGR has the identical parameter list, so exchanging the two names compiles and runs the
    // other routine on the same buffers. Check the name as carefully as the arguments when editing
    // a call.
    static int J_GRTR(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, double* a8,
                      double* a9, double* a10, double* a11, double* a12, double* a13, double* a14,
                      double* a15, double* a16, int* a17, int* a18, int* a19);
    static int J_TRGR(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, double* a8,
                      double* a9, double* a10, double* a11, double* a12, double* a13, double* a14,
                      double* a15, double* a16, int* a17, int* a18, int* a19);
    static int J_G1OUT(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6,
                       int* a7, int* a8, int* a9, int* a10, double* a11, double* a12, double* a13);
    static int JZ_TRI(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, char* a8,
                      double* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15,
                      int* a16, double* a17, double* a18, double* a19, int* a20, int* a21, int* a22,
                      int* a23, int* a24);
    // J_TRP2 has one int fewer before the text, so its char pointer is a6 instead of a7 and
    // everything after it moves down by one; the closing double is a15 there and a16 here.
    static int J_TRP(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, char* a7, int* a8,
                     int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15,
                     double* a16);
    static int J_TRP2(double* a1, int* a2, int* a3, int* a4, int* a5, char* a6, int* a7, int* a8,
                      int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, double* a15);
    static int JZ_TRIG(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, double* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13);
    static int JV_PRFM(int* a1, int* a2, int* a3, double* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, double* a15,
                       int* a16, int* a17, char* a18, int* a19, int* a20, double* a21);
    static int JV_SS(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, double* a7,
                     double* a8);
    static int JJ_CRT3(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6);
    static int JJ_FLP2(double* a1, double* a2, double* a3, double* a4, int* a5, int* a6, int* a7,
                       int* a8, int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15,
                       int* a16, int* a17, int* a18, int* a19, int* a20, int* a21, int* a22,
                       int* a23, int* a24, int* a25, int* a26, int* a27, int* a28);
    // The doubles that close the list start at a35 here, at a31 in JN_MTR3 and at a30 in IN_MTR2,
    // after int runs of different length. Arguments cannot be carried across the family by
    // position beyond a17, the last place where all of these agree in type.
    static int JN_MTR2(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15,
                       int* a16, double* a17, int* a18, int* a19, int* a20, int* a21, int* a22,
                       int* a23, int* a24, int* a25, int* a26, int* a27, int* a28, int* a29,
                       int* a30, int* a31, int* a32, int* a33, int* a34, double* a35, double* a36,
                       double* a37, double* a38, double* a39, double* a40, double* a41,
                       double* a42);
    // Has one double more than IN_MTR1 and IN_MTR3: a18 is a double pointer here and an int
    // pointer in those, and each later argument stands one place further on, for example the first
    // closing double at a30 instead of a29.
    static int IN_MTR2(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15,
                       int* a16, double* a17, double* a18, int* a19, int* a20, int* a21, int* a22,
                       int* a23, int* a24, int* a25, int* a26, int* a27, int* a28, int* a29,
                       double* a30, double* a31, double* a32, double* a33, double* a34,
                       double* a35);
    // IN_MTR3 takes exactly the same thirty-four types, so the compiler accepts either name for
    // the same call.
    static int IN_MTR1(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15,
                       int* a16, double* a17, int* a18, int* a19, int* a20, int* a21, int* a22,
                       int* a23, int* a24, int* a25, int* a26, int* a27, int* a28, double* a29,
                       double* a30, double* a31, double* a32, double* a33, double* a34);
    static int JN_MTR3(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15,
                       int* a16, double* a17, int* a18, int* a19, int* a20, int* a21, int* a22,
                       int* a23, int* a24, int* a25, int* a26, int* a27, int* a28, int* a29,
                       int* a30, double* a31, double* a32, double* a33, double* a34, double* a35,
                       double* a36, double* a37);
    static int IN_MTR3(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15,
                       int* a16, double* a17, int* a18, int* a19, int* a20, int* a21, int* a22,
                       int* a23, int* a24, int* a25, int* a26, int* a27, int* a28, double* a29,
                       double* a30, double* a31, double* a32, double* a33, double* a34);
    // Only the first seventeen types are shared with JN_MTR2 and JN_MTR3; after six ints the list
    // closes with a double and an int, so their longer tail of doubles has no counterpart here.
    static int JN_MTR5(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15,
                       int* a16, double* a17, int* a18, int* a19, int* a20, int* a21, int* a22,
                       int* a23, double* a24, int* a25);
    static int JN_MTR7(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, double* a12, int* a13, int* a14, int* a15,
                       int* a16, int* a17, int* a18, double* a19, int* a20, int* a21, int* a22,
                       int* a23, int* a24, int* a25, int* a26, int* a27);
    static int J_CRTR4(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, double* a10, int* a11, int* a12, int* a13, int* a14, int* a15,
                       int* a16, int* a17, int* a18, int* a19, int* a20, double* a21);
    static int JV_PRZM(int* a1, int* a2, int* a3, double* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, double* a13, int* a14, int* a15,
                       int* a16, double* a17, int* a18, int* a19, double* a20, int* a21, int* a22,
                       double* a23, int* a24, int* a25);
    static int IX_D3TR(double* a1, int* a2, int* a3, double* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, double* a10);
    static int J_RTR1(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6);
    // J_RTR7 takes these eleven types and one more int pointer after them, so the shared arguments
    // keep their positions when a call moves between the two.
    static int J_RTR6(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                      int* a9, int* a10, double* a11);
    static int J_RTR7(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                      int* a9, int* a10, double* a11, int* a12);
    static int IX_D2LI(int* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8);
    static int JI_NDX(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, char* a7, int* a8,
                      int* a9, int* a10, double* a11);
    // ISO_2SU has the same twelve parameter types, and nothing but the name tells the compiler
    // which routine is meant.
    static int ISO_2SD(double* a1, int* a2, int* a3, int* a4, int* a5, double* a6, double* a7,
                       int* a8, int* a9, int* a10, double* a11, int* a12);
    static int ISO_2SU(double* a1, int* a2, int* a3, int* a4, int* a5, double* a6, double* a7,
                       int* a8, int* a9, int* a10, double* a11, int* a12);
    // The text a8 and the double a9 belong to this form only: J_ADTR2 has the same first seven
    // types, but a8 is a double there and a9 an int, so a call cannot be switched by changing the
    // name.
    static int J_ADTR(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, char* a8,
                      double* a9, int* a10, int* a11, int* a12, int* a13, double* a14, double* a15,
                      double* a16);
    static int J_ADTR2(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, double* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15,
                       int* a16, double* a17, double* a18, double* a19, double* a20);
    static int J_MOVTR(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       double* a9, double* a10);
    static int J_DEPTR(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15);
    static int J_ADDTR(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, char* a12);
    static int J_DETR1(int* a1, int* a2, int* a3, int* a4);
    // The thirteen types are the same as the first thirteen of ISO_TR2, which goes on with seven
    // more int pointers.
    static int ISO_TRZ(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6,
                       double* a7, double* a8, double* a9, double* a10, int* a11, double* a12,
                       int* a13);
    static int JI_FLPG(int* a1, int* a2, int* a3, double* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13);
    static int JJ_GEN0(double* a1, int* a2, int* a3, double* a4);
    static int ISO_X3(double* a1, int* a2, double* a3, int* a4, int* a5, double* a6, double* a7,
                      int* a8, int* a9);
    // JJ_BR01 has one int fewer in the run after the text a22, so the third double is a31 there
    // and a32 here. Up to a30 the two lists agree in type, and the compiler reports the difference
    // first at a31.
    static int JJ_BR10(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, double* a15,
                       int* a16, int* a17, int* a18, int* a19, int* a20, int* a21, char* a22,
                       int* a23, int* a24, int* a25, int* a26, int* a27, int* a28, int* a29,
                       int* a30, int* a31, double* a32, int* a33, int* a34, int* a35);
    // JJ_BR03 is two arguments longer: one more int before the double that is a31 here and a32
    // there, and one more int at the very end. The later doubles shift with the first addition,
    // from a37 to a38 and from a51 to a52.
    static int JJ_BR30(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, char* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15,
                       double* a16, int* a17, int* a18, int* a19, int* a20, int* a21, int* a22,
                       int* a23, int* a24, int* a25, int* a26, int* a27, int* a28, int* a29,
                       int* a30, double* a31, int* a32, int* a33, int* a34, int* a35, int* a36,
                       double* a37, int* a38, int* a39, int* a40, int* a41, int* a42, int* a43,
                       int* a44, int* a45, int* a46, int* a47, int* a48, int* a49, int* a50,
                       double* a51, int* a52, int* a53);
    static int JJ_BR01(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, double* a15,
                       int* a16, int* a17, int* a18, int* a19, int* a20, int* a21, char* a22,
                       int* a23, int* a24, int* a25, int* a26, int* a27, int* a28, int* a29,
                       int* a30, double* a31, int* a32, int* a33, int* a34);
    static int JJ_BR03(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, char* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15,
                       double* a16, int* a17, int* a18, int* a19, int* a20, int* a21, int* a22,
                       int* a23, int* a24, int* a25, int* a26, int* a27, int* a28, int* a29,
                       int* a30, int* a31, double* a32, int* a33, int* a34, int* a35, int* a36,
                       int* a37, double* a38, int* a39, int* a40, int* a41, int* a42, int* a43,
                       int* a44, int* a45, int* a46, int* a47, int* a48, int* a49, int* a50,
                       int* a51, double* a52, int* a53, int* a54, int* a55);
    // Takes two more ints than IX_D3TR before the closing double, which is a12 here and a10 there.
    static int IX_D2TR(double* a1, int* a2, int* a3, double* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, double* a12);
    static int II_DENT(double* a1, int* a2, int* a3, int* a4, int* a5, double* a6, char* a7,
                       int* a8);
    static int J_CLNT(double* a1, int* a2, int* a3, int* a4, char* a5);
    static double FM_GRD(int* a1, int* a2, double* a3);
    static int JM_GRMS(double* a1, int* a2, int* a3, double* a4);
    // FM_GRRD and FM_RDGR have the same signature, one double pointer in and a double out, so a
    // mix-up shows only in the numbers. Even this single input is passed by address: a constant or
    // an expression must first be stored in a variable.
    static double FM_GRRD(double* a1);
    static double FM_RDGR(double* a1);
    // On an exception the result is -1, not kExceptionCode, for this member and the other four
    // guarded ones down to J_CLPA1. A shared check for -10 would let their failures through.
    static int JZ_CLO3(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6,
                       double* a7, double* a8, int* a9, int* a10, double* a11, double* a12,
                       double* a13, double* a14, double* a15, double* a16, double* a17,
                       double* a18);
    // The parameter types are the same as those of JZ_CLO3D, so the last letter of the name alone
    // decides which routine receives the buffers.
    static int JZ_CLO3S(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6,
                        double* a7, double* a8, double* a9, int* a10, double* a11, double* a12,
                        int* a13, int* a14, double* a15, double* a16, double* a17, double* a18,
                        double* a19, double* a20, double* a21, double* a22);
    static int JZ_CLO3D(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6,
                        double* a7, double* a8, double* a9, int* a10, double* a11, double* a12,
                        int* a13, int* a14, double* a15, double* a16, double* a17, double* a18,
                        double* a19, double* a20, double* a21, double* a22);
    static int JZ_CLO4(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6,
                       double* a7, double* a8, double* a9, double* a10, double* a11, double* a12,
                       double* a13, double* a14, int* a15, int* a16, double* a17, double* a18,
                       double* a19, double* a20, double* a21, double* a22, double* a23,
                       double* a24);
    // J_AFFTR also takes sixteen double pointers and returns int, but the two fail differently:
    // here an exception becomes -1, there it leaves the call. Replacing one name by the other
    // changes the error handling as well as the computation.
    static int J_CLPA1(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6,
                       double* a7, double* a8, double* a9, double* a10, double* a11, double* a12,
                       double* a13, double* a14, double* a15, double* a16);
    // A caller that must not let exceptions escape needs its own try block around this call and
    // the two below it; testing the result is not enough, since no failure value stands for an
    // exception here.
    static int MM_KA4(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6);
    static int J_AFFTR(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6,
                       double* a7, double* a8, double* a9, double* a10, double* a11, double* a12,
                       double* a13, double* a14, double* a15, double* a16);
    // Unlike JV_PRFM, which is guarded, and whose list begins with three ints, this one begins
    // with a double and has its text at a19 instead of a18. A call moved from there needs both its
    // arguments and its exception handling reworked.
    static int JV_PRFC(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, double* a13, int* a14, int* a15,
                       double* a16, int* a17, double* a18, char* a19, int* a20, int* a21,
                       double* a22, double* a23);
};
