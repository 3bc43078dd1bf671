/*
 * Keeps the current COM error information in one slot per thread and supplies a plain object to
 * put there. SetErrorInfo stores a counted reference, and GetErrorInfo hands that reference over
 * and empties the slot, so one stored error can be fetched once. The object's texts are copied
 * into new strings on each request.
 */
#include <string>

#include "com/iunknown.h"

namespace {

// Error information with a source and a description.
class SimpleErrorInfo : public TqComObject<IErrorInfo> {
public:
    SimpleErrorInfo(std::wstring source, std::wstring description)
        : TqComObject<IErrorInfo>(IID_IErrorInfo),
          m_source(std::move(source)),
          m_description(std::move(description)) {}
    HRESULT GetGUID(GUID* pGUID) override {
        if (!pGUID) return E_INVALIDARG;
        *pGUID = GUID_NULL;
        return S_OK;
    }
    HRESULT GetSource(BSTR* p) override { return give(m_source, p); }
    HRESULT GetDescription(BSTR* p) override { return give(m_description, p); }
    HRESULT GetHelpFile(BSTR* p) override { return give(L"", p); }
    HRESULT GetHelpContext(DWORD* p) override {
        if (!p) return E_INVALIDARG;
        *p = 0;
        return S_OK;
    }

private:
    static HRESULT give(const std::wstring& text, BSTR* out) {
        if (!out) return E_INVALIDARG;
        *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        // An empty text still yields an allocated string, so null here means that memory ran out.
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    std::wstring m_source;
    std::wstring m_description;
};

thread_local IErrorInfo* tErrorInfo = nullptr;

}  // namespace

HRESULT SetErrorInfo(ULONG, IErrorInfo* perrinfo) {
    // The new reference is taken before the old one is dropped; setting the object already stored
    // would otherwise risk destroying it.
    if (perrinfo) perrinfo->AddRef();
    if (tErrorInfo) tErrorInfo->Release();
    tErrorInfo = perrinfo;
    return S_OK;
}

HRESULT GetErrorInfo(ULONG, IErrorInfo** pperrinfo) {
    if (!pperrinfo) return E_INVALIDARG;
    *pperrinfo = tErrorInfo;
    // The slot's reference passes to the caller, so nothing is released here. A second call finds
    // the slot empty and answers S_FALSE with null.
    tErrorInfo = nullptr;
    return *pperrinfo ? S_OK : S_FALSE;
}

IErrorInfo* tqcom::makeErrorInfo(const wchar_t* source, const wchar_t* description) {
    return new SimpleErrorInfo(source ? source : L"", description ? description : L"");
}
