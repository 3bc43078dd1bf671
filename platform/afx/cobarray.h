#pragma once
// Array of object pointers; the archive form is the count and each object with its class tag. The
// objects are not owned.
#include "afx/carray.h"

class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
public:
    using CArray<CObject*, CObject*>::CArray;
};
