#pragma once
// _com_ptr_t: the compiler's smart interface pointer. It holds one reference,
// takes another on copy, asks QueryInterface when built from another
// interface, and raises _com_error with E_POINTER when `->` is used on null.
#include <cstddef>
#include <utility>

#include "com/comerror.h"
#include "com/comruntime.h"
#include "com/iunknown.h"

// The interface and its IID as one type argument.
template <class I, const IID* piid>
struct _com_IIID {
    using Interface = I;
    static const IID& GetIID() { return *piid; }
};

template <class IIID>
class _com_ptr_t {
public:
    using Interface = typename IIID::Interface;

    static const IID& GetIID() { return IIID::GetIID(); }

    _com_ptr_t() = default;
    _com_ptr_t(std::nullptr_t) {}  // NOLINT
    // Takes a reference of its own (fAddRef), or adopts the caller's.
    _com_ptr_t(Interface* p, bool fAddRef = true) : m_p(p) {  // NOLINT
        if (m_p && fAddRef) m_p->AddRef();
    }
    _com_ptr_t(const _com_ptr_t& that) : m_p(that.m_p) {
        if (m_p) m_p->AddRef();
    }
    _com_ptr_t(_com_ptr_t&& that) noexcept : m_p(std::exchange(that.m_p, nullptr)) {}
    // Another interface of the same object, or null when it has none.
    template <class OtherIIID>
    explicit _com_ptr_t(const _com_ptr_t<OtherIIID>& that) {
        if (that) that->QueryInterface(GetIID(), reinterpret_cast<void**>(&m_p));
    }
    ~_com_ptr_t() { _Release(); }

    _com_ptr_t& operator=(const _com_ptr_t& that) {
        if (m_p != that.m_p) {
            Interface* old = m_p;
            m_p = that.m_p;
            if (m_p) m_p->AddRef();
            if (old) old->Release();
        }
        return *this;
    }
    _com_ptr_t& operator=(_com_ptr_t&& that) noexcept {
        if (this != &that) {
            _Release();
            m_p = std::exchange(that.m_p, nullptr);
        }
        return *this;
    }
    _com_ptr_t& operator=(Interface* p) {
        if (m_p != p) {
            if (p) p->AddRef();
            _Release();
            m_p = p;
        }
        return *this;
    }
    _com_ptr_t& operator=(std::nullptr_t) {
        _Release();
        return *this;
    }

    // A new object of the class; the pointer held before is released first.
    HRESULT CreateInstance(const CLSID& rclsid, IUnknown* pOuter = nullptr,
                           DWORD dwClsContext = CLSCTX_ALL) {
        _Release();
        return CoCreateInstance(rclsid, pOuter, dwClsContext, GetIID(),
                                reinterpret_cast<void**>(&m_p));
    }
    HRESULT CreateInstance(LPCOLESTR progId, IUnknown* pOuter = nullptr,
                           DWORD dwClsContext = CLSCTX_ALL) {
        if (!progId) return E_INVALIDARG;
        CLSID clsid{};
        HRESULT hr = CLSIDFromString(progId, &clsid);
        if (FAILED(hr)) {
            _Release();
            return hr;
        }
        return CreateInstance(clsid, pOuter, dwClsContext);
    }

    void Attach(Interface* p) {
        _Release();
        m_p = p;
    }
    Interface* Detach() { return std::exchange(m_p, nullptr); }
    // Releases the reference; E_POINTER when there is none.
    void Release() {
        if (!m_p) _com_issue_error(E_POINTER);
        _Release();
    }
    void AddRef() {
        if (!m_p) _com_issue_error(E_POINTER);
        m_p->AddRef();
    }
    Interface* GetInterfacePtr() const { return m_p; }
    Interface*& GetInterfacePtr() { return m_p; }

    Interface* operator->() const {
        if (!m_p) _com_issue_error(E_POINTER);
        return m_p;
    }
    Interface& operator*() const {
        if (!m_p) _com_issue_error(E_POINTER);
        return *m_p;
    }
    operator Interface*() const { return m_p; }  // NOLINT
    explicit operator bool() const { return m_p != nullptr; }
    bool operator!() const { return m_p == nullptr; }
    bool operator==(std::nullptr_t) const { return m_p == nullptr; }
    bool operator==(const _com_ptr_t& that) const { return m_p == that.m_p; }

private:
    void _Release() {
        if (m_p) std::exchange(m_p, nullptr)->Release();
    }
    Interface* m_p = nullptr;
};

#define _COM_SMARTPTR_TYPEDEF(Interface, iid) \
    using Interface##Ptr = _com_ptr_t<_com_IIID<Interface, &(iid)>>
