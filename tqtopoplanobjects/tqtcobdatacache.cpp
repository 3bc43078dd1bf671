/*
 * Caches, for each loaded drawing, copies of its rules and signs, the links between rules and
 * linetypes in both directions, and the polyline and view settings. LoadData makes the drawing's
 * record and fills it from the dictionaries; until then the getters answer their fallback values
 * and the setters do nothing. UnLoadData drops the record with all its copies. Some methods take
 * the database they serve, while others work on the current working drawing. The setters change
 * the record in memory only and write nothing to the drawing.
 */
#include "tqtopoplanobjects/tqtcobdatacache.h"

#include <cmath>
#include <memory>

#include "tqtopoplanobjects/tqdbrule.h"
#include "tqtopoplanobjects/tqdbtrait.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "wincore/crt.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbxrecord.h"

namespace {

constexpr double kDataCachePi = 3.14159265358979323846;

// A copy already cached under the id is refreshed in place, so that
// pointers handed out earlier stay good.
template <class Payload>
void dataCacheEnter(std::map<ZcDbObjectId, std::unique_ptr<Payload>>& copies,
                    const ZcDbObjectId& id, const Payload& payload) {
    auto found = copies.find(id);
    if (found != copies.end())
        *found->second = payload;
    else
        copies.emplace(id, std::make_unique<Payload>(payload));
}

// The type is tested before the string, since resval is a union and rstring means something only
// for a text item. Case is ignored in the comparison.
bool dataCacheKeyIs(const resbuf* rb, const wchar_t* key) {
    return rb->restype == 1 && rb->resval.rstring && _wcsicmp(rb->resval.rstring, key) == 0;
}

// The settings of the "Setting" record: only a list whose first "version"
// key is followed by 2 (group 90) is read; the last of duplicate keys wins.
void dataCacheReadSettings(const resbuf* list, TqTcObDataCache::tagDocData& data) {
    const resbuf* versionValue = nullptr;
    // A "version" text not followed by a 90 item is passed over and the search goes on, so the
    // first properly paired one decides.
    for (const resbuf* rb = list; rb && !versionValue; rb = rb->rbnext)
        if (dataCacheKeyIs(rb, L"version") && rb->rbnext && rb->rbnext->restype == 90)
            versionValue = rb->rbnext;
    // Leaves every field as it was, so a record just made keeps its defaults.
    if (!versionValue || versionValue->resval.rlong != 2) return;
    // The walk goes item by item, not by pairs: a number is skipped as no text, and each text is
    // tried as a key. The list "version", 90:2, "dDistMin", 40:0.5 thus sets dDistMin to 0.5.
    for (const resbuf* rb = list; rb; rb = rb->rbnext) {
        if (rb->restype != 1) continue;
        const resbuf* value = rb->rbnext;
        // Both flags are false for a key that ends the list, so value is not read through null. A
        // number of the wrong group, such as dDistMin under 90, leaves the field unchanged.
        const bool integer = value && value->restype == 90;
        const bool real = value && value->restype == 40;
        if (dataCacheKeyIs(rb, L"bUseDistMin")) {
            // Only 1 turns the flag on; a stored 5 gives 0.
            if (integer) data.bUseDistMin = value->resval.rlong == 1 ? 1 : 0;
        } else if (dataCacheKeyIs(rb, L"bUseAngleMin")) {
            if (integer) data.bUseAngleMin = value->resval.rlong == 1 ? 1 : 0;
        } else if (dataCacheKeyIs(rb, L"dDistMin")) {
            if (real) data.dDistMin = value->resval.rreal;
        } else if (dataCacheKeyIs(rb, L"dAngleMin")) {
            if (real) data.dAngleMin = value->resval.rreal;
        } else if (dataCacheKeyIs(rb, L"nCountSubObj")) {
            if (integer) data.nCountSubObj = value->resval.rlong;
        }
    }
}

// A missing key gives the null id. Opening that fails with a status, so LoadData can chain lookups
// and test only openStatus.
ZcDbObjectId dataCacheEntry(const ZcDbDictionary* dictionary, const wchar_t* key) {
    ZcDbObjectId id;
    if (dictionary->getAt(key, id) != Zcad::eOk) return ZcDbObjectId();
    return id;
}

}  // namespace

