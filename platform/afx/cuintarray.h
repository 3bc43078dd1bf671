#pragma once
// Array of 32-bit unsigned values.
#include "afx/carray.h"

class CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
public:
    using CArray<UINT, UINT>::CArray;
};
