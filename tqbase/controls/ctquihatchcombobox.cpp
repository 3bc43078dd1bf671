/*
 * Fills the list from the header lines of a pattern file and then sets the window text to the
 * wanted name, whether or not the file could be read.
 */
#include "tqbase/ctquihatchcombobox.h"

#include <string>

#include "wincore/codepage.h"
#include "wincore/files.h"

namespace {

// Pattern files are small; anything far larger is not one.
constexpr std::uint64_t kMaxPatternFile = 16u << 20;

}  // namespace

void CTqUiHatchComboBox::Init(const CString& name, const wchar_t* folder) {
    ResetContent();
    const std::wstring path = std::wstring(folder ? folder : L"") + kPatternFile;
    std::string bytes;
    if (wc::readRegularFile(path, bytes, kMaxPatternFile) == 0) {
        const std::wstring text = wc::decodeText(bytes);
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find(L'\n', start);
            if (end == std::wstring::npos) end = text.size();
            std::wstring line = text.substr(start, end - start);
            if (!line.empty() && line.back() == L'\r') line.pop_back();
            if (!line.empty() && line[0] == L'*') {
                // "*ANSI31, Iron" stops at index 7 and gives the 6 characters "ANSI31"; without a
                // comma or blank the rest of the line is the name.
                const std::size_t stop = line.find_first_of(L", ", 1);
                AddString(line.substr(1, stop == std::wstring::npos ? std::wstring::npos : stop - 1)
                              .c_str());
            }
            // After the last line this passes text.size(), which ends the loop.
            start = end + 1;
        }
    }
    SetWindowText(name);
}
