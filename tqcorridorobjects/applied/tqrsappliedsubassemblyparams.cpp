// The applied subassembly's parameter values: changed, output and grip
// values by key, the lookups that fall back on the subassembly, and the
// side.
#include "tqcorridorobjects/tqrsappliedsubassembly.h"

#include "tqcorridorobjects/tqcrsubassembly.h"
#include "tqcorridorobjects/tqdbsubassembly.h"

#include "zrx/db/zdbobject.h"
#include "zrx/rx/zrxobject.h"

namespace {

// The key of the boolean parameter that gives a subassembly's side.
constexpr const wchar_t* kSideKey = L"side";

}  // namespace

// The pointer still belongs to the map; null means that the key is absent.
TqRsParamValue* TqRsAppliedSubassembly::lookup(const TqCrParamValueMap& map, const CString& key) {
    TqRsParamValue* value = nullptr;
    return map.Lookup(key, value) ? value : nullptr;
}

// The map holds dangling pointers from the first delete until RemoveAll, so nothing may look a
// value up in between.
void TqRsAppliedSubassembly::deleteValues(TqCrParamValueMap& map) {
    for (POSITION at = map.GetStartPosition(); at;) {
        CString key;
        TqRsParamValue* value = nullptr;
        map.GetNextAssoc(at, key, value);
        delete value;
    }
    map.RemoveAll();
}

// The key is the value's own. With copy 0 the map takes the value over and its owner object is
// left alone, so the caller sets that beforehand, as the readers do; with copy the caller keeps
// the original.
void TqRsAppliedSubassembly::putValue(TqCrParamValueMap& map, TqRsParamValue* value, int copy) {
    if (!value) return;
    const CString key = value->key();
    TqRsParamValue* held = lookup(map, key);
    // The very value held already stays; replacing it by a copy would
    // leave it owned by nobody.
    if (held == value) return;
    TqRsParamValue* stored = value;
    if (copy) {
        stored = new TqRsParamValue(*value);
        stored->setOwnerDbObject(ownerDbObject());
    }
    // The new pointer goes in before the old value is deleted, so the map never refers to a
    // deleted one.
    map.SetAt(key, stored);
    delete held;
}

// Only pointers are handed out, and both maps then refer to the same values. Clearing or
// overwriting entries in the receiving map deletes nothing, so it must not be one that owns its
// values.
void TqRsAppliedSubassembly::collect(const TqCrParamValueMap& from, TqCrParamValueMap& values,
                                     int clear, int redefinedOnly) {
    if (clear) values.RemoveAll();
    for (POSITION at = from.GetStartPosition(); at;) {
        CString key;
        TqRsParamValue* value = nullptr;
        from.GetNextAssoc(at, key, value);
        if (redefinedOnly && !value->isRedifined()) continue;
        values.SetAt(key, value);
    }
}

bool TqRsAppliedSubassembly::ownerIsRedSection() const {
    // By registered class, so that the test holds for what derives from the
    // design cross section too.
    const ZcDbObject* owner = ownerDbObject();
    if (!owner) return false;
    ZcRxClass* redSection = zcrxFindZcRxClass(L"TqDbRedSection");
    // The class lookup gives null while no class of that name is registered, and the answer is
    // then false.
    return redSection && owner->isA() && owner->isA()->isDerivedFrom(redSection);
}

// Looks in this record only, without the fallback of getChangedParamByKey. The pointer is good
// until the value is replaced or removed.
TqRsParamValue* TqRsAppliedSubassembly::changedParamByKey(const CString& key) const {
    assertReadEnabled();
    return lookup(m_paramsChanged, key);
}

