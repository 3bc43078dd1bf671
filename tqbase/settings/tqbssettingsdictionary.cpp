#include "tqbase/tqbssettingsdictionary.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "../internal/tqbssettingscodes.h"
#include "wincore/textcase.h"

namespace {

using tqbase::kSettingsHardPointerCode;
using tqbase::kSettingsIntegerCode;
using tqbase::kSettingsNameCode;
using tqbase::kSettingsRealCode;
using tqbase::kSettingsSoftPointerCode;
using tqbase::kSettingsTextCode;

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

resbuf* idGroup(int code, const ZcDbObjectId& id) {
    ads_name name = {0, 0};
    zcdbGetZdsName(name, id);
    return zcutBuildList(code, name, 0);
}

// The entry `key` of the dictionary as an object of kind T, made (empty) when
// missing and `create` is set. A key naming another kind gives
// eWrongObjectType; a missing one without `create` gives eKeyNotFound.
template <class T>
Zcad::ErrorStatus findOrAdd(ZcDbDictionary* dict, const wchar_t* key, bool create,
                            ZcDb::OpenMode mode, ZcDbObjectId& id) {
    if (dict->getAt(key, id) == Zcad::eOk) {
        ZcDbObjectPointer<T> entry(id, mode);
        if (entry.openStatus() == Zcad::eNotThatKindOfClass) return Zcad::eWrongObjectType;
        return entry.openStatus();
    }
    if (!create) return Zcad::eKeyNotFound;
    auto* added = new T();
    const Zcad::ErrorStatus es = dict->setAt(key, added, id);
    if (es != Zcad::eOk) {
        delete added;
        return es;
    }
    added->close();
    return Zcad::eOk;
}

// The pairs of a key by name, so that a read or a write finds its pair
// without a pass over the key (a key of hundreds of rows is written one
// value at a time): the name group of the first pair of each name as
// written, and of the first pair with a value of each name without regard
// to case. They hold while the key's items stamp stays where they were made.
struct KeyPairs {
    ZcDbObjectId id;
    std::uint64_t stamp = 0;
    std::unordered_map<std::wstring, std::size_t> exact;
    std::unordered_map<std::wstring, std::size_t> folded;
};

// The keys used last, the last first: a few, since a caller works on one
// key at a time.
constexpr std::size_t kKeysKept = 4;

std::deque<KeyPairs>& keptKeys() {
    static std::deque<KeyPairs> kept;
    return kept;
}

// The pairs kept of the key, as they stand; null when none are kept.
KeyPairs* keptPairs(const ZcDbObjectId& id) {
    std::deque<KeyPairs>& kept = keptKeys();
    auto at = std::find_if(kept.begin(), kept.end(), [&](const KeyPairs& k) { return k.id == id; });
    return at == kept.end() ? nullptr : &*at;
}

// The pairs of the key as it stands, made again when it changed since.
KeyPairs& keyPairs(const ZcDbXrecord& record) {
    std::deque<KeyPairs>& kept = keptKeys();
    auto at = std::find_if(kept.begin(), kept.end(),
                           [&](const KeyPairs& k) { return k.id == record.objectId(); });
    if (at == kept.end()) {
        kept.emplace_front();
        if (kept.size() > kKeysKept) kept.pop_back();
    } else if (at != kept.begin()) {
        KeyPairs moved = std::move(*at);
        kept.erase(at);
        kept.push_front(std::move(moved));
    }
    KeyPairs& pairs = kept.front();
    if (pairs.id == record.objectId() && pairs.stamp == record.itemsStamp()) return pairs;
    pairs.id = record.objectId();
    pairs.stamp = record.itemsStamp();
    pairs.exact.clear();
    pairs.folded.clear();
    // Pair by pair, so that a text value equal to a name is never taken for one.
    const std::size_t items = record.itemCount();
    for (std::size_t i = 0; i < items; i += 2) {
        const resbuf* name = record.itemAt(i);
        if (name->restype != kSettingsNameCode || !name->resval.rstring) continue;
        pairs.exact.emplace(name->resval.rstring, i);
        if (i + 1 < items) pairs.folded.emplace(wc::foldCase(name->resval.rstring), i);
    }
    return pairs;
}

}  // namespace