TqTcObDataCache::TqTcObDataCache() = default;

TqTcObDataCache::~TqTcObDataCache() = default;

// A const method that hands out a changeable record: constness stops at the pointer held in the
// map. Const methods of this class rely on it to change settings.
TqTcObDataCache::tagDocData* TqTcObDataCache::docData(const ZcDbDatabase* database) const {
    auto found = m_records.find(database);
    return found == m_records.end() ? nullptr : found->second.get();
}

// With no working drawing the key is null, and no record is filed under null because LoadData
// refuses it.
TqTcObDataCache::tagDocData* TqTcObDataCache::workingData() const {
    return docData(zcdbHostApplicationServices()->workingDatabase());
}

// Loading a drawing again reuses its record: the copies are refreshed and new ones added, but none
// is removed. Starting afresh takes UnLoadData first.
void TqTcObDataCache::LoadData(ZcDbDatabase* database) {
    if (!database) return;
    // The record exists before anything is read, for two reasons: setLinkRuleAndLinetype looks it
    // up during the loop below, and a drawing without the dictionaries still gets a record with
    // default settings.
    std::unique_ptr<tagDocData>& slot = m_records[database];
    if (!slot) slot = std::make_unique<tagDocData>();
    tagDocData& data = *slot;
    ZcDbObjectPointer<ZcDbDictionary> named(database->namedObjectsDictionaryId(), ZcDb::kForRead);
    if (named.openStatus() != Zcad::eOk) return;

    ZcDbObjectPointer<ZcDbDictionary> topo(dataCacheEntry(named.object(), TqTp::kTopoDictionary),
                                           ZcDb::kForRead);
    // A missing topo dictionary does not end the loading, as the settings further down come from a
    // dictionary of their own.
    if (topo.openStatus() == Zcad::eOk) {
        const ZcDbObjectId ruleDictionaryId = dataCacheEntry(topo.object(), TqTp::kRuleDictionary);
        ZcDbObjectPointer<ZcDbDictionary> rules(ruleDictionaryId, ZcDb::kForRead);
        if (rules.openStatus() == Zcad::eOk) {
            data.ruleDictionaryId = ruleDictionaryId;
            // The caller owns the iterator, hence the unique_ptr; a null iterator simply ends the
            // loop.
            std::unique_ptr<ZcDbDictionaryIterator> it(rules->newIterator());
            for (; it && !it->done(); it->next()) {
                // A proxy of a rule is no rule and is passed over.
                ZcDbObjectPointer<TqDbRule> rule(it->objectId(), ZcDb::kForRead);
                if (rule.openStatus() != Zcad::eOk) continue;
                dataCacheEnter(data.rules, it->objectId(), rule->rule());
                // Without this test the rules that have no linetype would all be linked to the
                // null id. A refused link is ignored and the earlier one stays.
                if (rule->lineTypeId().isValid())
                    setLinkRuleAndLinetype(it->objectId(), rule->lineTypeId(), database);
            }
        }
        const ZcDbObjectId signDictionaryId = dataCacheEntry(topo.object(), TqTp::kSignDictionary);
        ZcDbObjectPointer<ZcDbDictionary> signs(signDictionaryId, ZcDb::kForRead);
        if (signs.openStatus() == Zcad::eOk) {
            data.signDictionaryId = signDictionaryId;
            std::unique_ptr<ZcDbDictionaryIterator> it(signs->newIterator());
            for (; it && !it->done(); it->next()) {
                ZcDbObjectPointer<TqDbTrait> sign(it->objectId(), ZcDb::kForRead);
                if (sign.openStatus() == Zcad::eOk)
                    dataCacheEnter(data.signs, it->objectId(), sign->trait());
            }
        }
    }

    const ZcDbObjectId geolineId = dataCacheEntry(named.object(), TqTp::kGeolineDictionary);
    ZcDbObjectPointer<ZcDbDictionary> geoline(geolineId, ZcDb::kForRead);
    if (geoline.openStatus() != Zcad::eOk) return;
    data.geolineDictionaryId = geolineId;
    // rbChain allocates the list and hands it over, so it must be released here. The inner block
    // closes the record before the list is read, which works because the list is separate from it.
    resbuf* list = nullptr;
    {
        ZcDbObjectPointer<ZcDbXrecord> setting(
            dataCacheEntry(geoline.object(), TqTp::kGeolineSetting), ZcDb::kForRead);
        if (setting.openStatus() != Zcad::eOk || setting->rbChain(&list) != Zcad::eOk) return;
    }
    dataCacheReadSettings(list, data);
    // Only numbers were copied out of the list, so nothing in the record points into it once it is
    // freed.
    zcutRelRb(list);
}

