#pragma once
// Group membership of the process's user. There are no accounts here: whether
// the user counts as a member of the local Administrators group is a setting
// of the process, off by default (an ordinary user).
#include "wincore/wintypes.h"

struct SID_IDENTIFIER_AUTHORITY {
    BYTE Value[6];
};
using PSID = void*;
using PBOOL = BOOL*;

#define SECURITY_NT_AUTHORITY \
    {                         \
        { 0, 0, 0, 0, 0, 5 }  \
    }
inline constexpr DWORD SECURITY_BUILTIN_DOMAIN_RID = 0x20;
inline constexpr DWORD DOMAIN_ALIAS_RID_ADMINS = 0x220;

// Builds an identifier from an authority and up to eight sub-authorities;
// FALSE for a count above 8 or a null output. Freed with FreeSid.
BOOL AllocateAndInitializeSid(const SID_IDENTIFIER_AUTHORITY* authority, BYTE subAuthorityCount,
                              DWORD sub0, DWORD sub1, DWORD sub2, DWORD sub3, DWORD sub4,
                              DWORD sub5, DWORD sub6, DWORD sub7, PSID* sid);
void* FreeSid(PSID sid);
// The process token (a null token) is a member of the built-in Administrators
// group when the setting says so; of no other group. FALSE for a null sid.
BOOL CheckTokenMembership(HANDLE token, PSID sid, PBOOL isMember);

namespace wc {
void setUserIsAdministrator(bool member);
bool userIsAdministrator();
}  // namespace wc
