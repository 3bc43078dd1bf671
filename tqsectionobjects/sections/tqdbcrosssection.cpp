#include "tqsectionobjects/tqdbcrosssection.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecontext.h"

TQBS_DEFINE_RX_CLASS(TqDbCrossSection, L"TqDbStyleEntity", 0, L"TQDBCROSSSECTION",
                     {TqSc::kModuleName, L"Сечение", TqSc::kFillerTab})

bool TqDbCrossSection::s_eraseEnable = false;

namespace {

constexpr unsigned int kMarkerBuckets = 5000;

bool sameValue(double a, double b) {
    return isEqual(a, b, ZcGeContext::gTol);
}

}  // namespace

TqDbCrossSection::TqDbCrossSection() : m_labelSet(new TqDbCrossSectionLabelSet()) {
    m_points.setGrowLength(8);
    m_overrides.setGrowLength(8);
    m_labelSet->setOwnerDbObject(this);
    m_markers.InitHashTable(kMarkerBuckets);
}

TqDbCrossSection::TqDbCrossSection(TqDbCrossSectionSource* source, const ZcDbObjectId& sampleLineId,
                                   const ZcDbObjectId& layerId)
    : TqDbCrossSection() {
    m_sampleLineId = sampleLineId;
    if (!source) return;
    setName(source->name());
    setNumber(source->number());
    m_sourceNumber = source->sourceNumber();
    m_sourceId = source->objectId();
    m_showTooltip = source->sectionShowTooltip();
    m_dynamicMode = source->sourceType() != TqDbCrossSectionSource::kSourceManual;
    setStyleId(source->sectionStyle());
    if (!layerId.isNull()) setLayer(layerId, true, false);
    const ZcDbObjectId labelSetId = source->sectionLabelSet();
    if (labelSetId.isNull()) return;
    // A label set that does not open leaves the section's empty.
    ZcDbObjectPointer<TqDbCrossSectionLabelSet> labels(labelSetId, ZcDb::kForRead);
    if (labels.openStatus() == Zcad::eOk) *m_labelSet = *labels.object();
}

TqDbCrossSection::TqDbCrossSection(const TqDbCrossSection& other)
    : TqDbStyleEntity(), m_labelSet(new TqDbCrossSectionLabelSet()) {
    m_points.setGrowLength(8);
    m_overrides.setGrowLength(8);
    m_labelSet->setOwnerDbObject(this);
    copyFrom(other);
}

TqDbCrossSection& TqDbCrossSection::operator=(const TqDbCrossSection& other) {
    if (this != &other) copyFrom(other);
    return *this;
}

void TqDbCrossSection::copyFrom(const TqDbCrossSection& other) {
    setPropertiesFrom(&other);
    TqDbStyleEntity::operator=(other);
    m_sectionNumber = other.m_sectionNumber;
    m_sourceNumber = other.m_sourceNumber;
    m_sourceId = other.m_sourceId;
    deletePoints();
    for (int i = 0; i < other.m_points.length(); ++i) {
        auto* copy = new TqRsCrossSectionPoint(*other.m_points[i]);
        copy->setOwnerDbObject(this);
        m_points.append(copy);
    }
    deleteOverrides();
    for (int i = 0; i < other.m_overrides.length(); ++i) {
        auto* copy = new TqRsCrossSectionOverride(*other.m_overrides[i]);
        copy->setOwnerDbObject(this);
        m_overrides.append(copy);
    }
    *m_labelSet = *other.m_labelSet;
    m_showTooltip = other.m_showTooltip;
    m_dynamicMode = other.m_dynamicMode;
    m_sampleLineId = other.m_sampleLineId;
}

TqDbCrossSection::~TqDbCrossSection() {
    deleteGrips();
    deletePoints();
    deleteOverrides();
    delete m_labelSet;
}

TqDbCrossSection* TqDbCrossSection::clone() const {
    return new TqDbCrossSection(*this);
}

void TqDbCrossSection::deletePoints() {
    m_pointsInOrder = false;
    for (int i = 0; i < m_points.length(); ++i) delete m_points[i];
    m_points.setLogicalLength(0);
}

void TqDbCrossSection::deleteGrips() {
    for (int i = 0; i < m_grips.length(); ++i) delete m_grips[i];
    for (int i = 0; i < m_subentGrips.length(); ++i) delete m_subentGrips[i];
    m_grips.setLogicalLength(0);
    m_subentGrips.setLogicalLength(0);
}

