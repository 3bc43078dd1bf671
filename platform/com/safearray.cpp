/*
 * Creates, copies, resizes and frees SAFEARRAY blocks and moves single elements in and out of
 * them. An array is two heap blocks: a descriptor with a hidden header holding the element type,
 * and a zeroed data block whose pointer stays null when there are no elements. Element access goes
 * through cellOffset, which turns an index vector into a byte offset, and ownership is decided by
 * the type read back from the header. The lock count in the descriptor is the shared state: while
 * it is above zero, SafeArrayDestroy and SafeArrayRedim refuse to run, so pointers handed out stay
 * valid.
 */
#include "com/safearray.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "com/iunknown.h"

namespace {

// The element type lives in front of the descriptor, as on Windows.
struct ArrayHeader {
    VARTYPE vt;
    // Widens the header so that the descriptor after it keeps the alignment calloc gave the block:
    // 16 bytes with a 64-bit size_t.
    std::size_t padding;
};

// Zero means that arrays cannot hold the type; SafeArrayCreate turns that into a null result.
std::size_t elementSize(VARTYPE vt) {
    switch (vt) {
        case VT_I1:
        case VT_UI1:
            return 1;
        case VT_I2:
        case VT_UI2:
        case VT_BOOL:
            return 2;
        case VT_I4:
        case VT_UI4:
        case VT_INT:
        case VT_UINT:
        case VT_R4:
        case VT_ERROR:
            return 4;
        case VT_I8:
        case VT_UI8:
        case VT_R8:
        case VT_CY:
        case VT_DATE:
            return 8;
        case VT_BSTR:
            return sizeof(BSTR);
        case VT_UNKNOWN:
        case VT_DISPATCH:
            return sizeof(IUnknown*);
        case VT_VARIANT:
            return sizeof(VARIANT);
        default:
            return 0;
    }
}

// The flags describe the contents to callers. The functions here branch on the type in the header
// instead, so the two have to agree.
USHORT featuresOf(VARTYPE vt) {
    USHORT f = FADF_HAVEVARTYPE;
    if (vt == VT_BSTR) f |= FADF_BSTR;
    if (vt == VT_UNKNOWN) f |= FADF_UNKNOWN;
    if (vt == VT_DISPATCH) f |= FADF_DISPATCH;
    if (vt == VT_VARIANT) f |= FADF_VARIANT;
    return f;
}

// Steps back from the descriptor to its header, so it works only on descriptors that came from
// allocate; one built on the stack has no header to read.
VARTYPE typeOf(const SAFEARRAY* psa) {
    return (reinterpret_cast<const ArrayHeader*>(psa) - 1)->vt;
}

// One dimension with no elements makes the whole product 0. A descriptor whose cDims is still 0
// counts as 1 element.
std::size_t totalElements(const SAFEARRAY* psa) {
    std::size_t n = 1;
    for (USHORT i = 0; i < psa->cDims; ++i) n *= psa->rgsabound[i].cElements;
    return n;
}

// Makes only the descriptor. Everything but the type is zero: no locks, no data, and cDims and
// cbElements left for the caller to fill in.
SAFEARRAY* allocate(VARTYPE vt, UINT cDims) {
    // SAFEARRAY already declares one bound, so the size is taken up to rgsabound and the bounds
    // are added in full.
    const std::size_t bytes = sizeof(ArrayHeader) + offsetof(SAFEARRAY, rgsabound) +
                              sizeof(SAFEARRAYBOUND) * (cDims > 0 ? cDims : 1);
    void* block = std::calloc(1, bytes);
    if (!block) return nullptr;
    auto* header = static_cast<ArrayHeader*>(block);
    header->vt = vt;
    return reinterpret_cast<SAFEARRAY*>(header + 1);
}

// Frees the descriptor from the header on, where the allocation began. The data block is not
// touched and has to be freed separately, or belong to someone else as in SafeArrayRedim.
void release(SAFEARRAY* psa) {
    std::free(reinterpret_cast<ArrayHeader*>(psa) - 1);
}

// Releases what the elements own (strings, references, variants).
void clearElements(SAFEARRAY* psa) {
    // An array without elements has no block. The slots are not reset after release, so the caller
    // must discard the memory and not clear it twice.
    if (!psa->pvData) return;
    const VARTYPE vt = typeOf(psa);
    const std::size_t n = totalElements(psa);
    if (vt == VT_BSTR) {
        auto* items = static_cast<BSTR*>(psa->pvData);
        for (std::size_t i = 0; i < n; ++i) SysFreeString(items[i]);
    } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
        auto* items = static_cast<IUnknown**>(psa->pvData);
        for (std::size_t i = 0; i < n; ++i) {
            if (items[i]) items[i]->Release();
        }
    } else if (vt == VT_VARIANT) {
        // Types below VT_BSTR own nothing: a block of a million numbers and
        // empty cells is let go without a call for each.
        auto* items = static_cast<VARIANT*>(psa->pvData);
        for (std::size_t i = 0; i < n; ++i)
            if (items[i].vt >= VT_BSTR) VariantClear(&items[i]);
    }
}

