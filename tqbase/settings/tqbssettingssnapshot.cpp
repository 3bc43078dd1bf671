#include "tqbase/tqbssettingssnapshot.h"

#include "../internal/tqbssettingscodes.h"
#include "wincore/textcase.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbxrecord.h"

TqBsSettingsSnapshot::TqBsSettingsSnapshot(const TqBsSettingsDictionary& dictionary) {
    if (dictionary.keyId().isNull()) return;
    ZcDbObjectPointer<ZcDbXrecord> record(dictionary.keyId(), ZcDb::kForRead);
    if (record.openStatus() != Zcad::eOk) return;
    m_chain = record->rbChain();
    // Pair by pair, as the dictionary reads: a value equal to a name is never
    // taken for one, and a final name without a value is no pair.
    for (const resbuf* name = m_chain; name && name->rbnext; name = name->rbnext->rbnext)
        if (name->restype == tqbase::kSettingsNameCode && name->resval.rstring)
            m_first.emplace(wc::foldCase(name->resval.rstring), name);
}

TqBsSettingsSnapshot::~TqBsSettingsSnapshot() {
    zcutRelRb(m_chain);
}

const resbuf* TqBsSettingsSnapshot::valueGroup(const CString& name, int code) const {
    const auto found = m_first.find(wc::foldCase(name.GetString()));
    if (found == m_first.end()) return nullptr;
    const resbuf* held = found->second->rbnext;
    return held->restype == code ? held : nullptr;
}

bool TqBsSettingsSnapshot::read(const CString& name, int& value) const {
    const resbuf* held = valueGroup(name, tqbase::kSettingsIntegerCode);
    if (!held) return false;
    value = held->resval.rlong;
    return true;
}

bool TqBsSettingsSnapshot::read(const CString& name, CString& value) const {
    const resbuf* held = valueGroup(name, tqbase::kSettingsTextCode);
    if (!held) return false;
    value = held->resval.rstring ? held->resval.rstring : L"";
    return true;
}

std::vector<const wchar_t*> TqBsSettingsSnapshot::textNames() const {
    std::vector<const wchar_t*> names;
    for (const resbuf* name = m_chain; name && name->rbnext; name = name->rbnext->rbnext) {
        if (name->restype != tqbase::kSettingsNameCode || !name->resval.rstring ||
            name->rbnext->restype != tqbase::kSettingsTextCode)
            continue;
        // Only the first pair of a name reads; a later one of another case is hidden.
        const auto first = m_first.find(wc::foldCase(name->resval.rstring));
        if (first != m_first.end() && first->second == name) names.push_back(name->resval.rstring);
    }
    return names;
}
