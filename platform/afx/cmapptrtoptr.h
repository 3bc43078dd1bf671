#pragma once
// Map from pointer to pointer, neither owned.
#include "afx/cmap.h"

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    using CMap<void*, void*, void*, void*>::CMap;
    // Holds plain pointers, which have no archive form: serialising does nothing.
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};
