/*
 * Deletes the held objects before the array is emptied, destroyed or loaded over; CObArray itself
 * drops only pointers.
 */
#include "tqbase/tqbsobarray.h"

IMPLEMENT_SERIAL(TqBsObArray, CObArray, 1)

TqBsObArray::~TqBsObArray() {
    RemoveAll();
}

void TqBsObArray::RemoveAll() {
    for (INT_PTR k = 0; k < GetSize(); ++k) delete GetAt(k);
    SetSize(0);
}

void TqBsObArray::Serialize(CArchive& ar) {
    if (ar.IsLoading()) RemoveAll();
    CObArray::Serialize(ar);
}
