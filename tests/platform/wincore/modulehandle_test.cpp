/*
 * Checks that loaded shared libraries can be found by name, that functions can be looked up in
 * them, and that each failed lookup leaves its own error code.
 */
#include "wincore/modulehandle.h"

#include <gtest/gtest.h>

#include <cstring>

#include "wincore/files.h"

namespace {

TEST(ModuleHandle, LoadedModulesAreFoundByNameWithoutCase) {
    HMODULE lib = GetModuleHandleW(L"LIBTQWINCORE.SO");
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(GetModuleHandleW(L"libtqwincore"), lib);  // without the extension
    EXPECT_NE(wc::moduleFileName(lib).find(L"libtqwincore.so"), std::wstring::npos);
    HMODULE libc = GetModuleHandleW(L"libc.so.6");
    ASSERT_NE(libc, nullptr);
    // Calling the result shows that the address really is strlen's.
    auto len = reinterpret_cast<std::size_t (*)(const char*)>(GetProcAddress(libc, "strlen"));
    ASSERT_NE(len, nullptr);
    EXPECT_EQ(len("abc"), 3u);
    EXPECT_EQ(GetProcAddress(libc, "no_such_function_here"), nullptr);
    // 127 is the Windows code for a missing procedure; 126, below, is for a missing module.
    EXPECT_EQ(GetLastError(), 127u);
    EXPECT_EQ(GetModuleHandleW(L"TqProject19.arx"), nullptr);
    EXPECT_EQ(GetLastError(), 126u);
    // A null name asks for the running program itself.
    EXPECT_NE(GetModuleHandleW(nullptr), nullptr);
}

}  // namespace
