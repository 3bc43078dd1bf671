#pragma once
// What the objects of the ADO stand-in share (ado.cpp, adoconnection.cpp,
// adofields.cpp, adorecordset*.cpp): their base, and a caller's text taken
// from its BSTR.
#include <string>

#include "com/ado.h"

// Not exported: the library's sources call these directly, not through its
// symbol table.
#pragma GCC visibility push(hidden)
namespace tqcom::ado::detail {

// Late binding is not offered: the objects are used through their vtables.
template <class I>
class AdoObject : public TqComObject<I> {
public:
    explicit AdoObject(const IID& iid) : TqComObject<I>(iid) {}
    HRESULT GetTypeInfoCount(UINT* pctinfo) override {
        if (pctinfo) *pctinfo = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

protected:
    bool queryExtra(REFIID riid) const override { return riid == IID_IDispatch; }
};

// A BSTR's characters; a null BSTR is an empty text (ado.cpp).
std::wstring fromBstr(const _bstr_t& b);

}  // namespace tqcom::ado::detail
#pragma GCC visibility pop
