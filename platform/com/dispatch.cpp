/*
 * Carries late-bound calls in both directions. On the client side a name is resolved to an
 * identifier, the arguments are turned into COM's reversed order, and a failing HRESULT is raised
 * as _com_error. On the server side DispatchObject looks names up in the subclass's table, turns
 * the arguments back into reading order, runs the subclass's call, and changes whatever it throws
 * into an HRESULT. The Args accessors convert arguments on demand and raise when one is missing or
 * does not fit, which ends the call with that code.
 */
#include "com/dispatch.h"

#include "com/comerror.h"
#include "com/safearray.h"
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
    constexpr std::size_t kInline = 16;
    // Calls with up to 16 arguments use this stack array; only longer lists allocate.
    VARIANTARG inlineArgs[kInline];
    std::vector<VARIANTARG> many;
    VARIANTARG* reversed = inlineArgs;
    if (args.size() > kInline) {
        many.resize(args.size());
        reversed = many.data();
    }
    // Filled from the back: with three arguments the first goes to index 2 and the last to index
    // 0.
    std::size_t i = args.size();
    for (const _variant_t& a : args) reversed[--i] = a;  // shallow: the caller's list owns them
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params{args.size() ? reversed : nullptr, nullptr, static_cast<UINT>(args.size()), 0};
    // A put must name its value DISPID_PROPERTYPUT. Named arguments come first in the array, and
    // the value, being last in reading order, already stands at index 0.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }
    _variant_t result;
    EXCEPINFO info{};
    UINT argErr = 0;
    HRESULT hr = object->Invoke(member, GUID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                result.GetAddress(), &info, &argErr);
    // The server's own failure code is more telling than DISP_E_EXCEPTION and replaces it; a
    // success code there does not, so the call still fails. The strings belong to the caller and
    // are freed before anything is raised.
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

_variant_t variantBlock(ULONG rows, ULONG columns) {
    const SAFEARRAYBOUND bounds[2] = {{rows, 1}, {columns, 1}};
    SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
    if (!array) _com_issue_error(E_OUTOFMEMORY);
    VARIANT holder;
    VariantInit(&holder);
    holder.vt = VT_ARRAY | VT_VARIANT;
    holder.parray = array;
    // Passing false makes the variant adopt the array instead of copying it, so the array is
    // destroyed with the variant.
    return _variant_t(holder, false);
}

IDispatch* dispatchOf(const _variant_t& value) {
    if ((value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN) || !value.punkVal)
        _com_issue_error(E_NOINTERFACE);
    void* p = nullptr;
    // QueryInterface adds the reference that the caller must release. Reading punkVal serves both
    // accepted types, since an IDispatch pointer is also an IUnknown pointer.
    _com_util_check(value.punkVal->QueryInterface(IID_IDispatch, &p));
    return static_cast<IDispatch*>(p);
}

namespace {
// Member names are ASCII: compared without case cheaply, other text through
// the full case folding.
bool sameName(const wchar_t* a, const wchar_t* b) {
    for (const wchar_t *p = a, *q = b;; ++p, ++q) {
        // One character outside ASCII in either name hands the whole comparison, from the start,
        // to the full folding.
        if (*p >= 0x80 || *q >= 0x80) return wc::compareNoCase(a, b) == 0;
        const wchar_t x = (*p >= L'A' && *p <= L'Z') ? *p + 32 : *p;
        const wchar_t y = (*q >= L'A' && *q <= L'Z') ? *q + 32 : *q;
        if (x != y) return false;
        if (!x) return true;
    }
}
}  // namespace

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
    // Every slot gets an answer even after one has failed, so the caller can see which names were
    // unknown.
    for (UINT n = 0; n < cNames; ++n) {
        rgDispId[n] = DISPID_UNKNOWN;
        // Only the member name is looked up; named arguments are not offered.
        if (n > 0 || !rgszNames[n]) {
            hr = DISP_E_UNKNOWNNAME;
            continue;
        }
        for (std::size_t m = 0; m < m_count; ++m) {
            if (sameName(m_members[m].name, rgszNames[n])) {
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
        // A by-reference value is copied once; everything else is read where
        // the caller keeps it for the length of the call.
        auto take = [&](const VARIANT& v) -> const VARIANT* {
            if (!(v.vt & VT_BYREF)) return &v;
            _variant_t copy;
            _com_util_check(VariantCopyInd(copy.GetAddress(), &v));
            args.owned.push_back(std::move(copy));
            return &args.owned.back();
        };
        if (pDispParams) {
            const bool put = (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
            if (pDispParams->cNamedArgs > (put ? 1u : 0u)) return DISP_E_NONAMEDARGS;
            if (put) {
                // Requires the value to be present, which also keeps the unsigned cArgs - named
                // below from wrapping.
                if (pDispParams->cNamedArgs != 1 || pDispParams->cArgs < 1 ||
                    pDispParams->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
                    return DISP_E_PARAMNOTOPTIONAL;
                named = 1;
            }
            if (pDispParams->cArgs && !pDispParams->rgvarg) return E_POINTER;
            if (pDispParams->cArgs - named > Args::kMaxArgs) return DISP_E_BADPARAMCOUNT;
            for (UINT i = 0; i < pDispParams->cArgs; ++i) {
                if (pDispParams->rgvarg[i].vt & VT_BYREF) {
                    // No reallocation later: pointers into it stay valid.
                    args.owned.reserve(pDispParams->cArgs);
                    break;
                }
            }
            // Walks COM's reversed array backwards. For a put with three entries, rgvarg[2] and
            // rgvarg[1] become list[0] and list[1], and rgvarg[0] is the value. The copies are
            // shallow: list frees nothing, and the caller or args.owned keeps the contents alive
            // during the call.
            for (UINT i = pDispParams->cArgs; i > named; --i)
                args.list[args.count++] = *take(pDispParams->rgvarg[i - 1]);
            if (named) args.value = take(pDispParams->rgvarg[0]);
        }
        _variant_t result = call(dispIdMember, wFlags, args);
        if (pVarResult) {
            // The caller's old result is freed first; Detach then hands over the new one without a
            // copy.
            VariantClear(pVarResult);
            *pVarResult = result.Detach();
        }
        return S_OK;
    } catch (const _com_error& e) {
        // No C++ exception may cross the COM boundary, so each kind is turned into a code here.
        return e.Error();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

bool DispatchObject::Args::given(std::size_t i) const {
    if (i >= count) return false;
    const VARIANT& v = list[i];
    // An empty variant counts as omitted too, so a caller may pass one to skip an optional
    // argument.
    return !(v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND_SCODE) && v.vt != VT_EMPTY;
}

namespace {
// Converts into a fresh variant that owns its result; whatever the reason for a failure, the
// caller sees DISP_E_TYPEMISMATCH.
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
    // The stored length is used, not a terminator, so embedded zero characters survive.
    return std::wstring(t.bstrVal ? t.bstrVal : L"", tqcom::bstrCharCount(t.bstrVal));
}
IDispatch* DispatchObject::Args::object(std::size_t i) const {
    if (!given(i)) _com_issue_error(DISP_E_PARAMNOTFOUND);
    const VARIANT& v = list[i];
    // There is no conversion here: only a non-null VT_DISPATCH passes, and the pointer gets no
    // extra reference.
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