int TqRsAppliedSubassembly::getChangedParamByKey(const CString& key, TqRsParamValue& value,
                                                 int useSubassembly) const {
    assertReadEnabled();
    if (const TqRsParamValue* held = lookup(m_paramsChanged, key)) {
        // The caller gets a copy, so changing it does not reach the value held here.
        value = TqRsParamValue(*held);
        return 1;
    }
    // A record with another owner, such as the subassembly's own, answers from its changed values
    // alone.
    if (!useSubassembly || !ownerIsRedSection()) return 0;
    // Then the subassembly's parameter with its own change applied; one
    // that does not open gives nothing.
    TqDbSubassembly* subassembly = baseSubassembly(ZcDb::kForRead);
    if (!subassembly) return 0;
    TqCrParam param;
    const bool found = subassembly->getInputParamByKey(key, param);
    // Closed before the result is tested, so that both outcomes leave the subassembly closed;
    // param is a local and remains usable.
    subassembly->close();
    if (!found) return 0;
    value = param.paramValue();
    return 1;
}

// On failure the caller's number is left unchanged, so a default put there beforehand survives.
int TqRsAppliedSubassembly::getChangedDoubleParamByKey(const CString& key, double& value,
                                                       int useSubassembly) const {
    TqRsParamValue found;
    if (!getChangedParamByKey(key, found, useSubassembly)) return 0;
    value = found.valueDouble();
    return 1;
}

void TqRsAppliedSubassembly::addParamChanged(TqRsParamValue* value, int copy) {
    assertWriteEnabled();
    putValue(m_paramsChanged, value, copy);
}

// Merges rather than replaces: with a and b held and b and c given, a stays, b is exchanged and c
// is added. Values are stored under the given map's keys, where putValue would use the value's
// own. With copy 0 the values belong to this record afterwards, and the given map must not delete
// them.
void TqRsAppliedSubassembly::setParamsChanged(const TqCrParamValueMap& values, int copy) {
    assertWriteEnabled();
    for (POSITION at = values.GetStartPosition(); at;) {
        CString key;
        TqRsParamValue* value = nullptr;
        values.GetNextAssoc(at, key, value);
        if (!value) continue;
        TqRsParamValue* held = lookup(m_paramsChanged, key);
        if (held == value) continue;
        TqRsParamValue* stored = value;
        if (copy) {
            stored = new TqRsParamValue(*value);
            stored->setOwnerDbObject(ownerDbObject());
        }
        m_paramsChanged.SetAt(key, stored);
        delete held;
    }
}

void TqRsAppliedSubassembly::removeParamChanged(const CString& key) {
    assertWriteEnabled();
    TqRsParamValue* held = lookup(m_paramsChanged, key);
    if (!held) return;
    // The entry goes first and the value after it, so no lookup can meet a deleted value. Pointers
    // handed out earlier for this key end here.
    m_paramsChanged.RemoveKey(key);
    delete held;
}

void TqRsAppliedSubassembly::getParamsChanged(TqCrParamValueMap& values, int clear,
                                              int redefinedOnly) const {
    assertReadEnabled();
    collect(m_paramsChanged, values, clear, redefinedOnly);
}

// Null when there are no changed values; getNextСhangedParamAssoc may be called only while the
// position is not null.
POSITION TqRsAppliedSubassembly::getStartСhangedParamPosition() const {
    assertReadEnabled();
    return m_paramsChanged.GetStartPosition();
}

void TqRsAppliedSubassembly::getNextСhangedParamAssoc(POSITION& position, CString& key,
                                                      TqRsParamValue*& value) const {
    assertReadEnabled();
    m_paramsChanged.GetNextAssoc(position, key, value);
}

TqRsParamValue* TqRsAppliedSubassembly::outputParamByKey(const CString& key) const {
    assertReadEnabled();
    return lookup(m_paramsOutput, key);
}

// The values are taken over without copying, and output values under other keys stay.
void TqRsAppliedSubassembly::addParamsOutput(const TqCrParamValueMap& values) {
    for (POSITION at = values.GetStartPosition(); at;) {
        CString key;
        TqRsParamValue* value = nullptr;
        values.GetNextAssoc(at, key, value);
        if (!value) continue;
        value->setOwnerDbObject(ownerDbObject());
        TqRsParamValue* held = lookup(m_paramsOutput, key);
        m_paramsOutput.SetAt(key, value);
        // A value given again under the key it already has must survive, hence the comparison
        // before deleting.
        if (held != value) delete held;
    }
}

