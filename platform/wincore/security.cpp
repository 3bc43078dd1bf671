/*
 * Answers Windows group-membership queries from one process-wide flag. A caller builds an
 * identifier on the heap, passes it as an opaque PSID to the membership check and then frees it.
 * The answer is yes only when the flag is set and the identifier names the built-in Administrators
 * group.
 */
#include "wincore/security.h"

#include <algorithm>
#include <array>

namespace {

struct Sid {
    std::array<BYTE, 6> authority{};
    std::array<DWORD, 8> subs{};
    BYTE count = 0;
};

bool gAdministrator = false;

// The count must be exactly 2, so a longer identifier that merely starts with 0x20, 0x220 does not
// match.
bool isBuiltinAdministrators(const Sid& s) {
    const std::array<BYTE, 6> nt{0, 0, 0, 0, 0, 5};
    return s.authority == nt && s.count == 2 && s.subs[0] == SECURITY_BUILTIN_DOMAIN_RID &&
           s.subs[1] == DOMAIN_ALIAS_RID_ADMINS;
}

}  // namespace

BOOL AllocateAndInitializeSid(const SID_IDENTIFIER_AUTHORITY* authority, BYTE subAuthorityCount,
                              DWORD sub0, DWORD sub1, DWORD sub2, DWORD sub3, DWORD sub4,
                              DWORD sub5, DWORD sub6, DWORD sub7, PSID* sid) {
    if (!sid) return FALSE;
    *sid = nullptr;
    if (!authority || subAuthorityCount > 8) return FALSE;
    auto* s = new Sid();
    std::copy(authority->Value, authority->Value + 6, s->authority.begin());
    s->subs = {sub0, sub1, sub2, sub3, sub4, sub5, sub6, sub7};
    s->count = subAuthorityCount;
    *sid = s;
    return TRUE;
}

void* FreeSid(PSID sid) {
    delete static_cast<Sid*>(sid);
    return nullptr;
}

BOOL CheckTokenMembership(HANDLE, PSID sid, PBOOL isMember) {
    // The return value says whether the query could run; a non-member still gets TRUE, with the
    // answer in isMember.
    if (!sid || !isMember) return FALSE;
    *isMember = gAdministrator && isBuiltinAdministrators(*static_cast<const Sid*>(sid));
    return TRUE;
}

namespace wc {
void setUserIsAdministrator(bool member) {
    gAdministrator = member;
}
bool userIsAdministrator() {
    return gAdministrator;
}
}  // namespace wc
