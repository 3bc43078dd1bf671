/*
 * A list of separately allocated nodes, where a position is just a node pointer in another type.
 * Single insertions end in linkBetween and single removals in unlink, which keep the neighbour
 * links, both end pointers and the count in step. Accessors pass their node through need, which
 * turns a null into an exception. The whole list can be copied onto another or written to and read
 * from an archive.
 */
#pragma once
// MFC's doubly linked list with POSITION iteration. A position is the address
// of a node; positions stay valid until their own node is removed. Asking the
// head or tail of an empty list, or passing a null position where a node is
// needed, raises CInvalidArgException.
#include <algorithm>

#include "afx/afxcollectionhelpers.h"
#include "afx/cexception.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    using BASE_TYPE = TYPE;
    using BASE_ARG_TYPE = ARG_TYPE;

    // The block size is accepted but ignored; nodes are allocated one at a time.
    explicit CList(INT_PTR = 10) {}
    ~CList() override { RemoveAll(); }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return need(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return need(m_pNodeHead)->data; }
    TYPE& GetTail() { return need(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return need(m_pNodeTail)->data; }

    TYPE RemoveHead() { return take(need(m_pNodeHead)); }
    TYPE RemoveTail() { return take(need(m_pNodeTail)); }

    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(GetHeadPosition(), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(GetTailPosition(), newElement); }
    void AddHead(const CList* pNewList) {
        if (!pNewList) AfxThrowInvalidArgException();
        // Going from the tail while adding at the head keeps the order: {1, 2} added to {3} gives
        // {1, 2, 3}.
        for (POSITION pos = pNewList->GetTailPosition(); pos;) AddHead(pNewList->GetPrev(pos));
    }
    void AddTail(const CList* pNewList) {
        if (!pNewList) AfxThrowInvalidArgException();
        // Fixed before the loop, so adding {1, 2} to itself stops at {1, 2, 1, 2} instead of
        // chasing its own growing tail.
        const INT_PTR count = pNewList->GetCount();  // the list may be this one
        POSITION pos = pNewList->GetHeadPosition();
        for (INT_PTR i = 0; i < count; ++i) AddTail(pNewList->GetNext(pos));
    }

    void RemoveAll() {
        CNode* node = m_pNodeHead;
        while (node) {
            // Read before the delete, since the node's memory is gone afterwards.
            CNode* next = node->pNext;
            delete node;
            node = next;
        }
        m_pNodeHead = m_pNodeTail = nullptr;
        m_nCount = 0;
    }

    POSITION GetHeadPosition() const { return toPos(m_pNodeHead); }
    POSITION GetTailPosition() const { return toPos(m_pNodeTail); }
    TYPE& GetNext(POSITION& rPosition) {
        CNode* node = need(fromPos(rPosition));
        // The position moves on before the element is returned and becomes null after the last
        // one. A caller that saved the old position can therefore remove that node and carry on.
        rPosition = toPos(node->pNext);
        return node->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const {
        CNode* node = need(fromPos(rPosition));
        rPosition = toPos(node->pNext);
        return node->data;
    }
    TYPE& GetPrev(POSITION& rPosition) {
        CNode* node = need(fromPos(rPosition));
        rPosition = toPos(node->pPrev);
        return node->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const {
        CNode* node = need(fromPos(rPosition));
        rPosition = toPos(node->pPrev);
        return node->data;
    }
    TYPE& GetAt(POSITION position) { return need(fromPos(position))->data; }
    const TYPE& GetAt(POSITION position) const { return need(fromPos(position))->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { need(fromPos(pos))->data = newElement; }
    void RemoveAt(POSITION position) { unlink(need(fromPos(position))); }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
        // next is null only when the list is empty; the new node then becomes both head and tail.
        CNode* next = position ? fromPos(position) : m_pNodeHead;
        return linkBetween(next ? next->pPrev : nullptr, next, newElement);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
        CNode* prev = position ? fromPos(position) : m_pNodeTail;
        return linkBetween(prev, prev ? prev->pNext : nullptr, newElement);
    }

    // The first element equal to the value after startAfter (from the head
    // when null); null when there is none.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
        // Passing the last result back in finds the next duplicate, as the search starts behind
        // it.
        CNode* node = startAfter ? fromPos(startAfter)->pNext : m_pNodeHead;
        for (; node; node = node->pNext) {
            if (CompareElements<TYPE, std::remove_cv_t<std::remove_reference_t<ARG_TYPE>>>(
                    &node->data, &searchValue)) {
                return toPos(node);
            }
        }
        return nullptr;
    }
    POSITION FindIndex(INT_PTR nIndex) const {
        // An index out of range gives null, not an exception. The walk from the head takes time in
        // proportion to the index.
        if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
        CNode* node = m_pNodeHead;
        while (nIndex-- > 0) node = node->pNext;
        return toPos(node);
    }

    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            // The count goes first because loading needs it to know how many elements to read.
            ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
            for (CNode* node = m_pNodeHead; node; node = node->pNext) {
                SerializeElements<TYPE>(ar, &node->data, 1);
            }
            return;
        }
        const DWORD_PTR count = ar.ReadCount();
        for (DWORD_PTR i = 0; i < count; ++i) {
            TYPE value{};
            SerializeElements<TYPE>(ar, &value, 1);
            // Loading appends; elements already in the list stay in front.
            AddTail(value);
        }
    }

private:
    static POSITION toPos(CNode* node) { return reinterpret_cast<POSITION>(node); }
    // No check is possible here: the position must come from this list, and its node must still
    // exist.
    static CNode* fromPos(POSITION pos) { return reinterpret_cast<CNode*>(pos); }
    static CNode* need(CNode* node) {
        if (!node) AfxThrowInvalidArgException();
        return node;
    }
    // A new node between two neighbours (null at the ends of the list).
    POSITION linkBetween(CNode* prev, CNode* next, ARG_TYPE newElement) {
        // Both links are set before a neighbour points at the node. If copying the element throws,
        // the list is unchanged.
        CNode* node = new CNode{next, prev, TYPE(newElement)};
        (next ? next->pPrev : m_pNodeTail) = node;
        (prev ? prev->pNext : m_pNodeHead) = node;
        ++m_nCount;
        return toPos(node);
    }
    TYPE take(CNode* node) {
        // The value is copied out before unlink frees the node that holds it.
        TYPE value = node->data;
        unlink(node);
        return value;
    }
    // A missing neighbour means the node is at that end, so the head or tail pointer moves
    // instead. For the only node both become null.
    void unlink(CNode* node) {
        if (node->pPrev) {
            node->pPrev->pNext = node->pNext;
        } else {
            m_pNodeHead = node->pNext;
        }
        if (node->pNext) {
            node->pNext->pPrev = node->pPrev;
        } else {
            m_pNodeTail = node->pPrev;
        }
        delete node;
        --m_nCount;
    }

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    // Kept by linkBetween, unlink and RemoveAll, so asking for the count needs no walk.
    INT_PTR m_nCount = 0;
};
