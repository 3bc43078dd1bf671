#pragma once
// Array of texts; the archive form is the count and each text in the string form.
#include "afx/carray.h"

class CStringArray : public CArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
public:
    using CArray<CString, const CString&>::CArray;
};
