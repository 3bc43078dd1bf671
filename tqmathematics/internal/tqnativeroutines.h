/*
 * Gives callers one mutable table of function pointers, so a call reads its target from the table
 * at run time instead of being bound to the library symbol. A caller takes the reference from
 * tqNativeRoutines() and calls through the member named after the routine. An entry written
 * through that reference is seen by later calls that read the same member, until the old pointer
 * is put back. The struct fixes each pointer's type and starting value, and TQ_NATIVE_ROUTINES
 * repeats the names for code that has to visit the members one by one. The two lists are kept by
 * hand, and a compile-time count stops the build when their lengths differ.
 */
#pragma once
// The numeric routines the module calls, as a table of pointers: every call
// of the numeric library goes through tqNativeRoutines(), so a test replaces
// one entry to script a routine (and puts it back after), whatever the link
// mode. Each member is named as its routine and starts as the library's own.
#include "tqmathematicsnative/tqmathematicsnative.h"

// Holds nothing but function pointers with default initialisers, so a newly made
// TqNativeRoutines{} already points at the library's routines. Copying the struct copies the
// pointers, so a test can save the whole table and assign it back, or save and restore a single
// member. The pointers are plain, unsynchronised data: replace an entry only while no other thread
// is calling through the table. No entry should be left null, because a call goes straight through
// the pointer. A new routine needs a line here and an X(...) line in the macro list below, and no
// other kind of member may be added, since the size check counts pointers only.
struct TqNativeRoutines {
    decltype(&::TQ_FM_GRD) TQ_FM_GRD = &::TQ_FM_GRD;
    decltype(&::TQ_FM_GRRD) TQ_FM_GRRD = &::TQ_FM_GRRD;
    decltype(&::TQ_FM_RDGR) TQ_FM_RDGR = &::TQ_FM_RDGR;
    // Taking an address with & works here because each name is declared as a single function. An
    // overloaded name would leave decltype with no one type to choose, and a function-like macro
    // has no address to take. Building a table also refers to every routine listed, so each of
    // them has to be available to the linker, even one that a particular program never calls.
    decltype(&::TQ_IG_G3GG) TQ_IG_G3GG = &::TQ_IG_G3GG;
    decltype(&::TQ_IG_H1) TQ_IG_H1 = &::TQ_IG_H1;
    decltype(&::TQ_IG_H1B) TQ_IG_H1B = &::TQ_IG_H1B;
    decltype(&::TQ_IG_H4) TQ_IG_H4 = &::TQ_IG_H4;
    decltype(&::TQ_IG_H5) TQ_IG_H5 = &::TQ_IG_H5;
    decltype(&::TQ_IG_H6) TQ_IG_H6 = &::TQ_IG_H6;
    decltype(&::TQ_IG_H7Q) TQ_IG_H7Q = &::TQ_IG_H7Q;
    decltype(&::TQ_IG_H8) TQ_IG_H8 = &::TQ_IG_H8;
    decltype(&::TQ_IG_H9) TQ_IG_H9 = &::TQ_IG_H9;
    decltype(&::TQ_IG_IG2) TQ_IG_IG2 = &::TQ_IG_IG2;
    decltype(&::TQ_IG_IG3) TQ_IG_IG3 = &::TQ_IG_IG3;
    decltype(&::TQ_IG_L21) TQ_IG_L21 = &::TQ_IG_L21;
    decltype(&::TQ_IG_L22) TQ_IG_L22 = &::TQ_IG_L22;
    decltype(&::TQ_IG_L35Q) TQ_IG_L35Q = &::TQ_IG_L35Q;
    decltype(&::TQ_IG_L36) TQ_IG_L36 = &::TQ_IG_L36;
    decltype(&::TQ_IG_L37) TQ_IG_L37 = &::TQ_IG_L37;
    decltype(&::TQ_IG_L38) TQ_IG_L38 = &::TQ_IG_L38;
    decltype(&::TQ_IG_PR1) TQ_IG_PR1 = &::TQ_IG_PR1;
    decltype(&::TQ_IG_PR2) TQ_IG_PR2 = &::TQ_IG_PR2;
    decltype(&::TQ_IG_R13) TQ_IG_R13 = &::TQ_IG_R13;
    decltype(&::TQ_IG_R15) TQ_IG_R15 = &::TQ_IG_R15;
    decltype(&::TQ_IG_R16) TQ_IG_R16 = &::TQ_IG_R16;
    decltype(&::TQ_IG_R18) TQ_IG_R18 = &::TQ_IG_R18;
    decltype(&::TQ_IG_R19) TQ_IG_R19 = &::TQ_IG_R19;
    decltype(&::TQ_IG_R21) TQ_IG_R21 = &::TQ_IG_R21;
    decltype(&::TQ_IG_R22) TQ_IG_R22 = &::TQ_IG_R22;
    decltype(&::TQ_IG_R23S) TQ_IG_R23S = &::TQ_IG_R23S;
    decltype(&::TQ_IG_R24) TQ_IG_R24 = &::TQ_IG_R24;
    decltype(&::TQ_IG_R25Q) TQ_IG_R25Q = &::TQ_IG_R25Q;
    decltype(&::TQ_IG_R26) TQ_IG_R26 = &::TQ_IG_R26;
    decltype(&::TQ_IG_R27) TQ_IG_R27 = &::TQ_IG_R27;
    decltype(&::TQ_IG_R32) TQ_IG_R32 = &::TQ_IG_R32;
    // A call through a member has to pass every argument. Default arguments belong to a function's
    // declaration and not to its pointer type, so any that the library header might give do not
    // apply when the call goes through the table.
    decltype(&::TQ_II_DENT) TQ_II_DENT = &::TQ_II_DENT;
    decltype(&::TQ_IN_MTR1) TQ_IN_MTR1 = &::TQ_IN_MTR1;
    decltype(&::TQ_IN_MTR2) TQ_IN_MTR2 = &::TQ_IN_MTR2;
    decltype(&::TQ_IN_MTR3) TQ_IN_MTR3 = &::TQ_IN_MTR3;
    decltype(&::TQ_ISO_2SD) TQ_ISO_2SD = &::TQ_ISO_2SD;
    decltype(&::TQ_ISO_2SU) TQ_ISO_2SU = &::TQ_ISO_2SU;
    decltype(&::TQ_ISO_TR2) TQ_ISO_TR2 = &::TQ_ISO_TR2;
    decltype(&::TQ_ISO_TR4) TQ_ISO_TR4 = &::TQ_ISO_TR4;
    decltype(&::TQ_ISO_TRZ) TQ_ISO_TRZ = &::TQ_ISO_TRZ;
    decltype(&::TQ_ISO_X3) TQ_ISO_X3 = &::TQ_ISO_X3;
    decltype(&::TQ_IV_STR) TQ_IV_STR = &::TQ_IV_STR;
    decltype(&::TQ_IX_D2LI) TQ_IX_D2LI = &::TQ_IX_D2LI;
    decltype(&::TQ_IX_D2TR) TQ_IX_D2TR = &::TQ_IX_D2TR;
    decltype(&::TQ_IX_D3TR) TQ_IX_D3TR = &::TQ_IX_D3TR;
    decltype(&::TQ_IX_TRD2) TQ_IX_TRD2 = &::TQ_IX_TRD2;
    // Names are kept in plain character order, not in numeric order: A1, A10 and A11 come before
    // A2, and digits come before letters, so A9 stands before AF01. The macro list uses the same
    // order, which lets the two be compared line by line. Put a new routine at the same place in
    // both.
    decltype(&::TQ_JCL_A1) TQ_JCL_A1 = &::TQ_JCL_A1;
    decltype(&::TQ_JCL_A10) TQ_JCL_A10 = &::TQ_JCL_A10;
    decltype(&::TQ_JCL_A11) TQ_JCL_A11 = &::TQ_JCL_A11;
    decltype(&::TQ_JCL_A2) TQ_JCL_A2 = &::TQ_JCL_A2;
    decltype(&::TQ_JCL_A2F) TQ_JCL_A2F = &::TQ_JCL_A2F;
    decltype(&::TQ_JCL_A3) TQ_JCL_A3 = &::TQ_JCL_A3;
    decltype(&::TQ_JCL_A4) TQ_JCL_A4 = &::TQ_JCL_A4;
    decltype(&::TQ_JCL_A5) TQ_JCL_A5 = &::TQ_JCL_A5;
    decltype(&::TQ_JCL_A6) TQ_JCL_A6 = &::TQ_JCL_A6;
    decltype(&::TQ_JCL_A7) TQ_JCL_A7 = &::TQ_JCL_A7;
    decltype(&::TQ_JCL_A8) TQ_JCL_A8 = &::TQ_JCL_A8;
    decltype(&::TQ_JCL_A80) TQ_JCL_A80 = &::TQ_JCL_A80;
    decltype(&::TQ_JCL_A81) TQ_JCL_A81 = &::TQ_JCL_A81;
    decltype(&::TQ_JCL_A83) TQ_JCL_A83 = &::TQ_JCL_A83;
    decltype(&::TQ_JCL_A9) TQ_JCL_A9 = &::TQ_JCL_A9;
    decltype(&::TQ_JCL_AF01) TQ_JCL_AF01 = &::TQ_JCL_AF01;
    decltype(&::TQ_JCL_AF02) TQ_JCL_AF02 = &::TQ_JCL_AF02;
    decltype(&::TQ_JCL_AF03) TQ_JCL_AF03 = &::TQ_JCL_AF03;
    decltype(&::TQ_JCL_AF04) TQ_JCL_AF04 = &::TQ_JCL_AF04;
    decltype(&::TQ_JCL_AF05) TQ_JCL_AF05 = &::TQ_JCL_AF05;
    decltype(&::TQ_JCL_AF06) TQ_JCL_AF06 = &::TQ_JCL_AF06;
    decltype(&::TQ_JCL_B1) TQ_JCL_B1 = &::TQ_JCL_B1;
    decltype(&::TQ_JCL_B2) TQ_JCL_B2 = &::TQ_JCL_B2;
    decltype(&::TQ_JCL_B3) TQ_JCL_B3 = &::TQ_JCL_B3;
    decltype(&::TQ_JCL_B4) TQ_JCL_B4 = &::TQ_JCL_B4;
    decltype(&::TQ_JCL_B5) TQ_JCL_B5 = &::TQ_JCL_B5;
    decltype(&::TQ_JCL_B7) TQ_JCL_B7 = &::TQ_JCL_B7;
    decltype(&::TQ_JCL_B8) TQ_JCL_B8 = &::TQ_JCL_B8;
    decltype(&::TQ_JCL_B9) TQ_JCL_B9 = &::TQ_JCL_B9;
    decltype(&::TQ_JCL_C1) TQ_JCL_C1 = &::TQ_JCL_C1;
    decltype(&::TQ_JCL_C2) TQ_JCL_C2 = &::TQ_JCL_C2;
    decltype(&::TQ_JCL_C3) TQ_JCL_C3 = &::TQ_JCL_C3;
    decltype(&::TQ_JCL_C4) TQ_JCL_C4 = &::TQ_JCL_C4;
    decltype(&::TQ_JCL_C5) TQ_JCL_C5 = &::TQ_JCL_C5;
    // The suffix makes this a separate entry from TQ_JCL_C5, with its own pointer and its own
    // type. Replacing one leaves the other pointing at the library, so a test has to replace the
    // exact member that the code under test calls. The same holds for the other suffixed names,
    // such as TQ_JCL_D1S beside TQ_JCL_D1.
    decltype(&::TQ_JCL_C5S) TQ_JCL_C5S = &::TQ_JCL_C5S;
    decltype(&::TQ_JCL_C6) TQ_JCL_C6 = &::TQ_JCL_C6;
    decltype(&::TQ_JCL_CA1) TQ_JCL_CA1 = &::TQ_JCL_CA1;
    decltype(&::TQ_JCL_CA2) TQ_JCL_CA2 = &::TQ_JCL_CA2;
    decltype(&::TQ_JCL_CA3) TQ_JCL_CA3 = &::TQ_JCL_CA3;
    decltype(&::TQ_JCL_CA4) TQ_JCL_CA4 = &::TQ_JCL_CA4;
    decltype(&::TQ_JCL_CA5) TQ_JCL_CA5 = &::TQ_JCL_CA5;
    decltype(&::TQ_JCL_CA6) TQ_JCL_CA6 = &::TQ_JCL_CA6;
    decltype(&::TQ_JCL_D1) TQ_JCL_D1 = &::TQ_JCL_D1;
    decltype(&::TQ_JCL_D1S) TQ_JCL_D1S = &::TQ_JCL_D1S;
    decltype(&::TQ_JCL_D2) TQ_JCL_D2 = &::TQ_JCL_D2;
    decltype(&::TQ_JCL_D2S) TQ_JCL_D2S = &::TQ_JCL_D2S;
    decltype(&::TQ_JCL_D3) TQ_JCL_D3 = &::TQ_JCL_D3;
    decltype(&::TQ_JCL_D3S) TQ_JCL_D3S = &::TQ_JCL_D3S;
    decltype(&::TQ_JCL_D4) TQ_JCL_D4 = &::TQ_JCL_D4;
    decltype(&::TQ_JCL_D4S) TQ_JCL_D4S = &::TQ_JCL_D4S;
    decltype(&::TQ_JCL_E4) TQ_JCL_E4 = &::TQ_JCL_E4;
    decltype(&::TQ_JCL_E5) TQ_JCL_E5 = &::TQ_JCL_E5;
    decltype(&::TQ_JCL_E6) TQ_JCL_E6 = &::TQ_JCL_E6;
    decltype(&::TQ_JCL_E7) TQ_JCL_E7 = &::TQ_JCL_E7;
    decltype(&::TQ_JCL_E8) TQ_JCL_E8 = &::TQ_JCL_E8;
    decltype(&::TQ_JCL_E80) TQ_JCL_E80 = &::TQ_JCL_E80;
    decltype(&::TQ_JCL_E81) TQ_JCL_E81 = &::TQ_JCL_E81;
    decltype(&::TQ_JCL_EF01) TQ_JCL_EF01 = &::TQ_JCL_EF01;
    decltype(&::TQ_JCL_EF02) TQ_JCL_EF02 = &::TQ_JCL_EF02;
    decltype(&::TQ_JCL_EF03) TQ_JCL_EF03 = &::TQ_JCL_EF03;
    decltype(&::TQ_JCL_EF04) TQ_JCL_EF04 = &::TQ_JCL_EF04;
    decltype(&::TQ_JCL_EF05) TQ_JCL_EF05 = &::TQ_JCL_EF05;
    decltype(&::TQ_JCL_EF06) TQ_JCL_EF06 = &::TQ_JCL_EF06;
    decltype(&::TQ_JCL_F0A) TQ_JCL_F0A = &::TQ_JCL_F0A;
    decltype(&::TQ_JCL_F10) TQ_JCL_F10 = &::TQ_JCL_F10;
    decltype(&::TQ_JCL_F11) TQ_JCL_F11 = &::TQ_JCL_F11;
    decltype(&::TQ_JCL_F12) TQ_JCL_F12 = &::TQ_JCL_F12;
    decltype(&::TQ_JCL_F13) TQ_JCL_F13 = &::TQ_JCL_F13;
    decltype(&::TQ_JCL_F14) TQ_JCL_F14 = &::TQ_JCL_F14;
    decltype(&::TQ_JCL_F15) TQ_JCL_F15 = &::TQ_JCL_F15;
    decltype(&::TQ_JCL_F16) TQ_JCL_F16 = &::TQ_JCL_F16;
    decltype(&::TQ_JCL_F17) TQ_JCL_F17 = &::TQ_JCL_F17;
    decltype(&::TQ_JCL_F18) TQ_JCL_F18 = &::TQ_JCL_F18;
    decltype(&::TQ_JCL_F1A) TQ_JCL_F1A = &::TQ_JCL_F1A;
    decltype(&::TQ_JCL_F21) TQ_JCL_F21 = &::TQ_JCL_F21;
    decltype(&::TQ_JCL_F22) TQ_JCL_F22 = &::TQ_JCL_F22;
    decltype(&::TQ_JCL_F27) TQ_JCL_F27 = &::TQ_JCL_F27;
    decltype(&::TQ_JCL_F2A) TQ_JCL_F2A = &::TQ_JCL_F2A;
    decltype(&::TQ_JCL_F3) TQ_JCL_F3 = &::TQ_JCL_F3;
    decltype(&::TQ_JCL_F31) TQ_JCL_F31 = &::TQ_JCL_F31;
    decltype(&::TQ_JCL_F4) TQ_JCL_F4 = &::TQ_JCL_F4;
    decltype(&::TQ_JCL_F40) TQ_JCL_F40 = &::TQ_JCL_F40;
    decltype(&::TQ_JCL_F46) TQ_JCL_F46 = &::TQ_JCL_F46;
    decltype(&::TQ_JCL_F47) TQ_JCL_F47 = &::TQ_JCL_F47;
    decltype(&::TQ_JCL_F48) TQ_JCL_F48 = &::TQ_JCL_F48;
    decltype(&::TQ_JCL_F49) TQ_JCL_F49 = &::TQ_JCL_F49;
    decltype(&::TQ_JCL_F5) TQ_JCL_F5 = &::TQ_JCL_F5;
    decltype(&::TQ_JCL_F50) TQ_JCL_F50 = &::TQ_JCL_F50;
    decltype(&::TQ_JCL_F5A) TQ_JCL_F5A = &::TQ_JCL_F5A;
    decltype(&::TQ_JCL_F6) TQ_JCL_F6 = &::TQ_JCL_F6;
    decltype(&::TQ_JCL_F7) TQ_JCL_F7 = &::TQ_JCL_F7;
    decltype(&::TQ_JCL_F9) TQ_JCL_F9 = &::TQ_JCL_F9;
    decltype(&::TQ_JCL_FA1) TQ_JCL_FA1 = &::TQ_JCL_FA1;
    decltype(&::TQ_JCL_FA2) TQ_JCL_FA2 = &::TQ_JCL_FA2;
    decltype(&::TQ_JCL_FB2) TQ_JCL_FB2 = &::TQ_JCL_FB2;
    decltype(&::TQ_JCL_FRA1) TQ_JCL_FRA1 = &::TQ_JCL_FRA1;
    decltype(&::TQ_JCL_FRA2) TQ_JCL_FRA2 = &::TQ_JCL_FRA2;
    decltype(&::TQ_JCL_OK1) TQ_JCL_OK1 = &::TQ_JCL_OK1;
    decltype(&::TQ_JCL_OK2) TQ_JCL_OK2 = &::TQ_JCL_OK2;
    decltype(&::TQ_JCL_OK4) TQ_JCL_OK4 = &::TQ_JCL_OK4;
    decltype(&::TQ_JCL_OK5) TQ_JCL_OK5 = &::TQ_JCL_OK5;
    decltype(&::TQ_JCL_R1) TQ_JCL_R1 = &::TQ_JCL_R1;
    decltype(&::TQ_JCL_R10) TQ_JCL_R10 = &::TQ_JCL_R10;
    decltype(&::TQ_JCL_R11) TQ_JCL_R11 = &::TQ_JCL_R11;
    decltype(&::TQ_JCL_R12) TQ_JCL_R12 = &::TQ_JCL_R12;
    decltype(&::TQ_JCL_R13) TQ_JCL_R13 = &::TQ_JCL_R13;
    decltype(&::TQ_JCL_R2) TQ_JCL_R2 = &::TQ_JCL_R2;
    decltype(&::TQ_JCL_R3) TQ_JCL_R3 = &::TQ_JCL_R3;
    decltype(&::TQ_JCL_R4) TQ_JCL_R4 = &::TQ_JCL_R4;
    decltype(&::TQ_JCL_R40) TQ_JCL_R40 = &::TQ_JCL_R40;
    decltype(&::TQ_JCL_R5) TQ_JCL_R5 = &::TQ_JCL_R5;
    decltype(&::TQ_JCL_R6) TQ_JCL_R6 = &::TQ_JCL_R6;
    decltype(&::TQ_JCL_R7) TQ_JCL_R7 = &::TQ_JCL_R7;
    decltype(&::TQ_JCL_R8) TQ_JCL_R8 = &::TQ_JCL_R8;
    decltype(&::TQ_JCL_R9) TQ_JCL_R9 = &::TQ_JCL_R9;
    decltype(&::TQ_JCL_RA3) TQ_JCL_RA3 = &::TQ_JCL_RA3;
    decltype(&::TQ_JCL_RA3A) TQ_JCL_RA3A = &::TQ_JCL_RA3A;
    decltype(&::TQ_JCL_RA3B) TQ_JCL_RA3B = &::TQ_JCL_RA3B;
    decltype(&::TQ_JCL_RA3R) TQ_JCL_RA3R = &::TQ_JCL_RA3R;
    decltype(&::TQ_JCL_RA3V) TQ_JCL_RA3V = &::TQ_JCL_RA3V;
    decltype(&::TQ_JCL_RA3W) TQ_JCL_RA3W = &::TQ_JCL_RA3W;
    decltype(&::TQ_JCL_RA4) TQ_JCL_RA4 = &::TQ_JCL_RA4;
    decltype(&::TQ_JCL_RA4A) TQ_JCL_RA4A = &::TQ_JCL_RA4A;
    decltype(&::TQ_JCL_RA4B) TQ_JCL_RA4B = &::TQ_JCL_RA4B;
    decltype(&::TQ_JCL_RC1) TQ_JCL_RC1 = &::TQ_JCL_RC1;
    decltype(&::TQ_JCL_RC2) TQ_JCL_RC2 = &::TQ_JCL_RC2;
    decltype(&::TQ_JCL_RC3) TQ_JCL_RC3 = &::TQ_JCL_RC3;
    decltype(&::TQ_JCL_RC4) TQ_JCL_RC4 = &::TQ_JCL_RC4;
    decltype(&::TQ_JCL_RC5) TQ_JCL_RC5 = &::TQ_JCL_RC5;
    decltype(&::TQ_JCL_RR2) TQ_JCL_RR2 = &::TQ_JCL_RR2;
    decltype(&::TQ_JCL_RR3) TQ_JCL_RR3 = &::TQ_JCL_RR3;
    decltype(&::TQ_JCL_RR4) TQ_JCL_RR4 = &::TQ_JCL_RR4;
    decltype(&::TQ_JCL_S1) TQ_JCL_S1 = &::TQ_JCL_S1;
    decltype(&::TQ_JCL_S2) TQ_JCL_S2 = &::TQ_JCL_S2;
    decltype(&::TQ_JCL_S3) TQ_JCL_S3 = &::TQ_JCL_S3;
    decltype(&::TQ_JCL_S4) TQ_JCL_S4 = &::TQ_JCL_S4;
    decltype(&::TQ_JCL_S5) TQ_JCL_S5 = &::TQ_JCL_S5;
    decltype(&::TQ_JCL_S6) TQ_JCL_S6 = &::TQ_JCL_S6;
    decltype(&::TQ_JCL_S7) TQ_JCL_S7 = &::TQ_JCL_S7;
    decltype(&::TQ_JCL_SF0) TQ_JCL_SF0 = &::TQ_JCL_SF0;
    decltype(&::TQ_JCL_SF1) TQ_JCL_SF1 = &::TQ_JCL_SF1;
    decltype(&::TQ_JCL_SF2) TQ_JCL_SF2 = &::TQ_JCL_SF2;
    decltype(&::TQ_JCL_SF3) TQ_JCL_SF3 = &::TQ_JCL_SF3;
    decltype(&::TQ_JCL_SS1) TQ_JCL_SS1 = &::TQ_JCL_SS1;
    decltype(&::TQ_JCL_SSF2) TQ_JCL_SSF2 = &::TQ_JCL_SSF2;
    decltype(&::TQ_JCL_U1) TQ_JCL_U1 = &::TQ_JCL_U1;
    decltype(&::TQ_JCL_U2) TQ_JCL_U2 = &::TQ_JCL_U2;
    decltype(&::TQ_JCL_U3) TQ_JCL_U3 = &::TQ_JCL_U3;
    decltype(&::TQ_JCL_U4) TQ_JCL_U4 = &::TQ_JCL_U4;
    decltype(&::TQ_JCL_U5) TQ_JCL_U5 = &::TQ_JCL_U5;
    decltype(&::TQ_JCL_U6) TQ_JCL_U6 = &::TQ_JCL_U6;
    decltype(&::TQ_JCL_U7) TQ_JCL_U7 = &::TQ_JCL_U7;
    decltype(&::TQ_JCL_UF0) TQ_JCL_UF0 = &::TQ_JCL_UF0;
    decltype(&::TQ_JCL_UF1) TQ_JCL_UF1 = &::TQ_JCL_UF1;
    decltype(&::TQ_JCL_UF2) TQ_JCL_UF2 = &::TQ_JCL_UF2;
    decltype(&::TQ_JCL_UF3) TQ_JCL_UF3 = &::TQ_JCL_UF3;
    decltype(&::TQ_JCL_UU1) TQ_JCL_UU1 = &::TQ_JCL_UU1;
    decltype(&::TQ_JCL_UUF2) TQ_JCL_UUF2 = &::TQ_JCL_UUF2;
    // Each TQ_JCS_ member has a TQ_JCL_ member with the same ending, for example TQ_JCS_A2F and
    // TQ_JCL_A2F. The reverse does not hold: there is a TQ_JCL_CA1 and a TQ_JCL_C6 but no TQ_JCS_
    // entry for either. The two families differ by one letter and are independent pointers, so
    // check which one a caller uses before replacing an entry. Code that picks between the
    // families by ending can do so only for the endings present in both.
    decltype(&::TQ_JCS_A1) TQ_JCS_A1 = &::TQ_JCS_A1;
    decltype(&::TQ_JCS_A10) TQ_JCS_A10 = &::TQ_JCS_A10;
    decltype(&::TQ_JCS_A11) TQ_JCS_A11 = &::TQ_JCS_A11;
    decltype(&::TQ_JCS_A2) TQ_JCS_A2 = &::TQ_JCS_A2;
    decltype(&::TQ_JCS_A2F) TQ_JCS_A2F = &::TQ_JCS_A2F;
    decltype(&::TQ_JCS_A3) TQ_JCS_A3 = &::TQ_JCS_A3;
    decltype(&::TQ_JCS_A4) TQ_JCS_A4 = &::TQ_JCS_A4;
    decltype(&::TQ_JCS_A5) TQ_JCS_A5 = &::TQ_JCS_A5;
    decltype(&::TQ_JCS_A6) TQ_JCS_A6 = &::TQ_JCS_A6;
    decltype(&::TQ_JCS_A7) TQ_JCS_A7 = &::TQ_JCS_A7;
    decltype(&::TQ_JCS_A8) TQ_JCS_A8 = &::TQ_JCS_A8;
    decltype(&::TQ_JCS_A80) TQ_JCS_A80 = &::TQ_JCS_A80;
    decltype(&::TQ_JCS_A81) TQ_JCS_A81 = &::TQ_JCS_A81;
    decltype(&::TQ_JCS_A83) TQ_JCS_A83 = &::TQ_JCS_A83;
    decltype(&::TQ_JCS_A9) TQ_JCS_A9 = &::TQ_JCS_A9;
    decltype(&::TQ_JCS_B1) TQ_JCS_B1 = &::TQ_JCS_B1;
    decltype(&::TQ_JCS_B2) TQ_JCS_B2 = &::TQ_JCS_B2;
    decltype(&::TQ_JCS_B3) TQ_JCS_B3 = &::TQ_JCS_B3;
    decltype(&::TQ_JCS_B4) TQ_JCS_B4 = &::TQ_JCS_B4;
    decltype(&::TQ_JCS_B5) TQ_JCS_B5 = &::TQ_JCS_B5;
    decltype(&::TQ_JCS_B7) TQ_JCS_B7 = &::TQ_JCS_B7;
    decltype(&::TQ_JCS_B8) TQ_JCS_B8 = &::TQ_JCS_B8;
    decltype(&::TQ_JCS_B9) TQ_JCS_B9 = &::TQ_JCS_B9;
    decltype(&::TQ_JCS_C1) TQ_JCS_C1 = &::TQ_JCS_C1;
    decltype(&::TQ_JCS_C2) TQ_JCS_C2 = &::TQ_JCS_C2;
    decltype(&::TQ_JCS_C3) TQ_JCS_C3 = &::TQ_JCS_C3;
    decltype(&::TQ_JCS_C4) TQ_JCS_C4 = &::TQ_JCS_C4;
    decltype(&::TQ_JCS_C5) TQ_JCS_C5 = &::TQ_JCS_C5;
    decltype(&::TQ_JCS_CA2) TQ_JCS_CA2 = &::TQ_JCS_CA2;
    decltype(&::TQ_JCS_CA3) TQ_JCS_CA3 = &::TQ_JCS_CA3;
    decltype(&::TQ_JCS_CA4) TQ_JCS_CA4 = &::TQ_JCS_CA4;
    decltype(&::TQ_JCS_CA5) TQ_JCS_CA5 = &::TQ_JCS_CA5;
    decltype(&::TQ_JCS_CA6) TQ_JCS_CA6 = &::TQ_JCS_CA6;
    // The underscore sorts after the capital letters in ASCII, so the TQ_JC_ name comes after the
    // TQ_JCL_ and TQ_JCS_ names and not before them.
    decltype(&::TQ_JC_RA41) TQ_JC_RA41 = &::TQ_JC_RA41;
    decltype(&::TQ_JI_FLPG) TQ_JI_FLPG = &::TQ_JI_FLPG;
    decltype(&::TQ_JI_NDX) TQ_JI_NDX = &::TQ_JI_NDX;
    decltype(&::TQ_JJ_BR01) TQ_JJ_BR01 = &::TQ_JJ_BR01;
    decltype(&::TQ_JJ_BR03) TQ_JJ_BR03 = &::TQ_JJ_BR03;
    decltype(&::TQ_JJ_BR10) TQ_JJ_BR10 = &::TQ_JJ_BR10;
    decltype(&::TQ_JJ_BR30) TQ_JJ_BR30 = &::TQ_JJ_BR30;
    decltype(&::TQ_JJ_CR1S) TQ_JJ_CR1S = &::TQ_JJ_CR1S;
    decltype(&::TQ_JJ_CR29) TQ_JJ_CR29 = &::TQ_JJ_CR29;
    decltype(&::TQ_JJ_CR5P) TQ_JJ_CR5P = &::TQ_JJ_CR5P;
    decltype(&::TQ_JJ_CR5R) TQ_JJ_CR5R = &::TQ_JJ_CR5R;
    decltype(&::TQ_JJ_CRI) TQ_JJ_CRI = &::TQ_JJ_CRI;
    decltype(&::TQ_JJ_CRLI) TQ_JJ_CRLI = &::TQ_JJ_CRLI;
    decltype(&::TQ_JJ_CRT3) TQ_JJ_CRT3 = &::TQ_JJ_CRT3;
    decltype(&::TQ_JJ_FLP2) TQ_JJ_FLP2 = &::TQ_JJ_FLP2;
    decltype(&::TQ_JJ_GEN0) TQ_JJ_GEN0 = &::TQ_JJ_GEN0;
    decltype(&::TQ_JJ_SECA) TQ_JJ_SECA = &::TQ_JJ_SECA;
    decltype(&::TQ_JJ_SLI) TQ_JJ_SLI = &::TQ_JJ_SLI;
    decltype(&::TQ_JJ_SLJ) TQ_JJ_SLJ = &::TQ_JJ_SLJ;
    decltype(&::TQ_JJ_XSHT) TQ_JJ_XSHT = &::TQ_JJ_XSHT;
    decltype(&::TQ_JM_GRMS) TQ_JM_GRMS = &::TQ_JM_GRMS;
    decltype(&::TQ_JM_LINP) TQ_JM_LINP = &::TQ_JM_LINP;
    decltype(&::TQ_JM_LJNP) TQ_JM_LJNP = &::TQ_JM_LJNP;
    // The endings MTR2 and MTR3 also occur under TQ_IN_, so the prefix is what tells these entries
    // apart. Each member takes its type from its own routine, and nothing here makes the
    // signatures of similar names agree.
    decltype(&::TQ_JN_MTR2) TQ_JN_MTR2 = &::TQ_JN_MTR2;
    decltype(&::TQ_JN_MTR3) TQ_JN_MTR3 = &::TQ_JN_MTR3;
    decltype(&::TQ_JN_MTR5) TQ_JN_MTR5 = &::TQ_JN_MTR5;
    decltype(&::TQ_JN_MTR7) TQ_JN_MTR7 = &::TQ_JN_MTR7;
    decltype(&::TQ_JS_D02W) TQ_JS_D02W = &::TQ_JS_D02W;
    decltype(&::TQ_JS_D03W) TQ_JS_D03W = &::TQ_JS_D03W;
    decltype(&::TQ_JS_F05W) TQ_JS_F05W = &::TQ_JS_F05W;
    decltype(&::TQ_JS_F9FS) TQ_JS_F9FS = &::TQ_JS_F9FS;
    decltype(&::TQ_JV_PRFC) TQ_JV_PRFC = &::TQ_JV_PRFC;
    decltype(&::TQ_JV_PRFM) TQ_JV_PRFM = &::TQ_JV_PRFM;
    decltype(&::TQ_JV_PRZM) TQ_JV_PRZM = &::TQ_JV_PRZM;
    decltype(&::TQ_JV_PRZZ) TQ_JV_PRZZ = &::TQ_JV_PRZZ;
    decltype(&::TQ_JV_SS) TQ_JV_SS = &::TQ_JV_SS;
    decltype(&::TQ_JZ_CL3S) TQ_JZ_CL3S = &::TQ_JZ_CL3S;
    decltype(&::TQ_JZ_CLO3) TQ_JZ_CLO3 = &::TQ_JZ_CLO3;
    decltype(&::TQ_JZ_CLO3D) TQ_JZ_CLO3D = &::TQ_JZ_CLO3D;
    decltype(&::TQ_JZ_CLO4) TQ_JZ_CLO4 = &::TQ_JZ_CLO4;
    decltype(&::TQ_JZ_NTR) TQ_JZ_NTR = &::TQ_JZ_NTR;
    decltype(&::TQ_JZ_TRI) TQ_JZ_TRI = &::TQ_JZ_TRI;
    decltype(&::TQ_JZ_TRIG) TQ_JZ_TRIG = &::TQ_JZ_TRIG;
    // The TQ_J_ names follow TQ_JZ_ for the same ordering reason: the character after TQ_J is an
    // underscore, which sorts after Z. A new TQ_J_ routine therefore belongs in this block near
    // the end, not at the start of the TQ_J names.
    decltype(&::TQ_J_ADDTR) TQ_J_ADDTR = &::TQ_J_ADDTR;
    decltype(&::TQ_J_ADTR) TQ_J_ADTR = &::TQ_J_ADTR;
    decltype(&::TQ_J_ADTR2) TQ_J_ADTR2 = &::TQ_J_ADTR2;
    decltype(&::TQ_J_AFFTR) TQ_J_AFFTR = &::TQ_J_AFFTR;
    decltype(&::TQ_J_CLNT) TQ_J_CLNT = &::TQ_J_CLNT;
    decltype(&::TQ_J_CLP1) TQ_J_CLP1 = &::TQ_J_CLP1;
    decltype(&::TQ_J_CLP3) TQ_J_CLP3 = &::TQ_J_CLP3;
    decltype(&::TQ_J_CLPA1) TQ_J_CLPA1 = &::TQ_J_CLPA1;
    decltype(&::TQ_J_CRTR4) TQ_J_CRTR4 = &::TQ_J_CRTR4;
    decltype(&::TQ_J_DEPTR) TQ_J_DEPTR = &::TQ_J_DEPTR;
    decltype(&::TQ_J_DETR1) TQ_J_DETR1 = &::TQ_J_DETR1;
    decltype(&::TQ_J_DLOO) TQ_J_DLOO = &::TQ_J_DLOO;
    decltype(&::TQ_J_DLOO6) TQ_J_DLOO6 = &::TQ_J_DLOO6;
    decltype(&::TQ_J_G1OUT) TQ_J_G1OUT = &::TQ_J_G1OUT;
    decltype(&::TQ_J_GRTR) TQ_J_GRTR = &::TQ_J_GRTR;
    decltype(&::TQ_J_LIMMI) TQ_J_LIMMI = &::TQ_J_LIMMI;
    decltype(&::TQ_J_LMPT) TQ_J_LMPT = &::TQ_J_LMPT;
    decltype(&::TQ_J_MOVTR) TQ_J_MOVTR = &::TQ_J_MOVTR;
    decltype(&::TQ_J_OKR3L) TQ_J_OKR3L = &::TQ_J_OKR3L;
    decltype(&::TQ_J_OKR3R) TQ_J_OKR3R = &::TQ_J_OKR3R;
    decltype(&::TQ_J_OKR3U) TQ_J_OKR3U = &::TQ_J_OKR3U;
    decltype(&::TQ_J_RTR1) TQ_J_RTR1 = &::TQ_J_RTR1;
    decltype(&::TQ_J_RTR6) TQ_J_RTR6 = &::TQ_J_RTR6;
    decltype(&::TQ_J_RTR7) TQ_J_RTR7 = &::TQ_J_RTR7;
    decltype(&::TQ_J_SECR) TQ_J_SECR = &::TQ_J_SECR;
    decltype(&::TQ_J_STRL) TQ_J_STRL = &::TQ_J_STRL;
    decltype(&::TQ_J_STRP) TQ_J_STRP = &::TQ_J_STRP;
    decltype(&::TQ_J_TRGR) TQ_J_TRGR = &::TQ_J_TRGR;
    decltype(&::TQ_J_TRP) TQ_J_TRP = &::TQ_J_TRP;
    decltype(&::TQ_J_TRP2) TQ_J_TRP2 = &::TQ_J_TRP2;
    decltype(&::TQ_J_TRS4S) TQ_J_TRS4S = &::TQ_J_TRS4S;
    decltype(&::TQ_J_TRS4T) TQ_J_TRS4T = &::TQ_J_TRS4T;
    decltype(&::TQ_J_TRS5T) TQ_J_TRS5T = &::TQ_J_TRS5T;
    decltype(&::TQ_J_TS1) TQ_J_TS1 = &::TQ_J_TS1;
    decltype(&::TQ_J_TS2) TQ_J_TS2 = &::TQ_J_TS2;
    decltype(&::TQ_J_TS6) TQ_J_TS6 = &::TQ_J_TS6;
    decltype(&::TQ_MM_CMS) TQ_MM_CMS = &::TQ_MM_CMS;
    decltype(&::TQ_MM_KA4) TQ_MM_KA4 = &::TQ_MM_KA4;
    decltype(&::TQ_MM_KKKA) TQ_MM_KKKA = &::TQ_MM_KKKA;
    decltype(&::TQ_MM_KKKP) TQ_MM_KKKP = &::TQ_MM_KKKP;
    decltype(&::TQ_MM_KKKR) TQ_MM_KKKR = &::TQ_MM_KKKR;
    // TQ_JJ_XSHT is a different entry with the same ending, and replacing one has no effect on
    // calls made through the other.
    decltype(&::TQ_MM_XSHT) TQ_MM_XSHT = &::TQ_MM_XSHT;
    decltype(&::TQ_NJ_ANCR) TQ_NJ_ANCR = &::TQ_NJ_ANCR;
    decltype(&::TQ_NJ_BI) TQ_NJ_BI = &::TQ_NJ_BI;
    decltype(&::TQ_NJ_CL1) TQ_NJ_CL1 = &::TQ_NJ_CL1;
    decltype(&::TQ_NJ_CLO) TQ_NJ_CLO = &::TQ_NJ_CLO;
    decltype(&::TQ_NJ_LC) TQ_NJ_LC = &::TQ_NJ_LC;
    decltype(&::TQ_NJ_LTS) TQ_NJ_LTS = &::TQ_NJ_LTS;
    decltype(&::TQ_NJ_MC) TQ_NJ_MC = &::TQ_NJ_MC;
    decltype(&::TQ_NJ_MC1) TQ_NJ_MC1 = &::TQ_NJ_MC1;
    decltype(&::TQ_NJ_OSJ) TQ_NJ_OSJ = &::TQ_NJ_OSJ;
    decltype(&::TQ_NJ_PRF2) TQ_NJ_PRF2 = &::TQ_NJ_PRF2;
    decltype(&::TQ_NJ_SORT) TQ_NJ_SORT = &::TQ_NJ_SORT;
    decltype(&::TQ_NJ_SRTL) TQ_NJ_SRTL = &::TQ_NJ_SRTL;
    decltype(&::TQ_NN_XYW) TQ_NN_XYW = &::TQ_NN_XYW;
    decltype(&::TQ_SS_PRFC) TQ_SS_PRFC = &::TQ_SS_PRFC;
    decltype(&::TQ_ZH_TR) TQ_ZH_TR = &::TQ_ZH_TR;
    // This is also the last name in the macro list, where X(TQ_ZJ_TR) has no trailing backslash
    // because it ends the definition. If a name is ever added after it, X(TQ_ZJ_TR) must be given
    // a backslash first. Otherwise the macro stops there and the new X(...) line falls outside it
    // as ordinary source text.
    decltype(&::TQ_ZJ_TR) TQ_ZJ_TR = &::TQ_ZJ_TR;
};

