/*
 * Keeps the elements in a std::vector behind MFC's signed-index interface. Element access goes
 * through checked(), which raises before the vector is touched, while SetAtGrow and InsertAt also
 * accept positions past the end and fill the gap with value-initialised elements. Calls that take
 * an element or another array let it belong to this one, copying it before the storage changes.
 * Serialize writes a count followed by the elements and rebuilds the array from the same form.
 */
#pragma once
// MFC's growable array. An index out of range raises CInvalidArgException
// (as the library's release builds do) instead of touching foreign memory.
#include <algorithm>
#include <utility>
#include <vector>

#include "afx/afxcollectionhelpers.h"
#include "afx/cexception.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    using BASE_TYPE = TYPE;
    using BASE_ARG_TYPE = ARG_TYPE;

    CArray() = default;
    CArray(const CArray&) = default;
    CArray& operator=(const CArray&) = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    // Growing appends value-initialised elements and shrinking drops the tail; growing can move
    // the storage, so pointers from GetData() must be fetched again.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
        if (nNewSize < 0) AfxThrowInvalidArgException();
        if (nGrowBy > 0) m_nGrowBy = nGrowBy;
        m_data.resize(static_cast<std::size_t>(nNewSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_data[checked(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_data[checked(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[checked(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_data[checked(nIndex)]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_data[checked(nIndex)]; }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
        if (nIndex < 0) AfxThrowInvalidArgException();
        TYPE copy(newElement);  // the argument may live in this array
        if (nIndex >= GetSize()) SetSize(nIndex + 1);
        m_data[static_cast<std::size_t>(nIndex)] = std::move(copy);
    }
    INT_PTR Add(ARG_TYPE newElement) {
        m_data.push_back(TYPE(newElement));
        return GetSize() - 1;
    }
    // Returns the old size, which is the index of the first appended element.
    INT_PTR Append(const CArray& src) {
        const INT_PTR old = GetSize();
        if (&src == this) {
            // A vector may not insert a range of its own elements, hence the copy.
            std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return old;
    }
    void Copy(const CArray& src) {
        if (&src != this) m_data = src.m_data;
    }
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
        if (nIndex < 0 || nCount < 0) AfxThrowInvalidArgException();
        TYPE copy(newElement);
        // At or past the end: with 3 elements, inserting 2 at index 5 resizes to 7, leaves 3 and 4
        // value-initialised and fills 5 and 6.
        if (nIndex >= GetSize()) {
            SetSize(nIndex + nCount);
            std::fill(m_data.begin() + nIndex, m_data.end(), copy);
        } else {
            m_data.insert(m_data.begin() + nIndex, static_cast<std::size_t>(nCount), copy);
        }
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
        if (!pNewArray || nStartIndex < 0) AfxThrowInvalidArgException();
        // Copied first because pNewArray may be this very array, whose range the resize and insert
        // would disturb.
        const std::vector<TYPE> copy(pNewArray->m_data);
        if (nStartIndex > GetSize()) SetSize(nStartIndex);
        m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
        // The range may end exactly at the size: with 5 elements, index 3 accepts a count of 2 and
        // raises for 3.
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize()) AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

    // The count (WriteCount form), then the elements (SerializeElements).
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
            SerializeElements<TYPE>(ar, GetData(), GetSize());
            return;
        }
        // The count is read before the old contents are dropped, so a failure here leaves the
        // array as it was.
        const DWORD_PTR count = ar.ReadCount();
        RemoveAll();
        INT_PTR done = 0;
        // Growing batch by batch ties memory use to the elements read so far, not to a count that
        // may be damaged. GetData() is called after each SetSize because growing can move the
        // elements.
        while (static_cast<DWORD_PTR>(done) < count) {
            const auto batch = static_cast<INT_PTR>(
                std::min<DWORD_PTR>(count - done, static_cast<DWORD_PTR>(afx::kSerializeBatch)));
            SetSize(done + batch);
            SerializeElements<TYPE>(ar, GetData() + done, batch);
            done += batch;
        }
    }

protected:
    std::size_t checked(INT_PTR nIndex) const {
        if (nIndex < 0 || nIndex >= GetSize()) AfxThrowInvalidArgException();
        return static_cast<std::size_t>(nIndex);
    }

    std::vector<TYPE> m_data;
    INT_PTR m_nGrowBy = -1;
};
