#pragma once
// The host's command stack: modules add commands in named groups; the host
// program looks them up by global or local name.
#include <functional>
#include <string>
#include <vector>

#include "zrx/rx/zrxobject.h"

using ZcRxFunctionPtr = void (*)();

namespace ZcEdCommandFlags {
enum : int {
    kModal = 0x0,
    kTransparent = 0x1,
    kUsePickSet = 0x2,
    kRedraw = 0x4,
    kNoPaperSpace = 0x40,
    kDocReadLock = 0x80000,
    kDocExclusiveLock = 0x100000,
    kSession = 0x200000
};
}

class ZcEdUIContext;

class ZcEdCommand {
public:
    std::wstring groupName, globalName, localName;
    int flags = 0;
    ZcRxFunctionPtr function = nullptr;
    std::function<void()> callable;  // host-internal commands
    void run() const {
        if (function)
            function();
        else if (callable)
            callable();
    }
};

class ZcEdCommandStack : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcEdCommandStack);

    // A name taken in the group answers eDuplicateKey; empty names eInvalidInput.
    Zcad::ErrorStatus addCommand(const ZCHAR* groupName, const ZCHAR* globalName,
                                 const ZCHAR* localName, int commandFlags, ZcRxFunctionPtr function,
                                 ZcEdUIContext* uiContext = nullptr, int fcode = -1,
                                 HINSTANCE resourceHandle = nullptr,
                                 ZcEdCommand** returnedCommand = nullptr);
    Zcad::ErrorStatus addCommand(const ZCHAR* groupName, const ZCHAR* globalName,
                                 const ZCHAR* localName, int commandFlags,
                                 std::function<void()> callable);
    Zcad::ErrorStatus removeCmd(const ZCHAR* groupName, const ZCHAR* commandName);
    Zcad::ErrorStatus removeGroup(const ZCHAR* groupName);
    // Case-insensitive; a leading "_" asks for the global name only.
    const ZcEdCommand* lookupCmd(const ZCHAR* name) const;
    std::vector<const ZcEdCommand*> commands() const;

private:
    std::vector<ZcEdCommand> m_commands;
};

ZcEdCommandStack* zcedRegCmdsStack();
#define zcedRegCmds (zcedRegCmdsStack())
