#pragma once
// Map from a 16-bit value to an untyped pointer, not owned.
#include "afx/cmap.h"

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    using CMap<WORD, WORD, void*, void*>::CMap;
    // Holds plain pointers, which have no archive form: serialising does nothing.
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};
