#pragma once
// Map from a 16-bit value to an object pointer, not owned.
#include "afx/cmap.h"

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
    DECLARE_SERIAL(CMapWordToOb)
public:
    using CMap<WORD, WORD, CObject*, CObject*>::CMap;
};