void TqDbCrossSection::deleteOverrides() {
    for (int i = 0; i < m_overrides.length(); ++i) delete m_overrides[i];
    m_overrides.setLogicalLength(0);
}

CString TqDbCrossSection::objectTypeName() const {
    return CString(L"Сечение");
}

CString TqDbCrossSection::name() const {
    if (TqDbCrossSectionSource* owner = source(ZcDb::kForRead)) {
        const CString name = owner->name();
        owner->close();
        return name;
    }
    return TqDbStyleEntity::name();
}

Zcad::ErrorStatus TqDbCrossSection::subGetClassID(CLSID* classId) const {
    if (!classId) return Zcad::eInvalidInput;
    *classId = CLSID{0x3D10B1E0, 0xD00C, 0x4679, {0x92, 0xDE, 0x69, 0x3E, 0xEE, 0x6C, 0xF8, 0xC2}};
    return Zcad::eOk;
}

// ---- Data.

ZcDbObjectId TqDbCrossSection::sampleLineId() const {
    assertReadEnabled();
    return m_sampleLineId;
}
void TqDbCrossSection::setSampleLineId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_sampleLineId = id;
}
ZcDbObjectId TqDbCrossSection::sourceId() const {
    assertReadEnabled();
    return m_sourceId;
}
void TqDbCrossSection::setSourceId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_sourceId = id;
}
std::int32_t TqDbCrossSection::sourceNumber() const {
    assertReadEnabled();
    return m_sourceNumber;
}
void TqDbCrossSection::setSourceNumber(std::int32_t number) {
    assertWriteEnabled();
    m_sourceNumber = number;
}
std::int32_t TqDbCrossSection::sectionNumber() const {
    assertReadEnabled();
    return m_sectionNumber;
}
void TqDbCrossSection::setSectionNumber(std::int32_t number) {
    assertWriteEnabled();
    m_sectionNumber = number;
}
bool TqDbCrossSection::showTooltip() const {
    assertReadEnabled();
    return m_showTooltip;
}
void TqDbCrossSection::setShowTooltip(bool show) {
    assertWriteEnabled();
    m_showTooltip = show;
}
bool TqDbCrossSection::isDinamicMode() const {
    assertReadEnabled();
    return m_dynamicMode;
}
void TqDbCrossSection::setIsDinamicMode(bool dynamic) {
    assertWriteEnabled();
    m_dynamicMode = dynamic;
}

// ---- Related objects.

TqDbSampleLine* TqDbCrossSection::sampleLine(ZcDb::OpenMode mode) const {
    TqDbSampleLine* line = nullptr;
    if (zcdbOpenObject(line, sampleLineId(), mode) != Zcad::eOk) return nullptr;
    return line;
}

TqDbCrossSectionSource* TqDbCrossSection::source(ZcDb::OpenMode mode) const {
    TqDbCrossSectionSource* owner = nullptr;
    if (zcdbOpenObject(owner, sourceId(), mode) != Zcad::eOk) return nullptr;
    return owner;
}

int TqDbCrossSection::sourceType() const {
    TqDbCrossSectionSource* owner = source(ZcDb::kForRead);
    if (!owner) return 0;
    const int type = owner->sourceType();
    owner->close();
    return type;
}

double TqDbCrossSection::station() const {
    TqDbSampleLine* line = sampleLine(ZcDb::kForRead);
    if (!line) return kNoValue;
    const double value = line->station();
    line->close();
    return value;
}

int TqDbCrossSection::sampleLineNumber() const {
    TqDbSampleLine* line = sampleLine(ZcDb::kForRead);
    if (!line) return -1;
    const int number = line->sampleLineNumber();
    line->close();
    return number;
}

TqDbCrossSection* TqDbCrossSection::blackSection(ZcDb::OpenMode mode) const {
    CString blackName;
    {
        TqDbCrossSectionSource* owner = source(ZcDb::kForRead);
        if (!owner) return nullptr;
        blackName = owner->blackSourceName();
        owner->close();
    }
    ZcDbObjectId blackId;
    {
        TqDbSampleLine* line = sampleLine(ZcDb::kForRead);
        if (!line) return nullptr;
        blackId = line->sectionAtName(blackName);
        line->close();
    }
    TqDbCrossSection* black = nullptr;
    if (zcdbOpenObject(black, blackId, mode) != Zcad::eOk) return nullptr;
    return black;
}