// Bounds are stored last dimension first while indices come dimension 1 first, hence the reversed
// lookup. With 3 by 4 VT_I4 elements and both lower bounds 1, indices {2, 3} give cell 1 + 2 * 3 =
// 7 and offset 28.
HRESULT cellOffset(const SAFEARRAY* psa, const LONG* rgIndices, std::size_t& offset) {
    if (!psa || !rgIndices) return E_INVALIDARG;
    std::size_t cell = 0, stride = 1;
    for (USHORT d = 0; d < psa->cDims; ++d) {
        const SAFEARRAYBOUND& b = psa->rgsabound[psa->cDims - 1 - d];
        // Widened to 64 bits so that subtracting a negative lower bound from a large index cannot
        // overflow. In a dimension with no elements every index is refused, so a null data pointer
        // is never offset.
        const long long index = static_cast<long long>(rgIndices[d]) - b.lLbound;
        if (index < 0 || index >= static_cast<long long>(b.cElements)) return DISP_E_BADINDEX;
        cell += static_cast<std::size_t>(index) * stride;
        stride *= b.cElements;
    }
    offset = cell * psa->cbElements;
    return S_OK;
}

// A large block is asked for in 2 MB pages where the system gives them: its
// fresh pages then fault in a few large faults instead of one per 4 KB (a
// block of a quarter million cells read at once is 4 MB). Only advice, given
// before the block is first written.
void adviseLargePages(void* p, std::size_t bytes) {
    constexpr std::uintptr_t kLarge = std::uintptr_t(2) << 20;
    if (bytes < 2 * kLarge) return;
    // The start is rounded up and the end down to 2 MB, so the advice stays inside the block. A
    // block of 8 MB at address 5 MB is advised from 6 MB to 12 MB.
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(p) + kLarge - 1) & ~(kLarge - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kLarge - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* rgsabound) {
    const std::size_t size = elementSize(vt);
    // cDims is stored in a USHORT, which sets the upper limit.
    if (size == 0 || cDims == 0 || cDims > 0xFFFF || !rgsabound) return nullptr;
    std::size_t count = 1;
    for (UINT i = 0; i < cDims; ++i) {
        const ULONG n = rgsabound[i].cElements;
        // Dividing instead of multiplying keeps the test itself from overflowing; passing it means
        // count * n * size fits in size_t. An n of 0 is skipped to avoid dividing by it.
        if (n != 0 && count > std::numeric_limits<std::size_t>::max() / n / size) return nullptr;
        count *= n;
    }
    SAFEARRAY* psa = allocate(vt, cDims);
    if (!psa) return nullptr;
    psa->cDims = static_cast<USHORT>(cDims);
    psa->fFeatures = featuresOf(vt);
    psa->cbElements = static_cast<ULONG>(size);
    // The caller gives dimension 1 first; the descriptor keeps it last.
    for (UINT i = 0; i < cDims; ++i) psa->rgsabound[cDims - 1 - i] = rgsabound[i];
    if (count > 0) {
        // Zeroed bytes are empty variants (VT_EMPTY is 0): nothing more to do.
        static_assert(VT_EMPTY == 0);
        psa->pvData = std::calloc(count, size);
        if (!psa->pvData) {
            release(psa);
            return nullptr;
        }
        adviseLargePages(psa->pvData, count * size);
    }
    return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
    const SAFEARRAYBOUND bound{cElements, lLbound};
    return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
    if (!psa) return S_OK;
    if (psa->cLocks > 0) return DISP_E_ARRAYISLOCKED;
    // Must come before both frees, since it reads the type and bounds from the descriptor and the
    // elements from the data block.
    clearElements(psa);
    std::free(psa->pvData);
    release(psa);
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut) {
    if (!ppsaOut) return E_INVALIDARG;
    *ppsaOut = nullptr;
    if (!psa) return S_OK;
    const VARTYPE vt = typeOf(psa);
    std::vector<SAFEARRAYBOUND> bounds(psa->cDims);
    // Turns the stored order back into the caller's order, because SafeArrayCreate reverses it
    // again.
    for (USHORT i = 0; i < psa->cDims; ++i) bounds[i] = psa->rgsabound[psa->cDims - 1 - i];
    SAFEARRAY* copy = SafeArrayCreate(vt, psa->cDims, bounds.data());
    if (!copy) return E_OUTOFMEMORY;
    const std::size_t n = totalElements(psa);
    if (n > 0) {
        if (vt == VT_BSTR) {
            auto* from = static_cast<BSTR*>(psa->pvData);
            auto* to = static_cast<BSTR*>(copy->pvData);
            for (std::size_t i = 0; i < n; ++i) {
                if (from[i]) to[i] = SysAllocStringLen(from[i], tqcom::bstrCharCount(from[i]));
            }
        } else if (vt == VT_VARIANT) {
            auto* from = static_cast<VARIANT*>(psa->pvData);
            auto* to = static_cast<VARIANT*>(copy->pvData);
            for (std::size_t i = 0; i < n; ++i) {
                const HRESULT hr = VariantCopy(&to[i], &from[i]);
                if (FAILED(hr)) {
                    // The cells not reached yet are still zeroed, that is empty variants, so the
                    // partial copy can be destroyed like a full one.
                    SafeArrayDestroy(copy);
                    return hr;
                }
            }
        } else {
            std::memcpy(copy->pvData, psa->pvData, n * psa->cbElements);
            // The byte copy duplicated the pointers without their references; each non-null one
            // now needs its own, as both arrays will release it.
            if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
                auto* items = static_cast<IUnknown**>(copy->pvData);
                for (std::size_t i = 0; i < n; ++i) {
                    if (items[i]) items[i]->AddRef();
                }
            }
        }
    }
    *ppsaOut = copy;
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa) {
    return psa ? psa->cDims : 0;
}

