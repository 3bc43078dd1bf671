/*
 * Adds and removes a group's commands on the host's command stack, and opens the help if the
 * user's registry setting allows it. The short AddCommand fills in the group's own name and flags
 * and passes on to the long one. UnregisterCommands drops the whole group by that name, so
 * commands added under another group name through the long form stay registered.
 */
#include "tqbase/tqbscmd.h"

#include "tqbase/tqbsfunctions.h"
#include "wincore/crt.h"
#include "wincore/registry.h"
#include "zrx/ed/zedmainframe.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

constexpr const wchar_t* kDefaultGroup = L"TQBASE";

// The host's command stack, looked up anew each time.
ZcEdCommandStack* commandStack() {
    return ZcEdCommandStack::cast(zcrxSysRegistry()->at(L"ZCAD_REGISTERED_COMMANDS"));
}

}  // namespace

TqBsCmd::TqBsCmd() : m_strGroupName(kDefaultGroup) {}

TqBsCmd::TqBsCmd(const CString& groupName) : m_strGroupName(groupName) {}

Zcad::ErrorStatus TqBsCmd::AddCommand(const ZCHAR* groupName, const ZCHAR* globalName,
                                      const ZCHAR* localName, int commandFlags,
                                      ZcRxFunctionPtr function) {
    ZcEdCommandStack* stack = commandStack();
    if (!stack) return Zcad::eNullObjectPointer;
    return stack->addCommand(groupName, globalName, localName, commandFlags, function, nullptr, -1,
                             nullptr, nullptr);
}

Zcad::ErrorStatus TqBsCmd::AddCommand(const ZCHAR* globalName, const ZCHAR* localName,
                                      ZcRxFunctionPtr function) {
    return AddCommand(m_strGroupName, globalName, localName, m_nCommandFlags, function);
}

void TqBsCmd::UnregisterCommands() {
    if (m_strGroupName.IsEmpty()) return;
    if (ZcEdCommandStack* stack = commandStack()) stack->removeGroup(m_strGroupName);
}

void TqBsCmd::ShowHelpTheme(const CString& topic) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, tqbsRegistryProductKey(), 0, KEY_ALL_ACCESS, &key) !=
        ERROR_SUCCESS)
        return;
    DWORD type = 0, size = 0;
    // The first query passes no buffer and only learns the size in bytes; a missing value ends
    // here with no help shown.
    if (RegQueryValueExW(key, L"ShowHelp", nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        RegCloseKey(key);
        return;
    }
    // The size counts bytes of UTF-16 text with its terminator.
    std::vector<wchar_t> text(size / 2 + 1, 0);
    // For the text "1" with its terminator the size is 4, so the buffer has 4 / 2 + 1 = 3 elements
    // and 6 bytes are offered. The spare zero element ends the text even if it was stored
    // unterminated.
    DWORD bytes = static_cast<DWORD>(text.size() * 2);
    // A numeric registry value of 1 does not count, as only the two string types pass.
    if (RegQueryValueExW(key, L"ShowHelp", nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                         &bytes) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && _wtoi(text.data()) == 1) {
        CMDIFrameWnd* frame = zcedGetZcadFrame();
        tqbsHelp(frame ? frame->GetSafeHwnd() : nullptr, topic);
        if (frame) frame->SetFocus();
    }
    RegCloseKey(key);
}
