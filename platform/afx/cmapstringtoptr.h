#pragma once
// Map from text to an untyped pointer, not owned.
#include "afx/cmap.h"

class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    using CMap<CString, LPCTSTR, void*, void*>::CMap;
    // Holds plain pointers, which have no archive form: serialising does nothing.
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};