// Frees every copy of the drawing, so pointers got from GetDataRule or GetDataTrait must not be
// used afterwards. Records are keyed by the database's address: one left behind could be found for
// a later drawing created at the same address.
void TqTcObDataCache::UnLoadData(ZcDbDatabase* database) {
    m_records.erase(database);
}

void TqTcObDataCache::AddData(const TqDbRule* rule) {
    if (!rule) return;
    if (tagDocData* data = workingData())
        dataCacheEnter(data->rules, rule->objectId(), rule->rule());
    // The link goes to the record of the rule's own database, while the copy above goes to that of
    // the working drawing; the two can differ. If that database has no record, nothing is linked.
    setLinkRuleAndLinetype(rule->objectId(), rule->lineTypeId(), rule->database());
}

// Signs have no linetype, so there is only the copy to file.
void TqTcObDataCache::AddData(const TqDbTrait* sign) {
    if (!sign) return;
    if (tagDocData* data = workingData())
        dataCacheEnter(data->signs, sign->objectId(), sign->trait());
}

namespace {

// Looks the copy up; one not cached yet is read from its object and looked
// for once more. The copy is filed under the working drawing, so for another
// drawing the second look fails: one attempt, then 0.
template <class Object, class Payload>
int dataCacheGet(
    TqTcObDataCache& cache, Payload*& out, const ZcDbObjectId& id, ZcDbDatabase* database,
    std::map<ZcDbObjectId, std::unique_ptr<Payload>> TqTcObDataCache::tagDocData::*copies) {
    // For an id not cached yet, pass 0 misses, opens the object and files its copy, and pass 1
    // finds it and answers 1. On 0 the output pointer is left as it was.
    for (int attempt = 0; attempt < 2; ++attempt) {
        TqTcObDataCache::tagDocData* data = cache.docData(database);
        if (!data) return 0;
        auto found = (data->*copies).find(id);
        if (found != (data->*copies).end()) {
            out = found->second.get();
            return 1;
        }
        if (attempt > 0) return 0;
        // An id of another class fails to open as Object, so a sign's id asked for as a rule gives
        // 0.
        ZcDbObjectPointer<Object> object(id, ZcDb::kForRead);
        if (object.openStatus() != Zcad::eOk) return 0;
        cache.AddData(object.object());
    }
    return 0;
}

}  // namespace

// The const_cast is needed because a miss adds to the cache, so even this const call can change
// it. The pointer received is the cache's own copy: the caller must not delete it, and changes
// made through it are seen by everyone.
int TqTcObDataCache::GetDataRule(CTpDataRule*& rule, const ZcDbObjectId& ruleId,
                                 ZcDbDatabase* database) const {
    return dataCacheGet<TqDbRule>(const_cast<TqTcObDataCache&>(*this), rule, ruleId, database,
                                  &tagDocData::rules);
}

int TqTcObDataCache::GetDataTrait(CTpDataTrait*& sign, const ZcDbObjectId& signId,
                                  ZcDbDatabase* database) const {
    return dataCacheGet<TqDbTrait>(const_cast<TqTcObDataCache&>(*this), sign, signId, database,
                                   &tagDocData::signs);
}

