#pragma once
// List of object pointers, not owned; the archive form is the count and each object with its class
// tag.
#include "afx/clist.h"

class CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
public:
    using CList<CObject*, CObject*>::CList;
};
