/*
 * Keeps text in a BSTR owned by a Data block that copies of a _bstr_t share; the block's
 * destructor frees the string when the last sharer lets go. Joining and assigning put another
 * block in m_data rather than edit the old one, so other sharers keep their text. A null character
 * pointer leaves m_data empty, and failed allocations or conversions raise _com_error.
 */
#include "com/bstrt.h"

#include <cwchar>

#include "com/comerror.h"
#include "com/variantt.h"
#include "wincore/codepage.h"

namespace {

BSTR allocOrThrow(const wchar_t* text, std::size_t count) {
    BSTR b = SysAllocStringLen(text, static_cast<UINT>(count));
    if (!b) _com_issue_error(E_OUTOFMEMORY);
    return b;
}

// The count is passed along, so zeros inside the text survive; a null BSTR has count 0 and becomes
// an empty wstring.
std::wstring textOf(BSTR b) {
    return std::wstring(b ? b : L"", tqcom::bstrCharCount(b));
}

}  // namespace

_bstr_t::_bstr_t(const char* s) {
    if (s) {
        const std::wstring wide = wc::fromCp1251(s);
        m_data = std::make_shared<Data>(allocOrThrow(wide.data(), wide.size()));
    }
}

_bstr_t::_bstr_t(const wchar_t* s) {
    if (s) m_data = std::make_shared<Data>(allocOrThrow(s, std::wcslen(s)));
}

_bstr_t::_bstr_t(const _variant_t& var) {
    if (var.vt == VT_BSTR) {
        *this = _bstr_t(var.bstrVal, true);
        return;
    }
    _variant_t text;
    const HRESULT hr = VariantChangeType(&text, &var, 0, VT_BSTR);
    if (FAILED(hr)) _com_issue_error(hr);
    // Detach empties the temporary, so its destructor does not free the string that Data now owns.
    m_data = std::make_shared<Data>(text.Detach().bstrVal);
}

_bstr_t::_bstr_t(BSTR bstr, bool fCopy) {
    if (fCopy) {
        if (bstr) m_data = std::make_shared<Data>(allocOrThrow(bstr, tqcom::bstrCharCount(bstr)));
    } else {
        m_data = std::make_shared<Data>(bstr);
    }
}

_bstr_t& _bstr_t::operator=(const char* s) {
    return *this = _bstr_t(s);
}
_bstr_t& _bstr_t::operator=(const wchar_t* s) {
    return *this = _bstr_t(s);
}
_bstr_t& _bstr_t::operator=(const _variant_t& var) {
    return *this = _bstr_t(var);
}

_bstr_t& _bstr_t::operator+=(const _bstr_t& s) {
    const std::wstring joined = textOf(GetBSTR()) + textOf(s.GetBSTR());
    m_data = std::make_shared<Data>(allocOrThrow(joined.data(), joined.size()));
    return *this;
}

_bstr_t operator+(const _bstr_t& a, const _bstr_t& b) {
    _bstr_t result(a);
    result += b;
    return result;
}

_bstr_t operator+(const wchar_t* a, const _bstr_t& b) {
    return _bstr_t(a) + b;
}
_bstr_t operator+(const char* a, const _bstr_t& b) {
    return _bstr_t(a) + b;
}

_bstr_t::operator const wchar_t*() const {
    const BSTR b = GetBSTR();
    return b ? b : L"";
}

_bstr_t::operator wchar_t*() const {
    return GetBSTR();
}

_bstr_t::operator const char*() const {
    if (!m_data) return nullptr;
    // Converted once per block and kept for its sharers; the pointer lasts no longer than the
    // block.
    if (!m_data->narrowReady) {
        m_data->narrow = wc::toCp1251(textOf(m_data->bstr));
        m_data->narrowReady = true;
    }
    return m_data->narrow.c_str();
}

_bstr_t::operator char*() const {
    return const_cast<char*>(static_cast<const char*>(*this));
}

unsigned int _bstr_t::length() const {
    return SysStringLen(GetBSTR());
}

BSTR _bstr_t::copy(bool fCopy) const {
    const BSTR b = GetBSTR();
    if (!fCopy) return b;
    return b ? allocOrThrow(b, tqcom::bstrCharCount(b)) : nullptr;
}

void _bstr_t::Assign(BSTR s) {
    *this = _bstr_t(s, true);
}

void _bstr_t::Attach(BSTR s) {
    m_data = std::make_shared<Data>(s);
}

BSTR _bstr_t::Detach() {
    if (!m_data) return nullptr;
    BSTR b;
    // A sole holder gives up its BSTR without copying, and nulling the field keeps ~Data from
    // freeing it. With other sharers the caller gets a copy, as their block must stay whole.
    if (m_data.use_count() == 1) {
        b = m_data->bstr;
        m_data->bstr = nullptr;
    } else {
        b = copy(true);
    }
    m_data.reset();
    return b;
}

BSTR* _bstr_t::GetAddress() {
    // A fresh block leaves other sharers with the old text and has no narrow form yet.
    m_data = std::make_shared<Data>(nullptr);
    return &m_data->bstr;
}

int _bstr_t::compare(const _bstr_t& s) const {
    return textOf(GetBSTR()).compare(textOf(s.GetBSTR()));
}
