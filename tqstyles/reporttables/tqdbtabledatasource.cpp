/*
 * Works out which drawing objects a report row stands for and sums their count, length and area.
 * The rule (types, layers and individually chosen ids) is edited through the setters and filed
 * with the drawing, while the resulting id list is a cache held in memory. updateFeatureEntity
 * turns the rule into that list through selectReportEntities, and the totals read only the list.
 * After a change of rule or a load from a drawing, updateFeatureEntity therefore has to run before
 * the totals are asked for.
 */
#include "tqstyles/tqdbtabledatasource.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "../internal/tqstreportfiling.h"
#include "../internal/tqstreportselection.h"
#include "tqstyles/tqdbentitydecorator.h"
#include "tqutilities/tqutselection.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedselection.h"
#include "zrx/rx.h"

namespace {

// Stands for a measure an entity does not have; totalValue compares with it exactly, without a
// tolerance.
constexpr double kDataSourceUnset = -1e20;

// Order counts: {1, 2} and {2, 1} differ, while two empty arrays are equal.
template <typename T>
bool dataSourceSameArray(const ZcArray<T>& a, const ZcArray<T>& b) {
    if (a.length() != b.length()) return false;
    for (int i = 0; i < a.length(); ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}

}  // namespace

namespace tqstyles {

void selectReportEntities(const ZcArray<TqSt::EntityType>& types, const ZcArray<CString>& layers,
                          const ZcDbObjectIdArray& chosen, ZcDbObjectIdArray& selected) {
    // An empty layer list skips the drawing search altogether, so it means "chosen objects only"
    // and not "every layer".
    if (!layers.isEmpty()) {
        if (resbuf* filter = TqDbEntityDecorator::entityTypeResbuf(types, &layers)) {
            ads_name ss = {0, 0};
            // The "_X" mode searches the whole drawing without prompting. The selection set is
            // freed only if the call succeeded, the filter list in either case.
            if (zcedSSGet(L"_X", nullptr, nullptr, filter, ss) == RTNORM) {
                tqdbAdsNameToObjectId(ss, selected);
                zcedSSFree(ss);
            }
            zcutRelRb(filter);
        }
    }
    // Chosen objects must match an accepted type but not a layer, so one picked on an unlisted
    // layer still counts.
    for (int i = 0; i < chosen.length(); ++i) {
        const TqSt::EntityType type = TqDbEntityDecorator::entityType(chosen[i]);
        if (type == TqSt::kEntityTypeNone || !types.contains(type)) continue;
        // An object found by layer and also chosen by hand would otherwise be counted and measured
        // twice.
        if (!selected.contains(chosen[i])) selected.append(chosen[i]);
    }
}

}  // namespace tqstyles

TQBS_DEFINE_RX_CLASS(TqDbTableDataSource, L"TqDbStyleObject", 3071, L"TQDBTABLEDATASOURCE",
                     {L"TqStyles", L"Базовый класс описания набора источников данных ведомости",
                      L"    ", kTqBsProductLabel, kTqBsCompanyProduct})

TqDbTableDataSource::TqDbTableDataSource() = default;

// The cached selection is not carried over, so a copy reports a count of 0 until
// updateFeatureEntity runs on it.
TqDbTableDataSource::TqDbTableDataSource(const TqDbTableDataSource& other)
    : TqDbStyleObject(other),
      m_arrSourceObjectTypes(other.m_arrSourceObjectTypes),
      m_arrSourceObjectLayers(other.m_arrSourceObjectLayers),
      m_arrSourceObjectIds(other.m_arrSourceObjectIds) {}

TqDbTableDataSource& TqDbTableDataSource::operator=(const TqDbTableDataSource& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbStyleObject::operator=(other);
    m_arrSourceObjectTypes = other.m_arrSourceObjectTypes;
    m_arrSourceObjectLayers = other.m_arrSourceObjectLayers;
    m_arrSourceObjectIds = other.m_arrSourceObjectIds;
    return *this;
}

TqDbTableDataSource::~TqDbTableDataSource() = default;

ZcArray<TqSt::EntityType> TqDbTableDataSource::sourceObjectTypeArray() const {
    assertReadEnabled();
    return m_arrSourceObjectTypes;
}

// Equal arrays are not assigned again. The cached selection stays as it was, here and in the other
// setters.
void TqDbTableDataSource::setSourceObjectTypeArray(const ZcArray<TqSt::EntityType>& types) {
    assertWriteEnabled();
    if (!dataSourceSameArray(types, m_arrSourceObjectTypes)) m_arrSourceObjectTypes = types;
}

ZcArray<CString> TqDbTableDataSource::sourceObjectLayerArray() const {
    assertReadEnabled();
    return m_arrSourceObjectLayers;
}

void TqDbTableDataSource::setSourceObjectLayerArray(const ZcArray<CString>& layers) {
    assertWriteEnabled();
    if (!dataSourceSameArray(layers, m_arrSourceObjectLayers)) m_arrSourceObjectLayers = layers;
}

ZcDbObjectIdArray TqDbTableDataSource::sourceObjectIdArray() const {
    assertReadEnabled();
    return m_arrSourceObjectIds;
}

void TqDbTableDataSource::setSourceObjectIdArray(const ZcDbObjectIdArray& ids) {
    assertWriteEnabled();
    if (!dataSourceSameArray(ids, m_arrSourceObjectIds)) m_arrSourceObjectIds = ids;
}

// Each id is checked against the growing array, so repeats inside `ids` are dropped too: {1, 2}
// plus {2, 3, 3} gives {1, 2, 3}.
void TqDbTableDataSource::sourceObjectIdArrayAppend(const ZcDbObjectIdArray& ids) {
    assertWriteEnabled();
    for (int i = 0; i < ids.length(); ++i)
        if (!m_arrSourceObjectIds.contains(ids[i])) m_arrSourceObjectIds.append(ids[i]);
}

void TqDbTableDataSource::sourceObjectIdArrayRemove(const ZcDbObjectIdArray& ids) {
    assertWriteEnabled();
    for (int i = 0; i < ids.length(); ++i) m_arrSourceObjectIds.remove(ids[i]);
}

// Read access is enough because only the unfiled cache changes. It is emptied first, since
// selectReportEntities adds to what it is given.
void TqDbTableDataSource::updateFeatureEntity() {
    assertReadEnabled();
    m_arrSelectedIds.setLogicalLength(0);
    tqstyles::selectReportEntities(m_arrSourceObjectTypes, m_arrSourceObjectLayers,
                                   m_arrSourceObjectIds, m_arrSelectedIds);
}

int TqDbTableDataSource::totalCount() const {
    assertReadEnabled();
    return m_arrSelectedIds.length();
}

double TqDbTableDataSource::totalLength() const {
    return totalValue(false);
}

double TqDbTableDataSource::totalArea() const {
    return totalValue(true);
}

// Entities that cannot be reached or have no such measure add nothing, yet totalCount still
// includes them: lengths 10, unset and 5 give 15 with a count of 3.
double TqDbTableDataSource::totalValue(bool area) const {
    assertReadEnabled();
    double total = 0.0;
    for (int i = 0; i < m_arrSelectedIds.length(); ++i) {
        const TqDbEntityDecorator entity(m_arrSelectedIds[i]);
        if (!entity.entity()) continue;
        const double value = area ? entity.area() : entity.length3d();
        if (value != kDataSourceUnset) total += value;
    }
    return total;
}

Zcad::ErrorStatus TqDbTableDataSource::copyFrom(const ZcRxObject* other) {
    return TqDbStyleObject::copyFrom(other);
}

// During undo the base class erase step is skipped and success is reported.
Zcad::ErrorStatus TqDbTableDataSource::subErase(bool erasing) {
    if (isUndoing()) return Zcad::eOk;
    return TqDbStyleObject::subErase(erasing);
}

// The order of writes is the file format and must match dwgInFields step by step.
Zcad::ErrorStatus TqDbTableDataSource::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_strText.GetString());
    tqstyles::writeReportSelection(filer, m_arrSourceObjectTypes, m_arrSourceObjectLayers,
                                   m_arrSourceObjectIds);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbTableDataSource::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Any other version number leaves the rule as it was before the read.
    if (version != 1) return filer->filerStatus();
    std::wstring text;
    filer->readString(text);
    m_strText = text.c_str();
    tqstyles::readReportSelection(filer, m_arrSourceObjectTypes, m_arrSourceObjectLayers,
                                  m_arrSourceObjectIds);
    // The cache belonged to the previous rule and is not in the file.
    m_arrSelectedIds.setLogicalLength(0);
    return filer->filerStatus();
}