TqDbSectionStyleSection* TqDbCrossSection::style() const {
    TqDbSectionStyleSection* own = nullptr;
    if (zcdbOpenObject(own, styleId(), ZcDb::kForRead) != Zcad::eOk) return nullptr;
    return own;
}

// ---- Points.

int TqDbCrossSection::pointCount() const {
    assertReadEnabled();
    return m_points.length();
}

TqRsCrossSectionPoint* TqDbCrossSection::pointAt(int index) const {
    assertReadEnabled();
    return m_points[index];
}

TqRsCrossSectionPoint* TqDbCrossSection::pointAppend(double offset, double elevation) {
    auto* point = new TqRsCrossSectionPoint(offset, elevation, this);
    pointAppend(point);
    return point;
}

TqRsCrossSectionPoint* TqDbCrossSection::pointAppend(const ZcGePoint2d& point) {
    return pointAppend(point.x, point.y);
}

bool TqDbCrossSection::pointAppend(TqRsCrossSectionPoint* point) {
    assertWriteEnabled();
    if (!point) return false;
    point->setOwnerDbObject(this);
    m_points.append(point);
    // One pass, swapping with the last, gives the exchange sort's order for
    // a sorted list plus one record (ties included); the corridors module
    // fills sections point by point, so the full sort would be cubic.
    const int last = m_points.length() - 1;
    const double offset = point->m_offset;
    if (!m_pointsInOrder && !isPrefixSorted()) {
        sortPoints();
    } else {
        // Nothing before the first offset greater than the new one swaps: on
        // a list known in order that one is found by halving, and appending
        // past the end passes over nothing.
        int from = 0;
        if (m_pointsInOrder && (last == 0 || !(m_points[last - 1]->m_offset > offset)))
            from = last;
        else if (m_pointsInOrder)
            from =
                static_cast<int>(std::upper_bound(m_points.begin(), m_points.begin() + last, offset,
                                                  [](double value, const TqRsCrossSectionPoint* p) {
                                                      return p->m_offset > value;
                                                  }) -
                                 m_points.begin());
        for (int i = from; i < last; ++i)
            if (m_points[i]->m_offset > m_points[last]->m_offset)
                std::swap(m_points[i], m_points[last]);
    }
    if (m_pointsInOrder) {
        m_pointsInOrder = !std::isnan(offset);
    } else {
        m_pointsInOrder =
            std::none_of(m_points.begin(), m_points.end(),
                         [](const TqRsCrossSectionPoint* p) { return std::isnan(p->m_offset); });
    }
    return true;
}

bool TqDbCrossSection::isPrefixSorted() const {
    for (int i = 1; i + 1 < m_points.length(); ++i)
        if (m_points[i - 1]->m_offset > m_points[i]->m_offset) return false;
    return true;
}

bool TqDbCrossSection::pointRemoveAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_points.length()) return false;
    delete m_points[index];
    m_points.removeAt(index);
    return true;
}

void TqDbCrossSection::pointRemoveAll() {
    assertWriteEnabled();
    deletePoints();
}

void TqDbCrossSection::sortPoints() {
    assertWriteEnabled();
    m_pointsInOrder = false;
    const int n = m_points.length();
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (m_points[i]->m_offset > m_points[j]->m_offset) std::swap(m_points[i], m_points[j]);
}

bool TqDbCrossSection::pointIsContains(const CString& code) const {
    assertReadEnabled();
    for (int i = 0; i < m_points.length(); ++i)
        if (m_points[i]->m_code.CompareNoCase(code) == 0) return true;
    return false;
}

bool TqDbCrossSection::pointIsExist(double offset, double elevation) const {
    assertReadEnabled();
    for (int i = 0; i < m_points.length(); ++i)
        if (sameValue(m_points[i]->m_offset, offset) &&
            sameValue(m_points[i]->m_elevation, elevation))
            return true;
    return false;
}

bool TqDbCrossSection::pointOffsetExist(double offset) const {
    assertReadEnabled();
    for (int i = 0; i < m_points.length(); ++i)
        if (sameValue(m_points[i]->m_offset, offset)) return true;
    return false;
}

double TqDbCrossSection::startOffset() const {
    assertReadEnabled();
    return m_points.isEmpty() ? 0.0 : m_points.first()->m_offset;
}

