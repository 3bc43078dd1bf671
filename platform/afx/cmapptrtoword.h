#pragma once
// Map from a pointer to a 16-bit value.
#include "afx/cmap.h"

class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    using CMap<void*, void*, WORD, WORD>::CMap;
    // Holds plain pointers, which have no archive form: serialising does nothing.
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};