TqBsSettingsDictionary::TqBsSettingsDictionary(ZcDbDatabase* database) {
    if (!database && zcdbHostApplicationServices())
        database = zcdbHostApplicationServices()->workingDatabase();
    if (!database) return;
    m_idRoot = database->namedObjectsDictionaryId();
    m_idSection = m_idRoot;
    m_strSection = L"\\";
}

TqBsSettingsDictionary::~TqBsSettingsDictionary() = default;

void TqBsSettingsDictionary::selectRoot() {
    m_idSection = m_idRoot;
    m_strSection = L"\\";
    m_idKey = ZcDbObjectId();
    m_strKey.Empty();
}

Zcad::ErrorStatus TqBsSettingsDictionary::setSection(const wchar_t* path, bool create) {
    if (!path) {
        ZcDbDatabase* working = zcdbHostApplicationServices()
                                    ? zcdbHostApplicationServices()->workingDatabase()
                                    : nullptr;
        if (working) m_idRoot = working->namedObjectsDictionaryId();
        selectRoot();
        path = L"";
    }
    CString text(path);
    text.Trim(L' ');
    const bool absolute = !text.IsEmpty() && isSeparator(text[0]);
    ZcDbObjectId current = m_idRoot;
    CString sectionText = L"\\";
    if (!absolute) {
        if (m_idSection.isValid()) {
            current = m_idSection;
            sectionText = m_strSection.IsEmpty() ? CString(L"\\") : m_strSection;
        }
    }
    CString rest = absolute ? text.Mid(1) : text;
    if (absolute && rest.IsEmpty()) {
        selectRoot();
        return Zcad::eOk;
    }
    const bool sectionsOnly = !text.IsEmpty() && isSeparator(text[text.GetLength() - 1]);
    if (sectionsOnly) rest = rest.Left(rest.GetLength() - 1);

    std::vector<CString> parts;
    CString part;
    for (int k = 0; k < rest.GetLength(); ++k) {
        if (isSeparator(rest[k])) {
            parts.push_back(part);
            part.Empty();
        } else {
            part += rest[k];
        }
    }
    parts.push_back(part);
    for (const CString& p : parts) {
        const Zcad::ErrorStatus es = zcdbSNValidStatus(p.GetString(), false);
        if (es != Zcad::eOk) return es;
    }
    CString keyName;
    if (!sectionsOnly) {
        keyName = parts.back();
        parts.pop_back();
    }

    const ZcDb::OpenMode mode = create ? ZcDb::kForWrite : ZcDb::kForRead;
    for (const CString& p : parts) {
        ZcDbObjectPointer<ZcDbDictionary> dict(current, mode);
        if (dict.openStatus() != Zcad::eOk) return dict.openStatus();
        ZcDbObjectId next;
        const Zcad::ErrorStatus es =
            findOrAdd<ZcDbDictionary>(dict.object(), p.GetString(), create, mode, next);
        if (es != Zcad::eOk) return es;
        current = next;
        sectionText += p;
        sectionText += L"\\";
    }

    ZcDbObjectId keyId;
    if (!sectionsOnly) {
        ZcDbObjectPointer<ZcDbDictionary> dict(current, mode);
        if (dict.openStatus() != Zcad::eOk) return dict.openStatus();
        const Zcad::ErrorStatus es = findOrAdd<ZcDbXrecord>(dict.object(), keyName.GetString(),
                                                            create, ZcDb::kForRead, keyId);
        if (es != Zcad::eOk) return es;
    }
    m_idSection = current;
    m_strSection = sectionText;
    m_idKey = keyId;
    m_strKey = sectionsOnly ? CString() : keyName;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqBsSettingsDictionary::clearSection() {
    if (!m_idKey.isNull()) {
        ZcDbObjectPointer<ZcDbXrecord> record(m_idKey, ZcDb::kForWrite);
        if (record.openStatus() != Zcad::eOk) return record.openStatus();
        return record->setFromRbChain(nullptr);
    }
    if (!m_idSection.isValid()) return Zcad::eKeyNotFound;
    ZcDbObjectPointer<ZcDbDictionary> dict(m_idSection, ZcDb::kForWrite);
    if (dict.openStatus() != Zcad::eOk) return dict.openStatus();
    Zcad::ErrorStatus es = Zcad::eOk;
    for (const auto& entry : dict->entries()) {
        ZcDbObjectPointer<ZcDbObject> object(entry.second, ZcDb::kForWrite);
        es = object.openStatus();
        if (es != Zcad::eOk) break;
        es = object->erase();
    }
    return es;
}

Zcad::ErrorStatus TqBsSettingsDictionary::eraseSection() {
    if (!m_idKey.isNull()) {
        ZcDbObjectId owner;
        {
            ZcDbObjectPointer<ZcDbObject> record(m_idKey, ZcDb::kForWrite);
            if (record.openStatus() != Zcad::eOk) return record.openStatus();
            owner = record->ownerId();
            record->erase();
        }
        ZcDbObjectPointer<ZcDbDictionary> dict(owner, ZcDb::kForWrite);
        if (dict.openStatus() != Zcad::eOk) return dict.openStatus();
        dict->remove(m_idKey);
        m_idKey = ZcDbObjectId();
        m_strKey.Empty();
        return Zcad::eOk;
    }
    if (!m_idSection.isValid()) return Zcad::eOk;
    // The named-objects dictionary itself is never erased.
    if (m_idSection != m_idRoot) {
        ZcDbObjectPointer<ZcDbDictionary> dict(m_idSection, ZcDb::kForWrite);
        if (dict.openStatus() != Zcad::eOk) return dict.openStatus();
        dict->erase();
    }
    return setSection(L"\\", true);
}

bool TqBsSettingsDictionary::writeGroup(const CString& name, resbuf* value) {
    if (!value) return false;
    // The value group is ours from here on, whatever becomes of the write.
    std::unique_ptr<resbuf, int (*)(resbuf*)> held(value, zcutRelRb);
    if (m_idKey.isNull()) return false;
    ZcDbObjectPointer<ZcDbXrecord> record(m_idKey, ZcDb::kForWrite);
    if (record.openStatus() != Zcad::eOk) return false;
    const KeyPairs& pairs = keyPairs(*record.object());
    const std::uint64_t stampBefore = pairs.stamp;
    const std::size_t items = record->itemCount();
    const auto named = pairs.exact.find(name.GetString());
    const bool hasName = named != pairs.exact.end();
    const std::size_t at = hasName ? named->second : items;
    Zcad::ErrorStatus es = Zcad::eOk;
    bool kept = true;  // the pairs follow the write
    if (hasName && at + 1 < items) {
        es = record->setItemAt(at + 1, value);
    } else if (hasName) {
        // A final name without a value takes it.
        es = record->appendItems(value);
    } else if (items % 2 == 0) {
        resbuf* pair = zcutBuildList(kSettingsNameCode, name.GetString(), 0);
        pair->rbnext = held.release();
        held.reset(pair);
        es = record->appendItems(pair);
    } else {
        // A final name without a value (foreign data) stays last: the pair
        // goes before it, the data written again whole.
        resbuf* head = record->rbChain();
        resbuf* beforeLast = nullptr;
        for (resbuf* rb = head; rb && rb->rbnext; rb = rb->rbnext) beforeLast = rb;
        resbuf* pair = zcutBuildList(kSettingsNameCode, name.GetString(), 0);
        pair->rbnext = held.release();
        pair->rbnext->rbnext = beforeLast ? beforeLast->rbnext : head;
        (beforeLast ? beforeLast->rbnext : head) = pair;
        es = record->setFromRbChain(head);
        zcutRelRb(head);
        kept = false;
    }
    // The pairs are looked up again: a reactor told of the write may have
    // used other keys meanwhile. They follow the write only where nothing
    // else changed them; otherwise they are made again when next asked.
    KeyPairs* after = keptPairs(m_idKey);
    if (!after) return es == Zcad::eOk;
    if (!kept || es != Zcad::eOk || after->stamp != stampBefore) {
        after->stamp = 0;
        return es == Zcad::eOk;
    }
    if (!(hasName && at + 1 < items)) {
        if (!hasName) after->exact.emplace(name.GetString(), at);
        after->folded.emplace(wc::foldCase(name.GetString()), at);
    }
    after->stamp = record->itemsStamp();
    return true;
}

resbuf* TqBsSettingsDictionary::readGroup(const CString& name, int code) {
    if (m_idKey.isNull()) return nullptr;
    ZcDbObjectPointer<ZcDbXrecord> record(m_idKey, ZcDb::kForRead);
    if (record.openStatus() != Zcad::eOk) return nullptr;
    const KeyPairs& pairs = keyPairs(*record.object());
    const auto named = pairs.folded.find(wc::foldCase(name.GetString()));
    if (named == pairs.folded.end()) return nullptr;
    const resbuf* value = record->itemAt(named->second + 1);
    if (value->restype != code) return nullptr;
    resbuf single = *value;
    single.rbnext = nullptr;
    return zcutDuplicateRb(&single);
}

bool TqBsSettingsDictionary::write(const CString& name, int value) {
    return writeGroup(name, zcutBuildList(kSettingsIntegerCode, value, 0));
}
bool TqBsSettingsDictionary::write(const CString& name, double value) {
    return writeGroup(name, zcutBuildList(kSettingsRealCode, value, 0));
}
bool TqBsSettingsDictionary::write(const CString& name, const CString& value) {
    return writeGroup(name, zcutBuildList(kSettingsTextCode, value.GetString(), 0));
}
bool TqBsSettingsDictionary::write(const CString& name, const ZcDbSoftPointerId& value) {
    return writeGroup(name, idGroup(kSettingsSoftPointerCode, value));
}
bool TqBsSettingsDictionary::write(const CString& name, const ZcDbHardPointerId& value) {
    return writeGroup(name, idGroup(kSettingsHardPointerCode, value));
}

bool TqBsSettingsDictionary::read(const CString& name, int& value) {
    resbuf* rb = readGroup(name, kSettingsIntegerCode);
    if (!rb) return false;
    value = rb->resval.rlong;
    zcutRelRb(rb);
    return true;
}
bool TqBsSettingsDictionary::read(const CString& name, double& value) {
    resbuf* rb = readGroup(name, kSettingsRealCode);
    if (!rb) return false;
    value = rb->resval.rreal;
    zcutRelRb(rb);
    return true;
}
bool TqBsSettingsDictionary::read(const CString& name, CString& value) {
    resbuf* rb = readGroup(name, kSettingsTextCode);
    if (!rb) return false;
    value = rb->resval.rstring ? rb->resval.rstring : L"";
    zcutRelRb(rb);
    return true;
}
bool TqBsSettingsDictionary::read(const CString& name, ZcDbSoftPointerId& value) {
    resbuf* rb = readGroup(name, kSettingsSoftPointerCode);
    if (!rb) return false;
    ZcDbObjectId id;
    zcdbGetObjectId(id, rb->resval.rlname);
    value = id;
    zcutRelRb(rb);
    return true;
}
bool TqBsSettingsDictionary::read(const CString& name, ZcDbHardPointerId& value) {
    resbuf* rb = readGroup(name, kSettingsHardPointerCode);
    if (!rb) return false;
    ZcDbObjectId id;
    zcdbGetObjectId(id, rb->resval.rlname);
    value = id;
    zcutRelRb(rb);
    return true;
}
