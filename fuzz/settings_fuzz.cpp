// Fuzzes the settings file: the first bytes make a section, key and value,
// the rest is the file. Opening never fails hard; a value written is refused,
// or reads back exactly after the file is closed and opened again, and every
// other value read at the first open reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_common.h"
#include "tqbase/tqbssettingsfile.h"
#include "wincore/codepage.h"

namespace {

constexpr const wchar_t* kBlanks = L" \t\r\n\v\f";

class Settings : public TqBsSettingsFile {
public:
    using TqBsSettingsFile::m_mapSections;
};

// A short text from the input: a length byte, then that many bytes as UTF-8.
std::wstring field(fuzz::Input& in) {
    return wc::fromUtf8(in.take(in.byte() % 16));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in{data, size};
    const std::wstring section = field(in), key = field(in), value = field(in);
    const auto path = fuzz::folder("settings") / "f.ini";
    fuzz::writeFile(path, in.rest());
    const std::wstring name = wc::fromUtf8(path.string());

    Settings first;
    first.SetSettingsFile(name.c_str());
    if (first.OpenSettingsFile(false, false) != 1) return 0;
    const auto before = first.m_mapSections;
    first.SetSettingsSection(section.c_str());
    const bool stored = first.WriteSettingsString(key.c_str(), value.c_str()) == 1;
    if (first.CloseSettingsFile(true) != 1) return 0;

    Settings again;
    again.SetSettingsFile(name.c_str());
    fuzz::require(again.OpenSettingsFile(false, true) == 1);
    if (stored) {
        again.SetSettingsSection(section.c_str());
        // Outer blanks of a key and value are not kept.
        CString k = key.c_str(), v = value.c_str(), read;
        k.Trim(kBlanks);
        v.Trim(kBlanks);
        fuzz::require(again.ReadSettingsString(k.GetString(), read) == 1);
        fuzz::require(read == v);
    }
    // Looked up by their whole names: a UTF-16 file may hold zero characters
    // in them, which a C-form name would cut off.
    for (const auto& [sectionName, pairs] : before) {
        const auto readSection = again.m_mapSections.find(sectionName);
        fuzz::require(readSection != again.m_mapSections.end());
        for (const auto& [k, v] : pairs) {
            CString written = key.c_str();
            written.Trim(kBlanks);
            if (stored && sectionName == CString(section.c_str()) && k == written) continue;
            const auto read = readSection->second.find(k);
            fuzz::require(read != readSection->second.end());
            fuzz::require(read->second == v);
        }
    }
    return 0;
}
