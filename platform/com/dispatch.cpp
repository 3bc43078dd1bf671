#include "com/dispatch.h"

#include "com/comerror.h"
#include "wincore/textcase.h"

namespace tqcom {

DISPID dispatchId(IDispatch* object, const wchar_t* name) {
    if (!object) _com_issue_error(E_POINTER);
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
    _com_util_check(object->GetIDsOfNames(GUID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
    return id;
}

_variant_t invoke(IDispatch* object, DISPID member, WORD flags,
                  std::initializer_list<_variant_t> args) {
    if (!object) _com_issue_error(E_POINTER);
    // COM passes the last argument first.
    std::vector<VARIANTARG> reversed(args.size());
    std::size_t i = args.size();
    for (const _variant_t& a : args) reversed[--i] = a;  // shallow: the caller's list owns them
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }
    _variant_t result;
    EXCEPINFO info{};
    UINT argErr = 0;
    HRESULT hr = object->Invoke(member, GUID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                result.GetAddress(), &info, &argErr);
    if (hr == DISP_E_EXCEPTION) {
        if (FAILED(info.scode)) hr = info.scode;
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrHelpFile);
    }
    _com_util_check(hr);
    return result;
}

_variant_t invoke(IDispatch* object, const wchar_t* member, WORD flags,
                  std::initializer_list<_variant_t> args) {
    return invoke(object, dispatchId(object, member), flags, args);
}

IDispatch* dispatchOf(const _variant_t& value) {
    if ((value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN) || !value.punkVal)
        _com_issue_error(E_NOINTERFACE);
    void* p = nullptr;
    _com_util_check(value.punkVal->QueryInterface(IID_IDispatch, &p));
    return static_cast<IDispatch*>(p);
}

HRESULT DispatchObject::GetTypeInfoCount(UINT* pctinfo) {
    if (!pctinfo) return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

HRESULT DispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
    if (ppTInfo) *ppTInfo = nullptr;
    return E_NOTIMPL;
}

HRESULT DispatchObject::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID,
                                      DISPID* rgDispId) {
    if (!rgszNames || !rgDispId) return E_POINTER;
    HRESULT hr = S_OK;
    for (UINT n = 0; n < cNames; ++n) {
        rgDispId[n] = DISPID_UNKNOWN;
        // Only the member name is looked up; named arguments are not offered.
        if (n > 0 || !rgszNames[n]) {
            hr = DISP_E_UNKNOWNNAME;
            continue;
        }
        for (std::size_t m = 0; m < m_count; ++m) {
            if (wc::compareNoCase(m_members[m].name, rgszNames[n]) == 0) {
                rgDispId[n] = m_members[m].id;
                break;
            }
        }
        if (rgDispId[n] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT DispatchObject::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags,
                               DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                               UINT*) {
    if (pExcepInfo) *pExcepInfo = EXCEPINFO{};
    try {
        Args args;
        UINT named = 0;
        if (pDispParams) {
            const bool put = (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
            if (pDispParams->cNamedArgs > (put ? 1u : 0u)) return DISP_E_NONAMEDARGS;
            if (put) {
                if (pDispParams->cNamedArgs != 1 || pDispParams->cArgs < 1 ||
                    pDispParams->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
                    return DISP_E_PARAMNOTOPTIONAL;
                named = 1;
            }
            if (pDispParams->cArgs && !pDispParams->rgvarg) return E_POINTER;
            for (UINT i = pDispParams->cArgs; i > named; --i) {
                _variant_t a;
                HRESULT hr = VariantCopyInd(a.GetAddress(), &pDispParams->rgvarg[i - 1]);
                if (FAILED(hr)) return hr;
                args.list.push_back(std::move(a));
            }
        }
        _variant_t value;
        if (named) {
            HRESULT hr = VariantCopyInd(value.GetAddress(), &pDispParams->rgvarg[0]);
            if (FAILED(hr)) return hr;
            args.value = &value;
        }
        _variant_t result = call(dispIdMember, wFlags, args);
        if (pVarResult) {
            VariantClear(pVarResult);
            *pVarResult = result.Detach();
        }
        return S_OK;
    } catch (const _com_error& e) {
        return e.Error();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

bool DispatchObject::Args::given(std::size_t i) const {
    if (i >= list.size()) return false;
    const VARIANT& v = list[i];
    return !(v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND_SCODE) && v.vt != VT_EMPTY;
}

namespace {
_variant_t convert(const VARIANT& v, VARTYPE vt) {
    _variant_t out;
    if (FAILED(VariantChangeType(out.GetAddress(), &v, 0, vt)))
        _com_issue_error(DISP_E_TYPEMISMATCH);
    return out;
}
}  // namespace

long DispatchObject::Args::integer(std::size_t i) const {
    if (!given(i)) _com_issue_error(DISP_E_PARAMNOTFOUND);
    return convert(list[i], VT_I4).lVal;
}
double DispatchObject::Args::real(std::size_t i) const {
    if (!given(i)) _com_issue_error(DISP_E_PARAMNOTFOUND);
    return convert(list[i], VT_R8).dblVal;
}
std::wstring DispatchObject::Args::text(std::size_t i) const {
    if (!given(i)) _com_issue_error(DISP_E_PARAMNOTFOUND);
    const _variant_t t = convert(list[i], VT_BSTR);
    return std::wstring(t.bstrVal ? t.bstrVal : L"", tqcom::bstrCharCount(t.bstrVal));
}
IDispatch* DispatchObject::Args::object(std::size_t i) const {
    if (!given(i)) _com_issue_error(DISP_E_PARAMNOTFOUND);
    const VARIANT& v = list[i];
    if (v.vt != VT_DISPATCH || !v.pdispVal) _com_issue_error(DISP_E_TYPEMISMATCH);
    return v.pdispVal;
}
long DispatchObject::Args::valueInteger() const {
    if (!value) _com_issue_error(DISP_E_PARAMNOTFOUND);
    return convert(*value, VT_I4).lVal;
}
double DispatchObject::Args::valueReal() const {
    if (!value) _com_issue_error(DISP_E_PARAMNOTFOUND);
    return convert(*value, VT_R8).dblVal;
}
std::wstring DispatchObject::Args::valueText() const {
    if (!value) _com_issue_error(DISP_E_PARAMNOTFOUND);
    const _variant_t t = convert(*value, VT_BSTR);
    return std::wstring(t.bstrVal ? t.bstrVal : L"", tqcom::bstrCharCount(t.bstrVal));
}
bool DispatchObject::Args::valueBool() const {
    if (!value) _com_issue_error(DISP_E_PARAMNOTFOUND);
    return convert(*value, VT_BOOL).boolVal != 0;
}

}  // namespace tqcom
