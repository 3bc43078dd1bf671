#pragma once
// A fresh folder under the temporary folder, removed with everything in it
// when the test ends.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "wincore/codepage.h"

class WincoreTestFolder {
public:
    WincoreTestFolder() {
        std::string t = (std::filesystem::temp_directory_path() / "wincore-XXXXXX").string();
        if (mkdtemp(t.data())) m_path = t;
    }
    ~WincoreTestFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    WincoreTestFolder(const WincoreTestFolder&) = delete;
    WincoreTestFolder& operator=(const WincoreTestFolder&) = delete;

    const std::filesystem::path& native() const { return m_path; }
    // The folder as a Windows-style path with backslashes.
    std::wstring win(const std::wstring& rest = L"") const {
        std::wstring w = wc::fromUtf8(m_path.string());
        for (wchar_t& c : w)
            if (c == L'/') c = L'\\';
        return rest.empty() ? w : w + L"\\" + rest;
    }

private:
    std::filesystem::path m_path;
};
