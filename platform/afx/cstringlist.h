#pragma once
// List of texts; the archive form is the count and each text.
#include "afx/clist.h"

class CStringList : public CList<CString, const CString&> {
    DECLARE_SERIAL(CStringList)
public:
    using CList<CString, const CString&>::CList;
};