// The table's members by name, for code that walks them (X(name) each).
#define TQ_NATIVE_ROUTINES(X) \
    X(TQ_FM_GRD)              \
    X(TQ_FM_GRRD)             \
    X(TQ_FM_RDGR)             \
    X(TQ_IG_G3GG)             \
    X(TQ_IG_H1)               \
    X(TQ_IG_H1B)              \
    X(TQ_IG_H4)               \
    X(TQ_IG_H5)               \
    X(TQ_IG_H6)               \
    X(TQ_IG_H7Q)              \
    X(TQ_IG_H8)               \
    X(TQ_IG_H9)               \
    X(TQ_IG_IG2)              \
    X(TQ_IG_IG3)              \
    X(TQ_IG_L21)              \
    X(TQ_IG_L22)              \
    X(TQ_IG_L35Q)             \
    X(TQ_IG_L36)              \
    X(TQ_IG_L37)              \
    X(TQ_IG_L38)              \
    X(TQ_IG_PR1)              \
    X(TQ_IG_PR2)              \
    X(TQ_IG_R13)              \
    X(TQ_IG_R15)              \
    X(TQ_IG_R16)              \
    X(TQ_IG_R18)              \
    X(TQ_IG_R19)              \
    X(TQ_IG_R21)              \
    X(TQ_IG_R22)              \
    X(TQ_IG_R23S)             \
    X(TQ_IG_R24)              \
    X(TQ_IG_R25Q)             \
    X(TQ_IG_R26)              \
    X(TQ_IG_R27)              \
    X(TQ_IG_R32)              \
    X(TQ_II_DENT)             \
    X(TQ_IN_MTR1)             \
    X(TQ_IN_MTR2)             \
    X(TQ_IN_MTR3)             \
    X(TQ_ISO_2SD)             \
    X(TQ_ISO_2SU)             \
    X(TQ_ISO_TR2)             \
    X(TQ_ISO_TR4)             \
    X(TQ_ISO_TRZ)             \
    X(TQ_ISO_X3)              \
    X(TQ_IV_STR)              \
    X(TQ_IX_D2LI)             \
    X(TQ_IX_D2TR)             \
    X(TQ_IX_D3TR)             \
    X(TQ_IX_TRD2)             \
    X(TQ_JCL_A1)              \
    X(TQ_JCL_A10)             \
    X(TQ_JCL_A11)             \
    X(TQ_JCL_A2)              \
    X(TQ_JCL_A2F)             \
    X(TQ_JCL_A3)              \
    X(TQ_JCL_A4)              \
    X(TQ_JCL_A5)              \
    X(TQ_JCL_A6)              \
    X(TQ_JCL_A7)              \
    X(TQ_JCL_A8)              \
    X(TQ_JCL_A80)             \
    X(TQ_JCL_A81)             \
    X(TQ_JCL_A83)             \
    X(TQ_JCL_A9)              \
    X(TQ_JCL_AF01)            \
    X(TQ_JCL_AF02)            \
    X(TQ_JCL_AF03)            \
    X(TQ_JCL_AF04)            \
    X(TQ_JCL_AF05)            \
    X(TQ_JCL_AF06)            \
    X(TQ_JCL_B1)              \
    X(TQ_JCL_B2)              \
    X(TQ_JCL_B3)              \
    X(TQ_JCL_B4)              \
    X(TQ_JCL_B5)              \
    X(TQ_JCL_B7)              \
    X(TQ_JCL_B8)              \
    X(TQ_JCL_B9)              \
    X(TQ_JCL_C1)              \
    X(TQ_JCL_C2)              \
    X(TQ_JCL_C3)              \
    X(TQ_JCL_C4)              \
    X(TQ_JCL_C5)              \
    X(TQ_JCL_C5S)             \
    X(TQ_JCL_C6)              \
    X(TQ_JCL_CA1)             \
    X(TQ_JCL_CA2)             \
    X(TQ_JCL_CA3)             \
    X(TQ_JCL_CA4)             \
    X(TQ_JCL_CA5)             \
    X(TQ_JCL_CA6)             \
    X(TQ_JCL_D1)              \
    X(TQ_JCL_D1S)             \
    X(TQ_JCL_D2)              \
    X(TQ_JCL_D2S)             \
    X(TQ_JCL_D3)              \
    X(TQ_JCL_D3S)             \
    X(TQ_JCL_D4)              \
    X(TQ_JCL_D4S)             \
    X(TQ_JCL_E4)              \
    X(TQ_JCL_E5)              \
    X(TQ_JCL_E6)              \
    X(TQ_JCL_E7)              \
    X(TQ_JCL_E8)              \
    X(TQ_JCL_E80)             \
    X(TQ_JCL_E81)             \
    X(TQ_JCL_EF01)            \
    X(TQ_JCL_EF02)            \
    X(TQ_JCL_EF03)            \
    X(TQ_JCL_EF04)            \
    X(TQ_JCL_EF05)            \
    X(TQ_JCL_EF06)            \
    X(TQ_JCL_F0A)             \
    X(TQ_JCL_F10)             \
    X(TQ_JCL_F11)             \
    X(TQ_JCL_F12)             \
    X(TQ_JCL_F13)             \
    X(TQ_JCL_F14)             \
    X(TQ_JCL_F15)             \
    X(TQ_JCL_F16)             \
    X(TQ_JCL_F17)             \
    X(TQ_JCL_F18)             \
    X(TQ_JCL_F1A)             \
    X(TQ_JCL_F21)             \
    X(TQ_JCL_F22)             \
    X(TQ_JCL_F27)             \
    X(TQ_JCL_F2A)             \
    X(TQ_JCL_F3)              \
    X(TQ_JCL_F31)             \
    X(TQ_JCL_F4)              \
    X(TQ_JCL_F40)             \
    X(TQ_JCL_F46)             \
    X(TQ_JCL_F47)             \
    X(TQ_JCL_F48)             \
    X(TQ_JCL_F49)             \
    X(TQ_JCL_F5)              \
    X(TQ_JCL_F50)             \
    X(TQ_JCL_F5A)             \
    X(TQ_JCL_F6)              \
    X(TQ_JCL_F7)              \
    X(TQ_JCL_F9)              \
    X(TQ_JCL_FA1)             \
    X(TQ_JCL_FA2)             \
    X(TQ_JCL_FB2)             \
    X(TQ_JCL_FRA1)            \
    X(TQ_JCL_FRA2)            \
    X(TQ_JCL_OK1)             \
    X(TQ_JCL_OK2)             \
    X(TQ_JCL_OK4)             \
    X(TQ_JCL_OK5)             \
    X(TQ_JCL_R1)              \
    X(TQ_JCL_R10)             \
    X(TQ_JCL_R11)             \
    X(TQ_JCL_R12)             \
    X(TQ_JCL_R13)             \
    X(TQ_JCL_R2)              \
    X(TQ_JCL_R3)              \
    X(TQ_JCL_R4)              \
    X(TQ_JCL_R40)             \
    X(TQ_JCL_R5)              \
    X(TQ_JCL_R6)              \
    X(TQ_JCL_R7)              \
    X(TQ_JCL_R8)              \
    X(TQ_JCL_R9)              \
    X(TQ_JCL_RA3)             \
    X(TQ_JCL_RA3A)            \
    X(TQ_JCL_RA3B)            \
    X(TQ_JCL_RA3R)            \
    X(TQ_JCL_RA3V)            \
    X(TQ_JCL_RA3W)            \
    X(TQ_JCL_RA4)             \
    X(TQ_JCL_RA4A)            \
    X(TQ_JCL_RA4B)            \
    X(TQ_JCL_RC1)             \
    X(TQ_JCL_RC2)             \
    X(TQ_JCL_RC3)             \
    X(TQ_JCL_RC4)             \
    X(TQ_JCL_RC5)             \
    X(TQ_JCL_RR2)             \
    X(TQ_JCL_RR3)             \
    X(TQ_JCL_RR4)             \
    X(TQ_JCL_S1)              \
    X(TQ_JCL_S2)              \
    X(TQ_JCL_S3)              \
    X(TQ_JCL_S4)              \
    X(TQ_JCL_S5)              \
    X(TQ_JCL_S6)              \
    X(TQ_JCL_S7)              \
    X(TQ_JCL_SF0)             \
    X(TQ_JCL_SF1)             \
    X(TQ_JCL_SF2)             \
    X(TQ_JCL_SF3)             \
    X(TQ_JCL_SS1)             \
    X(TQ_JCL_SSF2)            \
    X(TQ_JCL_U1)              \
    X(TQ_JCL_U2)              \
    X(TQ_JCL_U3)              \
    X(TQ_JCL_U4)              \
    X(TQ_JCL_U5)              \
    X(TQ_JCL_U6)              \
    X(TQ_JCL_U7)              \
    X(TQ_JCL_UF0)             \
    X(TQ_JCL_UF1)             \
    X(TQ_JCL_UF2)             \
    X(TQ_JCL_UF3)             \
    X(TQ_JCL_UU1)             \
    X(TQ_JCL_UUF2)            \
    X(TQ_JCS_A1)              \
    X(TQ_JCS_A10)             \
    X(TQ_JCS_A11)             \
    X(TQ_JCS_A2)              \
    X(TQ_JCS_A2F)             \
    X(TQ_JCS_A3)              \
    X(TQ_JCS_A4)              \
    X(TQ_JCS_A5)              \
    X(TQ_JCS_A6)              \
    X(TQ_JCS_A7)              \
    X(TQ_JCS_A8)              \
    X(TQ_JCS_A80)             \
    X(TQ_JCS_A81)             \
    X(TQ_JCS_A83)             \
    X(TQ_JCS_A9)              \
    X(TQ_JCS_B1)              \
    X(TQ_JCS_B2)              \
    X(TQ_JCS_B3)              \
    X(TQ_JCS_B4)              \
    X(TQ_JCS_B5)              \
    X(TQ_JCS_B7)              \
    X(TQ_JCS_B8)              \
    X(TQ_JCS_B9)              \
    X(TQ_JCS_C1)              \
    X(TQ_JCS_C2)              \
    X(TQ_JCS_C3)              \
    X(TQ_JCS_C4)              \
    X(TQ_JCS_C5)              \
    X(TQ_JCS_CA2)             \
    X(TQ_JCS_CA3)             \
    X(TQ_JCS_CA4)             \
    X(TQ_JCS_CA5)             \
    X(TQ_JCS_CA6)             \
    X(TQ_JC_RA41)             \
    X(TQ_JI_FLPG)             \
    X(TQ_JI_NDX)              \
    X(TQ_JJ_BR01)             \
    X(TQ_JJ_BR03)             \
    X(TQ_JJ_BR10)             \
    X(TQ_JJ_BR30)             \
    X(TQ_JJ_CR1S)             \
    X(TQ_JJ_CR29)             \
    X(TQ_JJ_CR5P)             \
    X(TQ_JJ_CR5R)             \
    X(TQ_JJ_CRI)              \
    X(TQ_JJ_CRLI)             \
    X(TQ_JJ_CRT3)             \
    X(TQ_JJ_FLP2)             \
    X(TQ_JJ_GEN0)             \
    X(TQ_JJ_SECA)             \
    X(TQ_JJ_SLI)              \
    X(TQ_JJ_SLJ)              \
    X(TQ_JJ_XSHT)             \
    X(TQ_JM_GRMS)             \
    X(TQ_JM_LINP)             \
    X(TQ_JM_LJNP)             \
    X(TQ_JN_MTR2)             \
    X(TQ_JN_MTR3)             \
    X(TQ_JN_MTR5)             \
    X(TQ_JN_MTR7)             \
    X(TQ_JS_D02W)             \
    X(TQ_JS_D03W)             \
    X(TQ_JS_F05W)             \
    X(TQ_JS_F9FS)             \
    X(TQ_JV_PRFC)             \
    X(TQ_JV_PRFM)             \
    X(TQ_JV_PRZM)             \
    X(TQ_JV_PRZZ)             \
    X(TQ_JV_SS)               \
    X(TQ_JZ_CL3S)             \
    X(TQ_JZ_CLO3)             \
    X(TQ_JZ_CLO3D)            \
    X(TQ_JZ_CLO4)             \
    X(TQ_JZ_NTR)              \
    X(TQ_JZ_TRI)              \
    X(TQ_JZ_TRIG)             \
    X(TQ_J_ADDTR)             \
    X(TQ_J_ADTR)              \
    X(TQ_J_ADTR2)             \
    X(TQ_J_AFFTR)             \
    X(TQ_J_CLNT)              \
    X(TQ_J_CLP1)              \
    X(TQ_J_CLP3)              \
    X(TQ_J_CLPA1)             \
    X(TQ_J_CRTR4)             \
    X(TQ_J_DEPTR)             \
    X(TQ_J_DETR1)             \
    X(TQ_J_DLOO)              \
    X(TQ_J_DLOO6)             \
    X(TQ_J_G1OUT)             \
    X(TQ_J_GRTR)              \
    X(TQ_J_LIMMI)             \
    X(TQ_J_LMPT)              \
    X(TQ_J_MOVTR)             \
    X(TQ_J_OKR3L)             \
    X(TQ_J_OKR3R)             \
    X(TQ_J_OKR3U)             \
    X(TQ_J_RTR1)              \
    X(TQ_J_RTR6)              \
    X(TQ_J_RTR7)              \
    X(TQ_J_SECR)              \
    X(TQ_J_STRL)              \
    X(TQ_J_STRP)              \
    X(TQ_J_TRGR)              \
    X(TQ_J_TRP)               \
    X(TQ_J_TRP2)              \
    X(TQ_J_TRS4S)             \
    X(TQ_J_TRS4T)             \
    X(TQ_J_TRS5T)             \
    X(TQ_J_TS1)               \
    X(TQ_J_TS2)               \
    X(TQ_J_TS6)               \
    X(TQ_MM_CMS)              \
    X(TQ_MM_KA4)              \
    X(TQ_MM_KKKA)             \
    X(TQ_MM_KKKP)             \
    X(TQ_MM_KKKR)             \
    X(TQ_MM_XSHT)             \
    X(TQ_NJ_ANCR)             \
    X(TQ_NJ_BI)               \
    X(TQ_NJ_CL1)              \
    X(TQ_NJ_CLO)              \
    X(TQ_NJ_LC)               \
    X(TQ_NJ_LTS)              \
    X(TQ_NJ_MC)               \
    X(TQ_NJ_MC1)              \
    X(TQ_NJ_OSJ)              \
    X(TQ_NJ_PRF2)             \
    X(TQ_NJ_SORT)             \
    X(TQ_NJ_SRTL)             \
    X(TQ_NN_XYW)              \
    X(TQ_SS_PRFC)             \
    X(TQ_ZH_TR)               \
    X(TQ_ZJ_TR)

// Turns each list entry into the tokens +1 and ignores the name. Because the plus sign is part of
// the expansion, the entries join into a sum with no separator between them: three entries after
// the leading 0 in the check give 0 +1 +1 +1, which is 3. The macro is needed only for the check
// below and is undefined straight after it, so it does not reach the files that include this
// header.
#define TQ_NATIVE_ROUTINE_COUNT(name) +1
// Compares the table's size with the number of list entries times the size of one function
// pointer. The struct has 342 members, so with 8-byte pointers it takes 2736 bytes and the list
// must also add up to 342; a routine added on one side only gives 343 against 342 and stops the
// build. The parentheses around the sum matter, as without them only the last +1 would be
// multiplied by the pointer size. The comparison relies on the struct holding function pointers
// alone, all of one size and with no padding. It compares counts and not spellings, so keep the
// names themselves paired when editing either list.
static_assert(sizeof(TqNativeRoutines) ==
                  (0 TQ_NATIVE_ROUTINES(TQ_NATIVE_ROUTINE_COUNT)) * sizeof(void (*)()),
              "the list names every member of the table");
#undef TQ_NATIVE_ROUTINE_COUNT

// The table the module calls through; one per process.
TqNativeRoutines& tqNativeRoutines();
