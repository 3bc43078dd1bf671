#pragma once
// Map from text to an object pointer, not owned; the archive form is the count and each key and
// object.
#include "afx/cmap.h"

class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {
    DECLARE_SERIAL(CMapStringToOb)
public:
    using CMap<CString, LPCTSTR, CObject*, CObject*>::CMap;
};