double TqDbCrossSection::endOffset() const {
    assertReadEnabled();
    return m_points.isEmpty() ? 0.0 : m_points.last()->m_offset;
}

double TqDbCrossSection::minElevation() const {
    assertReadEnabled();
    if (m_points.isEmpty()) return kNoValue;
    double lowest = 1e10;
    for (int i = 0; i < m_points.length(); ++i)
        if (m_points[i]->m_elevation <= lowest) lowest = m_points[i]->m_elevation;
    return lowest;
}

double TqDbCrossSection::maxElevation() const {
    assertReadEnabled();
    if (m_points.isEmpty()) return kNoValue;
    double highest = -1e10;
    for (int i = 0; i < m_points.length(); ++i)
        if (m_points[i]->m_elevation >= highest) highest = m_points[i]->m_elevation;
    return highest;
}

bool TqDbCrossSection::polyline(ZcGePoint2dArray& points, bool visibleOnly) const {
    assertReadEnabled();
    points.setLogicalLength(0);
    for (int i = 0; i < m_points.length(); ++i)
        if (!visibleOnly || m_points[i]->m_visibility)
            points.append(ZcGePoint2d(m_points[i]->m_offset, m_points[i]->m_elevation));
    return !points.isEmpty();
}

ZcDbPolyline* TqDbCrossSection::polyline(bool visibleOnly) const {
    ZcGePoint2dArray points;
    if (!polyline(points, visibleOnly)) return nullptr;
    auto* result = new ZcDbPolyline();
    for (int i = 0; i < points.length(); ++i)
        result->addVertexAt(result->numVerts(), points[i], 0.0, -1.0, -1.0);
    return result;
}

// ---- Overrides.

TqRsCrossSectionOverride* TqDbCrossSection::overrideAppend(const ZcDbObjectId& viewId) {
    assertWriteEnabled();
    if (isOverrideContains(viewId)) return nullptr;
    auto* record = new TqRsCrossSectionOverride(viewId, this);
    record->createDefault();
    m_overrides.append(record);
    return record;
}

bool TqDbCrossSection::overrideAppend(TqRsCrossSectionOverride* record) {
    assertWriteEnabled();
    if (!record || isOverrideContains(record->sourceObjectId())) return false;
    record->setOwnerDbObject(this);
    m_overrides.append(record);
    return true;
}

TqRsCrossSectionOverride* TqDbCrossSection::override(const ZcDbObjectId& viewId) const {
    assertReadEnabled();
    for (int i = 0; i < m_overrides.length(); ++i)
        if (m_overrides[i]->sourceObjectId() == viewId) return m_overrides[i];
    return nullptr;
}

bool TqDbCrossSection::isOverrideContains(const ZcDbObjectId& viewId) const {
    return override(viewId) != nullptr;
}

int TqDbCrossSection::overrideCount() const {
    assertReadEnabled();
    return m_overrides.length();
}

TqRsCrossSectionOverride* TqDbCrossSection::overrideAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_overrides.length() ? m_overrides[index] : nullptr;
}

bool TqDbCrossSection::overrideDrawSection(const ZcDbObjectId& viewId) const {
    const TqRsCrossSectionOverride* record = override(viewId);
    return !record || record->drawSection();
}

ZcDbObjectId TqDbCrossSection::overrideStyleId(const ZcDbObjectId& viewId) const {
    const TqRsCrossSectionOverride* record = override(viewId);
    return record && record->overrideStyle() ? record->styleId() : styleId();
}

TqDbSectionStyleSection* TqDbCrossSection::overrideStyle(const ZcDbObjectId& viewId) const {
    const TqRsCrossSectionOverride* record = override(viewId);
    if (record && record->overrideStyle()) {
        // An override whose style is gone falls back to the section's own.
        if (TqDbSectionStyleSection* overridden = record->style()) return overridden;
    }
    return style();
}

TqDbCrossSectionLabelSet* TqDbCrossSection::overrideLabelSet(const ZcDbObjectId& viewId) const {
    const TqRsCrossSectionOverride* record = override(viewId);
    return record && record->overrideLabelSet() ? record->labelSet() : m_labelSet;
}

void TqDbCrossSection::overrideRemoveAt(const ZcDbObjectId& viewId) {
    assertWriteEnabled();
    for (int i = 0; i < m_overrides.length(); ++i)
        if (m_overrides[i]->sourceObjectId() == viewId) {
            delete m_overrides[i];
            m_overrides.removeAt(i);
            return;
        }
}

