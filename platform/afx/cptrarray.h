#pragma once
// Array of untyped pointers, not owned.
#include "afx/carray.h"

class CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
public:
    using CArray<void*, void*>::CArray;
    // Holds plain pointers, which have no archive form: serialising does nothing.
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};