UINT SafeArrayGetElemsize(SAFEARRAY* psa) {
    return psa ? psa->cbElements : 0;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt) {
    if (!psa || !pvt) return E_INVALIDARG;
    *pvt = typeOf(psa);
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound) {
    if (!psa || !plLbound) return E_INVALIDARG;
    // Dimension n sits at cDims - n: of three dimensions, the first is at index 2 and the third at
    // index 0.
    if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
    *plLbound = psa->rgsabound[psa->cDims - nDim].lLbound;
    return S_OK;
}

// The bound is inclusive, so a dimension with no elements reports one less than its lower bound:
// lower bound 1 gives 0.
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound) {
    if (!psa || !plUbound) return E_INVALIDARG;
    if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
    const SAFEARRAYBOUND& b = psa->rgsabound[psa->cDims - nDim];
    *plUbound = static_cast<LONG>(static_cast<long long>(b.lLbound) + b.cElements - 1);
    return S_OK;
}

// The result points into the array's own storage and takes no lock. It stays valid until the array
// is resized or destroyed; a caller who keeps it should hold a lock.
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, const LONG* rgIndices, void** ppvData) {
    if (!ppvData) return E_INVALIDARG;
    std::size_t offset = 0;
    const HRESULT hr = cellOffset(psa, rgIndices, offset);
    if (FAILED(hr)) return hr;
    *ppvData = static_cast<char*>(psa->pvData) + offset;
    return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, const LONG* rgIndices, const void* pv) {
    void* cell = nullptr;
    HRESULT hr = SafeArrayPtrOfIndex(psa, rgIndices, &cell);
    if (FAILED(hr)) return hr;
    const VARTYPE vt = typeOf(psa);
    if (vt == VT_BSTR) {
        // For strings and interfaces pv is the value itself, not a pointer to it, and null is a
        // valid value. For other types it points to the value and null is refused.
        const auto source = static_cast<BSTR>(const_cast<void*>(pv));
        // Copied before the old string is freed, so a failed allocation leaves the cell as it was
        // and the cell's own string can be stored back into it.
        BSTR copy = source ? SysAllocStringLen(source, tqcom::bstrCharCount(source)) : nullptr;
        if (source && !copy) return E_OUTOFMEMORY;
        auto* slot = static_cast<BSTR*>(cell);
        SysFreeString(*slot);
        *slot = copy;
    } else if (vt == VT_VARIANT) {
        if (!pv) return E_INVALIDARG;
        hr = VariantCopy(static_cast<VARIANT*>(cell), static_cast<const VARIANT*>(pv));
        if (FAILED(hr)) return hr;
    } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
        auto* source = static_cast<IUnknown*>(const_cast<void*>(pv));
        // The new reference is taken before the old one is dropped; otherwise storing the pointer
        // already in the cell could destroy the object in between.
        if (source) source->AddRef();
        auto* slot = static_cast<IUnknown**>(cell);
        if (*slot) (*slot)->Release();
        *slot = source;
    } else {
        if (!pv) return E_INVALIDARG;
        std::memcpy(cell, pv, psa->cbElements);
    }
    return S_OK;
}

