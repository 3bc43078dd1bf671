/*
 * Puts typed keys and values over an untyped map, using the BASE_KEY, BASE_VALUE and BASE_ARG_KEY
 * types that the base must define. Reads go through an untyped local and are then converted, while
 * operator[] exposes the stored slot itself.
 */
#pragma once
// A map of a given key and pointer type over one of the untyped maps
// (CMapStringToPtr, CMapStringToOb, CMapPtrToPtr, CMapWordToPtr ...).
#include "afx/cmapptrtoptr.h"
#include "afx/cmapstringtoob.h"
#include "afx/cmapstringtoptr.h"
#include "afx/cmapwordtoob.h"
#include "afx/cmapwordtoptr.h"

template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
    using BaseKey = typename BASE_CLASS::BASE_KEY;
    using BaseValue = typename BASE_CLASS::BASE_VALUE;
    using BaseArgKey = typename BASE_CLASS::BASE_ARG_KEY;

public:
    explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    // On a miss rValue is left as the caller had it, so test the result before using it.
    BOOL Lookup(BaseArgKey key, VALUE& rValue) const {
        BaseValue value{};
        if (!BASE_CLASS::Lookup(key, value)) return FALSE;
        rValue = afx::collectionCast<VALUE>(value);
        return TRUE;
    }
    // Reinterprets the slot in place, so VALUE must have the same size and representation as
    // BaseValue.
    VALUE& operator[](BaseArgKey key) {
        return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key));
    }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const {
        BaseKey key{};
        BaseValue value{};
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = afx::collectionCast<KEY>(key);
        rValue = afx::collectionCast<VALUE>(value);
    }
};