void TqDbCrossSection::overrideRemoveAll() {
    assertWriteEnabled();
    deleteOverrides();
}

// ---- References and erasing.

bool TqDbCrossSection::updateReferences(TqDbSampleLine* line) {
    assertWriteEnabled();
    TqScSwitchOff off(TqSc::kSwitchLine);
    TqDbSampleLine* own = nullptr;
    if (!line) {
        own = sampleLine(ZcDb::kForWrite);
        if (!own) return false;
        line = own;
    }
    for (int i = 0; i < line->viewCount(); ++i) overrideAppend(line->viewAt(i));
    line->sectionAppend(objectId());
    if (own) own->close();
    return true;
}

Zcad::ErrorStatus TqDbCrossSection::subErase(bool erasing) {
    if (isUndoing()) return Zcad::eOk;
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    if (es != Zcad::eOk) return es;
    // Erased by its line or by its source, it stays in the line's list: the
    // source finds it there again when it is unerased.
    if (isParentForErase() &&
        (idParenForErase() == m_sampleLineId || idParenForErase() == m_sourceId))
        return Zcad::eOk;
    TqScSwitchOff off(TqSc::kSwitchLine);
    TqDbSampleLine* line = nullptr;
    if (zcdbOpenObject(line, m_sampleLineId, ZcDb::kForWrite) == Zcad::eOk && line) {
        line->sectionRemove(objectId());
        line->close();
    }
    return Zcad::eOk;
}

bool TqDbCrossSection::eraseEnable() {
    return s_eraseEnable;
}

void TqDbCrossSection::setEraseEnable(bool enable) {
    s_eraseEnable = enable;
}

void TqDbCrossSection::resetEraseEnable() {
    s_eraseEnable = false;
}

// ---- Filing.

Zcad::ErrorStatus TqDbCrossSection::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    if ((es = m_labelSet->dwgOutFields(filer)) != Zcad::eOk) return es;
    filer->writeInt32(m_sectionNumber);
    filer->writeInt32(m_sourceNumber);
    filer->writeHardPointerId(ZcDbHardPointerId(m_sourceId));
    filer->writeInt32(m_points.length());
    for (int i = 0; i < m_points.length(); ++i) m_points[i]->dwgOutFields(filer);
    filer->writeHardPointerId(ZcDbHardPointerId(m_sampleLineId));
    filer->writeBool(m_showTooltip);
    filer->writeBool(m_dynamicMode);
    filer->writeInt32(m_overrides.length());
    for (int i = 0; i < m_overrides.length(); ++i) m_overrides[i]->dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbCrossSection::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    deletePoints();
    deleteOverrides();
    if (version != 1 && version != 2) return filer->filerStatus();
    if ((es = m_labelSet->dwgInFields(filer)) != Zcad::eOk) return es;
    if ((es = filer->readInt32(&m_sectionNumber)) != Zcad::eOk) return es;
    if ((es = filer->readInt32(&m_sourceNumber)) != Zcad::eOk) return es;
    ZcDbHardPointerId id;
    if ((es = filer->readHardPointerId(&id)) != Zcad::eOk) return es;
    m_sourceId = id;
    // The points in their stored order; a point that fails stops the read
    // with its status, since what follows it would be read out of step.
    es = tqbsReadList(filer, [&] {
        auto* point = new TqRsCrossSectionPoint(0.0, 0.0, this);
        const Zcad::ErrorStatus read = point->dwgInFields(filer);
        if (read != Zcad::eOk) {
            delete point;
            return read;
        }
        m_points.append(point);
        return Zcad::eOk;
    });
    if (es != Zcad::eOk) return es;
    if ((es = filer->readHardPointerId(&id)) != Zcad::eOk) return es;
    m_sampleLineId = id;
    if ((es = filer->readBool(&m_showTooltip)) != Zcad::eOk) return es;
    if (version == 2 && (es = filer->readBool(&m_dynamicMode)) != Zcad::eOk) return es;
    es = tqbsReadList(filer, [&] {
        auto* record = new TqRsCrossSectionOverride(ZcDbObjectId::kNull, this);
        const Zcad::ErrorStatus read = record->dwgInFields(filer);
        if (read != Zcad::eOk) {
            delete record;
            return read;
        }
        m_overrides.append(record);
        return Zcad::eOk;
    });
    if (es != Zcad::eOk) return es;
    return filer->filerStatus();
}