// Held and given values are compared by pointer, not by key. With P under a and Q under b held,
// and P given under c, Q is deleted, the map is emptied and P is stored again under c.
void TqRsAppliedSubassembly::setParamsOutput(const TqCrParamValueMap& values) {
    // The given values may include some held already: keep those alive.
    for (POSITION at = m_paramsOutput.GetStartPosition(); at;) {
        CString key;
        TqRsParamValue* held = nullptr;
        m_paramsOutput.GetNextAssoc(at, key, held);
        bool handedBack = false;
        for (POSITION given = values.GetStartPosition(); given && !handedBack;) {
            CString givenKey;
            TqRsParamValue* value = nullptr;
            values.GetNextAssoc(given, givenKey, value);
            handedBack = value == held;
        }
        if (!handedBack) delete held;
    }
    // Emptied before adding, so addParamsOutput finds nothing held from before and cannot delete a
    // value that was handed back under another key.
    m_paramsOutput.RemoveAll();
    addParamsOutput(values);
}

TqRsParamValue* TqRsAppliedSubassembly::gripPointParamByKey(const CString& key) const {
    assertReadEnabled();
    // One grip value of its own is enough to shut out the subassembly: a record that holds only a
    // answers null for b, even if the subassembly has b.
    if (!m_paramsGripPoints.IsEmpty()) return lookup(m_paramsGripPoints, key);
    // A design cross section's record asks the subassembly's own record;
    // the subassembly's own record (owned by the subassembly) does not.
    const ZcDbObject* owner = ownerDbObject();
    if (!owner || owner->objectId() == m_baseSubassemblyId) return nullptr;
    // A subassembly that does not open has nothing to give.
    TqDbSubassembly* subassembly = baseSubassembly(ZcDb::kForRead);
    if (!subassembly) return nullptr;
    const TqRsAppliedSubassembly* own = subassembly->appliedSubassembly();
    // Looks straight into the other record's map, so the search ends there. The value found stays
    // the property of the subassembly's record, and the caller must not delete it.
    TqRsParamValue* found = own ? lookup(own->m_paramsGripPoints, key) : nullptr;
    subassembly->close();
    return found;
}

void TqRsAppliedSubassembly::addParamGripPoints(TqRsParamValue* value, int copy) {
    assertWriteEnabled();
    putValue(m_paramsGripPoints, value, copy);
}

// Gives this record's own grip values only; the fallback of gripPointParamByKey does not apply
// here.
void TqRsAppliedSubassembly::getParamsGripPoints(TqCrParamValueMap& values, int clear,
                                                 int redefinedOnly) const {
    assertReadEnabled();
    collect(m_paramsGripPoints, values, clear, redefinedOnly);
}

// The first source that has the parameter decides, even when its value is false: a changed value
// of false here gives -1 although the subassembly may say true.
int TqRsAppliedSubassembly::direction() const {
    assertReadEnabled();
    if (const TqRsParamValue* side = lookup(m_paramsChanged, kSideKey))
        return side->valueBoolean() ? 1 : -1;
    // Then the subassembly's own record and its calculator's default; a
    // subassembly that does not open decides nothing.
    TqDbSubassembly* subassembly = baseSubassembly(ZcDb::kForRead);
    if (!subassembly) return 0;
    int side = 0;
    const TqRsAppliedSubassembly* own = subassembly->appliedSubassembly();
    // Read from the map directly, since calling direction() on that record could open the
    // subassembly a second time.
    if (const TqRsParamValue* held = own ? lookup(own->m_paramsChanged, kSideKey) : nullptr) {
        side = held->valueBoolean() ? 1 : -1;
    } else if (const TqCrSubassembly* calculator = subassembly->subassemblyBaseClass()) {
        // Reached when the subassembly has no record or its record has no changed side. If the
        // calculator does not list the parameter either, side stays 0.
        ZcArray<TqCrParam> params;
        calculator->GetInputParameters(params, false);
        for (int i = 0; i < params.length(); ++i) {
            if (params[i].key() != kSideKey) continue;
            side = params[i].valueBoolean() ? 1 : -1;
            break;
        }
    }
    // Both branches come through here, so a subassembly that was opened is closed whatever was
    // found.
    subassembly->close();
    return side;
}
