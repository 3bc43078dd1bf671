#include "com/bstr.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// The count of characters lives in front of the text, as on Windows.
struct BstrHeader {
    std::size_t count;
};

BstrHeader* headerOf(BSTR b) {
    return reinterpret_cast<BstrHeader*>(reinterpret_cast<char*>(b) - sizeof(BstrHeader));
}

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui) {
    void* block =
        std::malloc(sizeof(BstrHeader) + (static_cast<std::size_t>(ui) + 1) * sizeof(OLECHAR));
    if (!block) return nullptr;
    auto* header = static_cast<BstrHeader*>(block);
    header->count = ui;
    BSTR text = reinterpret_cast<BSTR>(header + 1);
    if (strIn) {
        std::wmemcpy(text, strIn, ui);
    } else {
        std::wmemset(text, 0, ui);
    }
    text[ui] = 0;
    return text;
}

BSTR SysAllocString(const OLECHAR* psz) {
    if (!psz) return nullptr;
    return SysAllocStringLen(psz, static_cast<UINT>(std::wcslen(psz)));
}

BOOL SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, unsigned int len) {
    if (!pbstr) return FALSE;
    BSTR fresh = SysAllocStringLen(psz, len);
    if (!fresh) return FALSE;
    SysFreeString(*pbstr);
    *pbstr = fresh;
    return TRUE;
}

BOOL SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
    if (!pbstr) return FALSE;
    return SysReAllocStringLen(pbstr, psz, psz ? static_cast<UINT>(std::wcslen(psz)) : 0);
}

void SysFreeString(BSTR bstrString) {
    if (bstrString) std::free(headerOf(bstrString));
}

UINT tqcom::bstrCharCount(BSTR bstr) {
    return bstr ? static_cast<UINT>(headerOf(bstr)->count) : 0;
}

UINT SysStringLen(BSTR pbstr) {
    const UINT count = tqcom::bstrCharCount(pbstr);
    UINT units = count;
    for (UINT i = 0; i < count; ++i) {
        if (static_cast<std::uint32_t>(pbstr[i]) > 0xFFFF) ++units;
    }
    return units;
}

UINT SysStringByteLen(BSTR bstr) {
    return 2 * SysStringLen(bstr);
}
