#pragma once
// Helpers of the record and side-file tests: archives in memory, little-endian
// byte builders, and a scratch folder per test.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "afx/afx.h"
#include "afx/afxmessagebox.h"
#include "platform/afx/afxtesthelpers.h"

namespace recordstest {

using Bytes = std::vector<BYTE>;
using afxtest::loadBytes;
using afxtest::storeBytes;

inline void putInt(Bytes& b, std::int32_t v) {
    BYTE raw[4];
    std::memcpy(raw, &v, 4);
    b.insert(b.end(), raw, raw + 4);
}
inline void putDouble(Bytes& b, double v) {
    BYTE raw[8];
    std::memcpy(raw, &v, 8);
    b.insert(b.end(), raw, raw + 8);
}
// A text as the class library's archive writes a wide string below 255 characters.
inline void putWideString(Bytes& b, const std::wstring& text) {
    b.insert(b.end(), {0xFF, 0xFE, 0xFF, BYTE(text.size())});
    for (wchar_t ch : text) {
        b.push_back(BYTE(ch & 0xFF));
        b.push_back(BYTE((ch >> 8) & 0xFF));
    }
}
inline std::uint64_t bitsOf(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    return u;
}

// Writes a record alone through an archive and answers its bytes.
template <class Record>
Bytes archiveOf(Record& record) {
    return storeBytes([&](CArchive& ar) { record.Serialize(ar); });
}

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("records-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        afx::clearShownMessageBoxes();
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        afx::clearShownMessageBoxes();
    }
    CString folder() const { return CString(root.wstring()); }

    static Bytes readAll(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeAll(const std::filesystem::path& p, const Bytes& bytes) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::filesystem::path root;
};

}  // namespace recordstest