// The list is emptied first, so a drawing that is not loaded gives an empty list rather than the
// caller's old names. The order is that of the ids, not of the names, and equal names are
// repeated.
void TqTcObDataCache::getRuleList(CStringArray& names, ZcDbDatabase* database) const {
    names.RemoveAll();
    if (const tagDocData* data = docData(database))
        for (const auto& [id, rule] : data->rules) names.Add(rule->GetName());
}

// Names are compared without case, and among equal names the first in id order wins. On 0 the
// caller's id is untouched.
int TqTcObDataCache::getRuleID(const wchar_t* name, ZcDbObjectId& ruleId,
                               ZcDbDatabase* database) const {
    const tagDocData* data = docData(database);
    if (!name || !*name || !data) return 0;
    for (const auto& [id, rule] : data->rules)
        if (rule->GetName().CompareNoCase(name) == 0) {
            ruleId = id;
            return 1;
        }
    return 0;
}

Zcad::ErrorStatus TqTcObDataCache::setLinkRuleAndLinetype(const ZcDbObjectId& ruleId,
                                                          const ZcDbObjectId& linetypeId,
                                                          ZcDbDatabase* database) {
    tagDocData* data = docData(database);
    if (!data) return Zcad::eNotInDatabase;
    const auto rule = data->ruleByLinetype.find(linetypeId);
    const auto linetype = data->linetypeByRule.find(ruleId);
    // Refused only when both sides already have a valid partner, which includes linking the same
    // pair twice. If either side is free the pair is written, replacing what the other side had:
    // with L1 linked to R1, linking a still free R2 to L1 makes L1 answer R2.
    if (rule != data->ruleByLinetype.end() && rule->second.isValid() &&
        linetype != data->linetypeByRule.end() && linetype->second.isValid())
        return Zcad::eDuplicateKey;
    // Both maps are written together, since each of the two lookups below reads only its own.
    data->ruleByLinetype[linetypeId] = ruleId;
    data->linetypeByRule[ruleId] = linetypeId;
    return Zcad::eOk;
}

int TqTcObDataCache::getRuleIdByLinetypeId(ZcDbObjectId& ruleId, const ZcDbObjectId& linetypeId,
                                           ZcDbDatabase* database) const {
    const tagDocData* data = docData(database);
    if (!data) return 0;
    const auto found = data->ruleByLinetype.find(linetypeId);
    if (found == data->ruleByLinetype.end()) return 0;
    ruleId = found->second;
    return 1;
}

int TqTcObDataCache::getLineTypeIdByRuleId(ZcDbObjectId& linetypeId, const ZcDbObjectId& ruleId,
                                           ZcDbDatabase* database) const {
    const tagDocData* data = docData(database);
    if (!data) return 0;
    const auto found = data->linetypeByRule.find(ruleId);
    if (found == data->linetypeByRule.end()) return 0;
    linetypeId = found->second;
    return 1;
}

int TqTcObDataCache::isLinetypeAssocWithRule(ZcDbObjectId linetypeId,
                                             ZcDbDatabase* database) const {
    const tagDocData* data = docData(database);
    return data && data->ruleByLinetype.count(linetypeId) ? 1 : 0;
}

int TqTcObDataCache::isGraphOptimizeByAngle(ZcDbDatabase* database) const {
    const tagDocData* data = docData(database);
    return data ? data->bUseAngleMin : 0;
}

void TqTcObDataCache::setGraphOptimizeByAngle(ZcDbDatabase* database, int use) {
    if (tagDocData* data = docData(database)) data->bUseAngleMin = use;
}

// The angle is kept in degrees and handed out so unless radians are asked for. Only the radians
// are brought within one turn: 180 gives pi, 360 gives 0 and 450 gives pi/2.
double TqTcObDataCache::getValueGraphOptimizeByAngle(ZcDbDatabase* database, bool inRadians) const {
    const tagDocData* data = docData(database);
    if (!data) return 0.0;
    if (!inRadians) return data->dAngleMin;
    return std::fmod(data->dAngleMin / 180.0 * kDataCachePi, 2.0 * kDataCachePi);
}

