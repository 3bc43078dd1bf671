#pragma once
// Array of bytes; the archive form is the count and the bytes.
#include "afx/carray.h"

class CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
public:
    using CArray<BYTE, BYTE>::CArray;
};
