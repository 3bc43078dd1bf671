#pragma once
// Late-bound calls through IDispatch, for clients (a member by name or by
// dispatch identifier, arguments in reading order, a failure raised as
// _com_error) and for servers (a member table, the arguments handed over in
// reading order with omitted ones marked, a failure answered as its HRESULT).
#include <initializer_list>
#include <string>
#include <vector>

#include "com/comerror.h"
#include "com/iunknown.h"
#include "com/variantt.h"

namespace tqcom {

// The identifier of a member; raises _com_error (DISP_E_UNKNOWNNAME, or
// E_POINTER for a null object).
DISPID dispatchId(IDispatch* object, const wchar_t* name);
// One call; `args` in reading order. A property put takes the value as its
// last argument. Raises _com_error with the server's code.
_variant_t invoke(IDispatch* object, DISPID member, WORD flags,
                  std::initializer_list<_variant_t> args = {});
_variant_t invoke(IDispatch* object, const wchar_t* member, WORD flags,
                  std::initializer_list<_variant_t> args = {});
inline _variant_t getProperty(IDispatch* object, const wchar_t* member,
                              std::initializer_list<_variant_t> args = {}) {
    return invoke(object, member, DISPATCH_PROPERTYGET, args);
}
inline void putProperty(IDispatch* object, const wchar_t* member,
                        std::initializer_list<_variant_t> args) {
    invoke(object, member, DISPATCH_PROPERTYPUT, args);
}
inline _variant_t callMethod(IDispatch* object, const wchar_t* member,
                             std::initializer_list<_variant_t> args = {}) {
    return invoke(object, member, DISPATCH_METHOD, args);
}
// The object a call answered (a new reference), or E_NOINTERFACE raised when
// it answered something else.
IDispatch* dispatchOf(const _variant_t& value);
// An array of rows × columns empty variants (both indexes from 1, the row
// first and varying fastest), as a block of cells hands its values over;
// raises E_OUTOFMEMORY.
_variant_t variantBlock(ULONG rows, ULONG columns);

struct DispatchMember {
    const wchar_t* name;
    DISPID id;
};

// A server object: IDispatch with names looked up without case. A subclass
// answers `call`; what it raises as _com_error becomes the call's HRESULT.
class DispatchObject : public TqComObject<IDispatch> {
public:
    DispatchObject(const IID& iid, const DispatchMember* members, std::size_t count)
        : TqComObject<IDispatch>(iid), m_members(members), m_count(count) {}

    HRESULT GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                          DISPID* rgDispId) override;
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                   DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                   UINT* puArgErr) override;

protected:
    bool queryExtra(REFIID riid) const override { return riid == IID_IDispatch; }
    // Arguments in reading order (references resolved); for a property put
    // `value` is the value put, otherwise null.
    struct Args {
        // The caller's values, read in place (copies only of by-reference ones).
        static constexpr std::size_t kMaxArgs = 32;
        VARIANT list[kMaxArgs];
        std::size_t count = 0;
        std::vector<_variant_t> owned;
        const VARIANT* value = nullptr;
        std::size_t size() const { return count; }
        // Given and not the omitted marker.
        bool given(std::size_t i) const;
        const VARIANT& operator[](std::size_t i) const {
            if (i >= count) _com_issue_error(DISP_E_PARAMNOTFOUND);
            return list[i];
        }
        // The argument converted, raising DISP_E_PARAMNOTFOUND when it is
        // missing and DISP_E_TYPEMISMATCH when it does not convert.
        long integer(std::size_t i) const;
        double real(std::size_t i) const;
        std::wstring text(std::size_t i) const;
        IDispatch* object(std::size_t i) const;  // borrowed
        long valueInteger() const;
        double valueReal() const;
        std::wstring valueText() const;
        bool valueBool() const;
    };
    virtual _variant_t call(DISPID member, WORD flags, const Args& args) = 0;

private:
    const DispatchMember* m_members;
    std::size_t m_count;
};

}  // namespace tqcom