// Radians are turned into degrees and brought within one turn, so 3 pi becomes 540 and is stored
// as 180. Degrees are stored as given, so 450 stays 450.
void TqTcObDataCache::setValueGraphOptimizeByAngle(ZcDbDatabase* database, const double value,
                                                   bool inRadians) {
    tagDocData* data = docData(database);
    if (!data) return;
    data->dAngleMin = inRadians ? std::fmod(value / kDataCachePi * 180.0, 360.0) : value;
}

int TqTcObDataCache::isGraphOptimizeByDistance(ZcDbDatabase* database) const {
    const tagDocData* data = docData(database);
    return data ? data->bUseDistMin : 0;
}

void TqTcObDataCache::setGraphOptimizeByDistance(ZcDbDatabase* database, int use) {
    if (tagDocData* data = docData(database)) data->bUseDistMin = use;
}

double TqTcObDataCache::getValueGraphOptimizeByDistance(ZcDbDatabase* database) const {
    const tagDocData* data = docData(database);
    return data ? data->dDistMin : 0.0;
}

void TqTcObDataCache::setValueGraphOptimizeByDistance(ZcDbDatabase* database, const double value) {
    if (tagDocData* data = docData(database)) data->dDistMin = value;
}

// Without a record the caller's options stay as they were, so they should hold sensible values
// beforehand. The angle is passed on in degrees, as stored.
void TqTcObDataCache::getOptionsPolylineParam(tagPolylineParamOptions& options) const {
    const tagDocData* data = workingData();
    if (!data) return;
    options.bUseAngleMin = data->bUseAngleMin;
    options.dAngleMin = data->dAngleMin;
    options.bUseDistMin = data->bUseDistMin;
    options.dDistMin = data->dDistMin;
    options.nCountSubObj = data->nCountSubObj;
}

// The angle is expected in degrees, as no conversion is made here.
void TqTcObDataCache::setOptionsPolylineParam(const tagPolylineParamOptions& options) const {
    tagDocData* data = workingData();
    if (!data) return;
    data->bUseAngleMin = options.bUseAngleMin;
    data->dAngleMin = options.dAngleMin;
    data->bUseDistMin = options.bUseDistMin;
    data->dDistMin = options.dDistMin;
    data->nCountSubObj = options.nCountSubObj;
}

// The answer comes from the working drawing's record, whichever database is passed.
int TqTcObDataCache::getMaxElements(ZcDbDatabase*) const {
    const tagDocData* data = workingData();
    return data ? data->nCountSubObj : 0;
}

// The 0 given without a record lies outside the views 1 to 4 that setLineView accepts.
int TqTcObDataCache::getLineView() const {
    const tagDocData* data = workingData();
    return data ? data->lineView : 0;
}

// A view outside 1 to 4 is dropped silently and the earlier one kept.
void TqTcObDataCache::setLineView(int view) {
    tagDocData* data = workingData();
    if (data && view >= 1 && view <= 4) data->lineView = view;
}

int TqTcObDataCache::isSwitchedLayout(ZcDbDatabase* database) const {
    const tagDocData* data = docData(database);
    return data ? data->switchedLayout : 0;
}

void TqTcObDataCache::setSwitchedLayout(ZcDbDatabase* database, int switched) {
    if (tagDocData* data = docData(database)) data->switchedLayout = switched;
}

// Without a record the answer is the Z axis, the direction of a plan view.
ZcGeVector3d TqTcObDataCache::lastViewDir(ZcDbDatabase* database) const {
    const tagDocData* data = docData(database);
    return data ? data->lastViewDir : ZcGeVector3d::kZAxis;
}

// The vector is stored as given, without being brought to unit length.
void TqTcObDataCache::setLastViewDir(ZcDbDatabase* database, const ZcGeVector3d& direction) {
    if (tagDocData* data = docData(database)) data->lastViewDir = direction;
}
