#pragma once
// What the collection templates share: element serialisation and the bound on
// counts read from an archive.
#include <type_traits>

#include "afx/carchive.h"
#include "afx/cexception.h"
#include "afx/cobject.h"
#include "wincore/cstring.h"

namespace afx {
// Collections are read in batches of this many elements, so a damaged count
// meets the end of the archive before it can claim a huge allocation.
constexpr INT_PTR kSerializeBatch = 4096;
}  // namespace afx

// Writes or reads nCount elements in the archive's form: texts as strings,
// object pointers as tagged objects, objects of the library by their own
// Serialize and plain values as their bytes. A collection of another element
// type specialises this template; without that, serialising it raises
// CNotSupportedException.
template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount) {
    if constexpr (std::is_same_v<TYPE, CString>) {
        for (INT_PTR i = 0; i < nCount; ++i) {
            if (ar.IsStoring()) {
                ar << pElements[i];
            } else {
                ar >> pElements[i];
            }
        }
    } else if constexpr (std::is_pointer_v<TYPE> &&
                         std::is_base_of_v<CObject,
                                           std::remove_cv_t<std::remove_pointer_t<TYPE>>>) {
        using Target = std::remove_cv_t<std::remove_pointer_t<TYPE>>;
        for (INT_PTR i = 0; i < nCount; ++i) {
            if (ar.IsStoring()) {
                ar << static_cast<const CObject*>(pElements[i]);
            } else {
                pElements[i] = static_cast<TYPE>(ar.ReadObject(Target::GetThisClass()));
            }
        }
    } else if constexpr (std::is_base_of_v<CObject, TYPE>) {
        for (INT_PTR i = 0; i < nCount; ++i) pElements[i].Serialize(ar);
    } else if constexpr (std::is_trivially_copyable_v<TYPE>) {
        const auto bytes = static_cast<UINT>(sizeof(TYPE) * nCount);
        if (ar.IsStoring()) {
            ar.Write(pElements, bytes);
        } else if (ar.Read(pElements, bytes) != bytes) {
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        }
    } else {
        // A value with its own resources has no byte form: the collection's
        // user specialises this template, and until then serialising refuses
        // instead of writing addresses.
        (void)pElements;
        if (nCount > 0) AfxThrowNotSupportedException();
    }
}

template <class TYPE, class ARG_TYPE>
BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
    return *pElement1 == *pElement2;
}

namespace afx {
// Casts between the stored pointer of an untyped collection and the pointer
// type of its typed wrapper.
template <class TO, class FROM>
TO collectionCast(FROM value) {
    if constexpr (std::is_pointer_v<TO> && std::is_pointer_v<FROM>) {
        return static_cast<TO>(
            const_cast<std::remove_const_t<std::remove_pointer_t<FROM>>*>(value));
    } else {
        return static_cast<TO>(value);
    }
}
}  // namespace afx
