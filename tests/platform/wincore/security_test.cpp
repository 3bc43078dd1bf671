/*
 * Checks that membership of the administrators group follows a process-wide setting, and that
 * malformed requests are refused.
 */
#include "wincore/security.h"

#include <gtest/gtest.h>

namespace {

TEST(Security, OnlyTheAdministratorsGroupFollowsTheSetting) {
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID admins = nullptr, users = nullptr;
    ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                         DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &admins));
    // This group differs from the administrators only in its last number, so the answer must
    // depend on the whole identifier.
    ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, 0x221, 0, 0, 0, 0, 0,
                                         0, &users));
    BOOL member = TRUE;
    ASSERT_TRUE(CheckTokenMembership(nullptr, admins, &member));
    EXPECT_FALSE(member) << "an ordinary user by default";
    wc::setUserIsAdministrator(true);
    ASSERT_TRUE(CheckTokenMembership(nullptr, admins, &member));
    EXPECT_TRUE(member);
    ASSERT_TRUE(CheckTokenMembership(nullptr, users, &member));
    EXPECT_FALSE(member);
    // Put back because the setting would otherwise carry over into later tests.
    wc::setUserIsAdministrator(false);
    EXPECT_FALSE(CheckTokenMembership(nullptr, nullptr, &member));
    PSID tooMany = nullptr;
    // An identifier takes at most eight sub-authorities, so nine fail and the output stays null.
    EXPECT_FALSE(AllocateAndInitializeSid(&nt, 9, 0, 0, 0, 0, 0, 0, 0, 0, &tooMany));
    EXPECT_EQ(tooMany, nullptr);
    FreeSid(admins);
    FreeSid(users);
}

}  // namespace
