#pragma once
// MFC's hash map. Iteration (GetStartPosition / GetNextAssoc) visits the
// associations in the order they were first added, so that every run of the
// system walks a map the same way; the current association may be removed
// during a walk.
#include <unordered_map>

#include "afx/afxcollectionhelpers.h"
#include "afx/cexception.h"

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
    struct CAssoc {
        CAssoc* pNext;
        CAssoc* pPrev;
        KEY key;
        VALUE value;
    };

public:
    using BASE_KEY = KEY;
    using BASE_ARG_KEY = ARG_KEY;
    using BASE_VALUE = VALUE;
    using BASE_ARG_VALUE = ARG_VALUE;

    explicit CMap(INT_PTR = 10) {}
    ~CMap() override { RemoveAll(); }
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_index.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_index.empty(); }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
        const CAssoc* assoc = find(key);
        if (!assoc) return FALSE;
        rValue = assoc->value;
        return TRUE;
    }
    BOOL LookupKey(ARG_KEY key, KEY& rKey) const {
        const CAssoc* assoc = find(key);
        if (!assoc) return FALSE;
        rKey = assoc->key;
        return TRUE;
    }
    VALUE* PLookup(ARG_KEY key) {
        CAssoc* assoc = find(key);
        return assoc ? &assoc->value : nullptr;
    }
    // The value of the key, added with a default value when missing.
    VALUE& operator[](ARG_KEY key) {
        KEY k(key);
        auto found = m_index.find(k);
        if (found != m_index.end()) return found->second->value;
        CAssoc* assoc = new CAssoc{nullptr, m_pTail, k, VALUE()};
        if (m_pTail) {
            m_pTail->pNext = assoc;
        } else {
            m_pHead = assoc;
        }
        m_pTail = assoc;
        if (m_deferredHashSize != 0) {
            m_index.reserve(m_deferredHashSize);
            m_deferredHashSize = 0;
        }
        m_index.emplace(std::move(k), assoc);
        return assoc->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key) {
        auto found = m_index.find(KEY(key));
        if (found == m_index.end()) return FALSE;
        CAssoc* assoc = found->second;
        m_index.erase(found);
        if (assoc->pPrev) {
            assoc->pPrev->pNext = assoc->pNext;
        } else {
            m_pHead = assoc->pNext;
        }
        if (assoc->pNext) {
            assoc->pNext->pPrev = assoc->pPrev;
        } else {
            m_pTail = assoc->pPrev;
        }
        delete assoc;
        return TRUE;
    }
    void RemoveAll() {
        CAssoc* assoc = m_pHead;
        while (assoc) {
            CAssoc* next = assoc->pNext;
            delete assoc;
            assoc = next;
        }
        m_pHead = m_pTail = nullptr;
        m_index.clear();
    }

    POSITION GetStartPosition() const { return reinterpret_cast<POSITION>(m_pHead); }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
        auto* assoc = reinterpret_cast<CAssoc*>(rNextPosition);
        if (!assoc) AfxThrowInvalidArgException();
        rKey = assoc->key;
        rValue = assoc->value;
        rNextPosition = reinterpret_cast<POSITION>(assoc->pNext);
    }

    UINT GetHashTableSize() const {
        return m_deferredHashSize != 0 ? m_deferredHashSize
                                       : static_cast<UINT>(m_index.bucket_count());
    }
    // Without `bAllocNow` the table is made when the first association comes,
    // as MFC does: a map sized for many entries that is never filled (one in
    // each of thousands of objects) then costs nothing.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
        m_deferredHashSize = !bAllocNow && m_index.empty() ? hashSize : 0;
        if (m_deferredHashSize == 0) m_index.reserve(hashSize);
    }

    // The count, then each key and its value.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(GetCount()));
            for (CAssoc* assoc = m_pHead; assoc; assoc = assoc->pNext) {
                SerializeElements<KEY>(ar, &assoc->key, 1);
                SerializeElements<VALUE>(ar, &assoc->value, 1);
            }
            return;
        }
        const DWORD_PTR count = ar.ReadCount();
        for (DWORD_PTR i = 0; i < count; ++i) {
            KEY key{};
            VALUE value{};
            SerializeElements<KEY>(ar, &key, 1);
            SerializeElements<VALUE>(ar, &value, 1);
            (*this)[key] = value;
        }
    }

private:
    CAssoc* find(ARG_KEY key) const {
        auto found = m_index.find(KEY(key));
        return found == m_index.end() ? nullptr : found->second;
    }

    CAssoc* m_pHead = nullptr;
    CAssoc* m_pTail = nullptr;
    std::unordered_map<KEY, CAssoc*> m_index;
    UINT m_deferredHashSize = 0;  // the table InitHashTable asked for, not made yet
};
