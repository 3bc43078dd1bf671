#pragma once
// Talking to the user outside dialogs: message boxes titled with the
// product's name, a yes/no question on the command line, texts of the
// module's own string table (plain, formatted or printed), the text of a
// COM error, the host's product name and a pump for waiting paint messages.
#include "wincore/cstring.h"
#include "zrx/ed/zedprompts.h"

class CWnd;
class _com_error;

// A message box owned by the parent (the active window when null) and
// titled with the caption (the product's short name when null), shown inside
// the framework's modal state; the box's answer.
int tqutMessage(const ZCHAR* pszText, UINT nType = 0, CWnd* pParent = nullptr,
                const ZCHAR* pszCaption = nullptr);
// Asks the prompt with " [Да/Нет] <Да>: " (or <Нет>); Enter takes the
// default. False, answer untouched, when the user gave anything else.
bool tqutPromptYesNo(const ZCHAR* pszPrompt, bool* pbAnswer, bool bDefaultYes = true);
// A text of the module's string table; empty for a number it does not hold.
CString tqutLoadString(UINT nId);
template <class... A>
CString tqutFormatString(UINT nId, const A&... args) {
    const CString format = tqutLoadString(nId);
    CString text;
    text.Format(static_cast<const ZCHAR*>(format), args...);
    return text;
}
template <class... A>
void tqutPrintf(UINT nId, const A&... args) {
    const CString text = tqutFormatString(nId, args...);
    zcutPrintf(L"%s", static_cast<const ZCHAR*>(text));
}
// The code, message, source and description of a COM error on five lines.
CString tqutPrintComError(const _com_error& error);
// "ProductName" of the host's product key on the machine; "" when unreadable.
CString tqutGetProductName();
// Handles messages while a paint message waits; 0.
int tqutProcessPaintMessages();
