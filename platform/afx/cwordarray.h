#pragma once
// Array of 16-bit unsigned values; the archive form is the count and the values.
#include "afx/carray.h"

class CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
public:
    using CArray<WORD, WORD>::CArray;
};
