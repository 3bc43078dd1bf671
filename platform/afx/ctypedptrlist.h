/*
 * Gives an untyped pointer list the element type TYPE without storing anything of its own. Each
 * call goes to BASE_CLASS, and what comes back is converted: the non-const accessors hand out a
 * reference to the list's own slot, while the const ones and the removals return a converted copy
 * of the pointer.
 */
#pragma once
// A pointer list of a given element type over CObList or CPtrList.
#include "afx/coblist.h"
#include "afx/cptrlist.h"

template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
public:
    explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    // The slot is reinterpreted in place, so assigning through the result changes the list. No
    // pointer adjustment takes place, so TYPE must be a pointer whose bits equal those of the
    // stored base pointer.
    TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetHead()); }
    TYPE GetHead() const { return afx::collectionCast<TYPE>(BASE_CLASS::GetHead()); }
    TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetTail()); }
    TYPE GetTail() const { return afx::collectionCast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return afx::collectionCast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return afx::collectionCast<TYPE>(BASE_CLASS::RemoveTail()); }
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
    // The base moves rPosition on and returns the element it named before, so a loop tests
    // rPosition before each call.
    TYPE& GetNext(POSITION& rPosition) {
        return reinterpret_cast<TYPE&>(BASE_CLASS::GetNext(rPosition));
    }
    TYPE GetNext(POSITION& rPosition) const {
        return afx::collectionCast<TYPE>(BASE_CLASS::GetNext(rPosition));
    }
    TYPE& GetPrev(POSITION& rPosition) {
        return reinterpret_cast<TYPE&>(BASE_CLASS::GetPrev(rPosition));
    }
    TYPE GetPrev(POSITION& rPosition) const {
        return afx::collectionCast<TYPE>(BASE_CLASS::GetPrev(rPosition));
    }
    TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetAt(position)); }
    TYPE GetAt(POSITION position) const {
        return afx::collectionCast<TYPE>(BASE_CLASS::GetAt(position));
    }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
    POSITION InsertBefore(POSITION position, TYPE newElement) {
        return BASE_CLASS::InsertBefore(position, newElement);
    }
    POSITION InsertAfter(POSITION position, TYPE newElement) {
        return BASE_CLASS::InsertAfter(position, newElement);
    }
    POSITION Find(TYPE searchValue, POSITION startAfter = nullptr) const {
        return BASE_CLASS::Find(searchValue, startAfter);
    }
};
