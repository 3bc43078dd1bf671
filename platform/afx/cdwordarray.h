#pragma once
// Array of 32-bit unsigned values; the archive form is the count and the values.
#include "afx/carray.h"

class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
public:
    using CArray<DWORD, DWORD>::CArray;
};
