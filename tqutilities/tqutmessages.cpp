/*
 * Shows message boxes, asks yes/no questions on the command line, and builds texts from string
 * resources, COM errors and the registry. The text functions return an empty string instead of an
 * error when a source cannot be read. Message boxes run between tqbsBeginModalState and
 * tqbsEndModalState, which must stay paired.
 */
#include "tqutilities/tqutmessages.h"

#include <cwchar>

#include "afx/afxmessagebox.h"
#include "afx/afxresource.h"
#include "afx/cwnd.h"
#include "afx/winuserapi.h"
#include "com/comerror.h"
#include "internal/tqutresources.h"
#include "tqbase/tqbsfunctions.h"
#include "wincore/crt.h"
#include "wincore/registry.h"
#include "zrx/db/zdbhostapplicationservices.h"

int tqutMessage(const ZCHAR* pszText, UINT nType, CWnd* pParent, const ZCHAR* pszCaption) {
    const HWND owner = pParent ? pParent->GetSafeHwnd() : ::GetActiveWindow();
    const CString caption = pszCaption ? CString(pszCaption) : tqbsGetProductNameShort();
    tqbsBeginModalState();
    const int answer = ::MessageBox(owner, pszText ? pszText : L"", caption, nType);
    tqbsEndModalState();
    return answer;
}

bool tqutPromptYesNo(const ZCHAR* pszPrompt, bool* pbAnswer, bool bDefaultYes) {
    // Words after the underscore are the global names, matched by position: typing Да, third in
    // the first half, returns Yes. The list serves only the next input call.
    zcedInitGet(0, L"Yes Y Да No N Нет _Yes Yes Yes No No No");
    CString prompt = pszPrompt ? pszPrompt : L"";
    prompt += bDefaultYes ? L" [Да/Нет] <Да>: " : L" [Да/Нет] <Нет>: ";
    ZCHAR keyword[64] = L"";
    const int rc = zcedGetKword(prompt, keyword);
    // Enter returns RTNONE and no keyword, so the default is filled in here.
    if (rc == RTNONE)
        wcscpy(keyword, bDefaultYes ? L"Yes" : L"No");
    else if (rc != RTNORM)
        return false;
    if (pbAnswer) *pbAnswer = _wcsicmp(keyword, L"Yes") == 0;
    return true;
}

CString tqutLoadString(UINT nId) {
    CAfxResourceScope resources(tqutilities::res::moduleHandle());
    CString text;
    AfxLoadStringFrom(tqutilities::res::moduleHandle(), nId, text);
    return text;
}

CString tqutPrintComError(const _com_error& error) {
    CString text;
    // These locals own the buffers that src and desc point into, so they must outlive the Format
    // call.
    const _bstr_t source = error.Source(), description = error.Description();
    const wchar_t* src = static_cast<const wchar_t*>(source);
    const wchar_t* desc = static_cast<const wchar_t*>(description);
    text.Format(L"Ошибка\n\tКод = %08lx\n\tЗначение кода = %s\n\tИсточник = %s\n\tОписание = %s\n",
                static_cast<unsigned long>(error.Error()), error.ErrorMessage(), src ? src : L"",
                desc ? desc : L"");
    return text;
}

CString tqutGetProductName() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    if (!services) return L"";
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, services->getMachineRegistryProductRootKey(), 0, KEY_READ,
                     &key) != ERROR_SUCCESS)
        return L"";
    wchar_t name[130] = L"";  // at most 260 bytes
    DWORD bytes = sizeof(name), type = 0;
    const LSTATUS rc =
        RegQueryValueEx(key, L"ProductName", nullptr, &type, reinterpret_cast<BYTE*>(name), &bytes);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ) return L"";
    // Registry strings may lack a terminator; this ends a value that fills the whole buffer.
    name[129] = 0;
    return name;
}

int tqutProcessPaintMessages() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) {
        // The paint message was only peeked at, so the pump removes and dispatches it, possibly
        // after other waiting messages. It returns false on WM_QUIT, which ends the loop.
        if (!AfxPumpMessage()) break;
    }
    return 0;
}
