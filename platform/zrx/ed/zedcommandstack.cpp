/*
 * Keeps the registered commands in one list in order of registration and finds them by name
 * without regard to case. Both forms of addCommand end in the one that takes a callable, which
 * checks the names and appends the entry. Lookups walk the list from its end, so the order of
 * registration decides which of two equal names is found. zcedRegCmdsStack gives access to the one
 * shared stack.
 */
#include "zrx/ed/zedcommandstack.h"

#include "wincore/textcase.h"

#include <algorithm>

ZCRX_DEFINE_MEMBERS_WITH(ZcEdCommandStack, L"AcEdCommandStack", L"AcRxObject", 0, 0, 0, nullptr,
                         nullptr, nullptr)

namespace {
bool sameName(const std::wstring& a, const std::wstring& b) {
    return wc::compareNoCase(a, b) == 0;
}
}  // namespace

Zcad::ErrorStatus ZcEdCommandStack::addCommand(const ZCHAR* groupName, const ZCHAR* globalName,
                                               const ZCHAR* localName, int commandFlags,
                                               ZcRxFunctionPtr function, ZcEdUIContext*, int,
                                               HINSTANCE, ZcEdCommand** returnedCommand) {
    if (!function) return Zcad::eInvalidInput;
    // The empty std::function selects the other overload, which does the checks and the appending.
    Zcad::ErrorStatus es =
        addCommand(groupName, globalName, localName, commandFlags, std::function<void()>{});
    if (es != Zcad::eOk) return es;
    // The entry just appended is the last one. returnedCommand points into the stack's own list,
    // so it must not be used after the command is removed.
    m_commands.back().function = function;
    if (returnedCommand) *returnedCommand = &m_commands.back();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcEdCommandStack::addCommand(const ZCHAR* groupName, const ZCHAR* globalName,
                                               const ZCHAR* localName, int commandFlags,
                                               std::function<void()> callable) {
    if (!groupName || !*groupName || !globalName || !*globalName) return Zcad::eInvalidInput;
    // Only the same global name in the same group is a duplicate; another group may register that
    // name again.
    for (const ZcEdCommand& c : m_commands)
        if (sameName(c.groupName, groupName) && sameName(c.globalName, globalName))
            return Zcad::eDuplicateKey;
    ZcEdCommand cmd;
    cmd.groupName = groupName;
    cmd.globalName = globalName;
    // Without a local name the global one serves as both.
    cmd.localName = localName && *localName ? localName : globalName;
    cmd.flags = commandFlags;
    cmd.callable = std::move(callable);
    m_commands.push_back(std::move(cmd));
    return Zcad::eOk;
}

// Matches the global name only; a command cannot be removed by its local name.
Zcad::ErrorStatus ZcEdCommandStack::removeCmd(const ZCHAR* groupName, const ZCHAR* commandName) {
    if (!groupName || !commandName) return Zcad::eInvalidInput;
    auto it = std::find_if(m_commands.begin(), m_commands.end(), [&](const ZcEdCommand& c) {
        return sameName(c.groupName, groupName) && sameName(c.globalName, commandName);
    });
    if (it == m_commands.end()) return Zcad::eKeyNotFound;
    m_commands.erase(it);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcEdCommandStack::removeGroup(const ZCHAR* groupName) {
    if (!groupName) return Zcad::eInvalidInput;
    auto before = m_commands.size();
    std::erase_if(m_commands,
                  [&](const ZcEdCommand& c) { return sameName(c.groupName, groupName); });
    // An unchanged size means that the group had no commands.
    return before == m_commands.size() ? Zcad::eKeyNotFound : Zcad::eOk;
}

const ZcEdCommand* ZcEdCommandStack::lookupCmd(const ZCHAR* nameIn) const {
    if (!nameIn || !*nameIn) return nullptr;
    std::wstring name = nameIn;
    // A leading underscore limits the search to global names: "_LINE" skips a command that is
    // called LINE only locally.
    bool globalOnly = name[0] == L'_';
    if (globalOnly) name.erase(0, 1);
    // Later groups shadow earlier ones, as on a stack.
    for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it) {
        if (sameName(it->globalName, name)) return &*it;
        // Both names are tried on each entry before moving on, so the local name of a later
        // command wins over the global name of an earlier one.
        if (!globalOnly && sameName(it->localName, name)) return &*it;
    }
    return nullptr;
}

std::vector<const ZcEdCommand*> ZcEdCommandStack::commands() const {
    std::vector<const ZcEdCommand*> out;
    for (const ZcEdCommand& c : m_commands) out.push_back(&c);
    return out;
}

ZcEdCommandStack* zcedRegCmdsStack() {
    // Created on first use and never deleted, so it can still be reached while other static
    // objects are destroyed at exit.
    static ZcEdCommandStack* stack = new ZcEdCommandStack();
    return stack;
}
namespace zrx {
// The system registry's "ZCAD_REGISTERED_COMMANDS" is the same stack.
ZcRxObject* commandStack() {
    return zcedRegCmdsStack();
}
}  // namespace zrx

ZCRX_REGISTER_HOST_CLASS(ZcEdCommandStack);
