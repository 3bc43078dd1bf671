#pragma once
// Map from text to text (keys compared exactly); the archive form is the count and each key and
// value.
#include "afx/cmap.h"

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
    DECLARE_SERIAL(CMapStringToString)
public:
    using CMap<CString, LPCTSTR, CString, LPCTSTR>::CMap;
};