// Here pv points to storage for the result in every case, unlike in SafeArrayPutElement. What it
// held before is overwritten without being released.
HRESULT SafeArrayGetElement(SAFEARRAY* psa, const LONG* rgIndices, void* pv) {
    if (!pv) return E_INVALIDARG;
    void* cell = nullptr;
    const HRESULT hr = SafeArrayPtrOfIndex(psa, rgIndices, &cell);
    if (FAILED(hr)) return hr;
    const VARTYPE vt = typeOf(psa);
    if (vt == VT_BSTR) {
        const BSTR source = *static_cast<BSTR*>(cell);
        BSTR copy = source ? SysAllocStringLen(source, tqcom::bstrCharCount(source)) : nullptr;
        if (source && !copy) return E_OUTOFMEMORY;
        *static_cast<BSTR*>(pv) = copy;
    } else if (vt == VT_VARIANT) {
        auto* out = static_cast<VARIANT*>(pv);
        // VariantCopy clears its destination first, so an uninitialized output has to be made
        // empty beforehand.
        VariantInit(out);
        return VariantCopy(out, static_cast<VARIANT*>(cell));
    } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
        IUnknown* source = *static_cast<IUnknown**>(cell);
        if (source) source->AddRef();
        *static_cast<IUnknown**>(pv) = source;
    } else {
        std::memcpy(pv, cell, psa->cbElements);
    }
    return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* psa) {
    if (!psa) return E_INVALIDARG;
    ++psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa) {
    if (!psa) return E_INVALIDARG;
    // Refusing at zero keeps the unsigned count from wrapping round, which would leave the array
    // locked.
    if (psa->cLocks == 0) return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

// Each successful call needs a SafeArrayUnaccessData before the array can be resized or destroyed.
// An array without elements yields a null pointer and S_OK, and is locked all the same.
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData) {
    if (!psa || !ppvData) return E_INVALIDARG;
    ++psa->cLocks;
    *ppvData = psa->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) {
    return SafeArrayUnlock(psa);
}

HRESULT SafeArrayRedim(SAFEARRAY* psa, const SAFEARRAYBOUND* psaboundNew) {
    if (!psa || !psaboundNew) return E_INVALIDARG;
    if (psa->cLocks > 0) return DISP_E_ARRAYISLOCKED;
    // The last dimension varies slowest, so changing it keeps every element
    // in place: the block is cut or extended at its end.
    const VARTYPE vt = typeOf(psa);
    const std::size_t oldCount = totalElements(psa);
    // Elements in one step of the last dimension, whose bound is at index 0. For 3 by 5 cut to 3
    // by 2, perSlice is 3, oldCount 15, newCount 6, and 9 elements are dropped.
    std::size_t perSlice = 1;
    for (USHORT i = 1; i < psa->cDims; ++i) perSlice *= psa->rgsabound[i].cElements;
    const std::size_t newCount = perSlice * psaboundNew->cElements;
    // The new block is obtained before the array is changed, so a failed allocation leaves it
    // intact.
    void* data = newCount ? std::calloc(newCount, psa->cbElements) : nullptr;
    if (newCount && !data) return E_OUTOFMEMORY;
    const std::size_t kept = std::min(oldCount, newCount);
    // The bytes move together with what they own: strings and references now belong to the new
    // block, so the kept part of the old one must not be cleared.
    if (kept) std::memcpy(data, psa->pvData, kept * psa->cbElements);
    if (vt == VT_VARIANT) {
        auto* items = static_cast<VARIANT*>(data);
        for (std::size_t i = kept; i < newCount; ++i) VariantInit(&items[i]);
    }
    // What the dropped elements own is released with them.
    if (oldCount > kept) {
        // A temporary one-dimensional descriptor over the dropped part of the old block lets
        // clearElements handle it. Releasing it frees the descriptor only; the block is freed
        // below.
        SAFEARRAY* tail = allocate(vt, 1);
        if (tail) {
            tail->cDims = 1;
            tail->cbElements = psa->cbElements;
            tail->rgsabound[0].cElements = static_cast<ULONG>(oldCount - kept);
            tail->pvData = static_cast<char*>(psa->pvData) + kept * psa->cbElements;
            clearElements(tail);
            release(tail);
        }
    }
    std::free(psa->pvData);
    psa->pvData = data;
    // The lower bound is replaced along with the count, so the same elements may answer to
    // different indices afterwards.
    psa->rgsabound[0] = *psaboundNew;
    return S_OK;
}
