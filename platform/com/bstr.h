#pragma once
// BSTR: a length-prefixed wide string. Characters are wchar_t as everywhere
// in the system; the lengths that COM reports (SysStringLen, SysStringByteLen)
// are in UTF-16 units, as on Windows, so a character above U+FFFF counts two.
// A null BSTR is the empty string.
#include "wincore/wintypes.h"

using OLECHAR = wchar_t;
using BSTR = OLECHAR*;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;

BSTR SysAllocString(const OLECHAR* psz);
// Copies `ui` characters (embedded zeros allowed); a null source leaves them zero.
BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui);
// Replaces *pbstr by a copy of psz; FALSE when pbstr is null.
BOOL SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
BOOL SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, unsigned int len);
void SysFreeString(BSTR bstrString);
UINT SysStringLen(BSTR pbstr);
UINT SysStringByteLen(BSTR bstr);

namespace tqcom {
// Characters held (wchar_t elements), embedded zeros included.
UINT bstrCharCount(BSTR bstr);
}  // namespace tqcom
