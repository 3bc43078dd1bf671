#pragma once
// A drawing of a million objects is a million small blocks from the
// allocator, and on a virtual machine each 4 KB page the heap grows by costs
// a fault that takes longer than filling the page: opening such a drawing
// spent most of its time there. The C library (glibc 2.35 and later) puts
// its heap on 2 MB pages when its "glibc.malloc.hugetlb" setting is 1, which
// is read only as a program starts: so the program starts itself once more
// with the setting added to GLIBC_TUNABLES, unless the setting was given or
// the variable named `keepSmall` is 1. The started program puts
// GLIBC_TUNABLES back as the user had it (absent stays absent), so that the
// programs it starts in turn get the user's environment, not the setting.
// Built only on Linux with such a C library; elsewhere nothing happens.
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__linux__) && defined(__GLIBC__) && \
    (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 35))
#define DOZUV_LARGE_PAGES 1
#include <unistd.h>
#else
#define DOZUV_LARGE_PAGES 0
#endif

namespace dozuv {

// Whether this build restarts itself on 2 MB pages.
inline constexpr bool kRestartsOnLargePages = DOZUV_LARGE_PAGES != 0;

// The restarted program's note of what GLIBC_TUNABLES was: "=" and the
// user's text, or "-" when it was not set. Removed as the program reads it.
inline constexpr const char* kUserTunables = "DOZUV_USER_GLIBC_TUNABLES";

inline void restartOnLargePages(char** argv, const char* keepSmall) {
#if DOZUV_LARGE_PAGES
    if (const char* given = std::getenv(kUserTunables)) {
        // Started by the lines below: the setting is in force now, and the
        // environment goes back to the user's.
        const std::string user = given;
        if (!user.empty() && user[0] == '=')
            ::setenv("GLIBC_TUNABLES", user.c_str() + 1, 1);
        else
            ::unsetenv("GLIBC_TUNABLES");
        ::unsetenv(kUserTunables);
        return;
    }
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    const char* small = std::getenv(keepSmall);
    if ((small && *small == '1') || (tunables && std::strstr(tunables, "glibc.malloc.hugetlb")))
        return;
    // Without the program's own file to start again, stay as we are.
    if (!argv || !argv[0] || ::access("/proc/self/exe", X_OK) != 0) return;
    const std::string user = tunables ? std::string("=") + tunables : std::string("-");
    std::string setting = tunables && *tunables ? std::string(tunables) + ":" : std::string();
    setting += "glibc.malloc.hugetlb=1";
    if (::setenv(kUserTunables, user.c_str(), 1) == 0 &&
        ::setenv("GLIBC_TUNABLES", setting.c_str(), 1) == 0)
        ::execv("/proc/self/exe", argv);
    // Not restarted: the ordinary pages serve as well, only slower.
    if (tunables)
        ::setenv("GLIBC_TUNABLES", user.c_str() + 1, 1);
    else
        ::unsetenv("GLIBC_TUNABLES");
    ::unsetenv(kUserTunables);
#else
    (void)argv;
    (void)keepSmall;
#endif
}

}  // namespace dozuv
