/*
 * Keeps two separate lists for a profile view: ids of label entities, which the set only refers
 * to, and older label records, which it owns and deletes. Writing files the ids alone, while
 * reading fills one list or the other depending on the version found. For drawing records, the
 * connect methods hand a label style three callbacks, and these learn their view and record from
 * one static structure. setLayoutRecord therefore has to run before the style asks for a value,
 * location or direction; without a view and a record the callbacks answer 0.
 */
#include "tqprofileobjects/tqrsprofileviewlabelset.h"

#include "../internal/tqpffiling.h"
#include "../internal/tqpfviewlabelfeatures.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqrsprofileviewlabel.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqutilities/tqutentities.h"
#include "zrx/db/zdbdwgfiler.h"

// Shared by all sets, since the callbacks are static and receive no set or record to work on.
// Setting it for one record replaces what was set for the one before.
TqRsProfileViewLabelSet::LayoutData TqRsProfileViewLabelSet::layout_data;

TqRsProfileViewLabelSet::TqRsProfileViewLabelSet(ZcDbObject* owner) : TqRsObject(owner) {}

// The records stay with the source set, as two sets holding the same pointers would both delete
// them. The copy starts without an owner.
TqRsProfileViewLabelSet::TqRsProfileViewLabelSet(const TqRsProfileViewLabelSet& other)
    : TqRsObject(nullptr), m_labelIds(other.m_labelIds) {}

TqRsProfileViewLabelSet& TqRsProfileViewLabelSet::operator=(const TqRsProfileViewLabelSet& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    // This set's own records are freed and those of the other set are not taken over. The owner
    // also stays as it was.
    for (TqRsProfileViewLabel* record : m_records) delete record;
    m_records.removeAll();
    m_labelIds = other.m_labelIds;
    return *this;
}

TqRsProfileViewLabelSet::~TqRsProfileViewLabelSet() {
    removeAll();
}

void TqRsProfileViewLabelSet::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    // Records carry the same owner as their set; append and dwgInFields bind newly added ones in
    // the same way.
    for (TqRsProfileViewLabel* record : m_records) record->setOwnerDbObject(owner);
}

TqDbProfileView* TqRsProfileViewLabelSet::ownerView() const {
    return TqDbProfileView::cast(ownerDbObject());
}

int TqRsProfileViewLabelSet::count() const {
    assertReadEnabled();
    return m_labelIds.length();
}

ZcDbObjectId TqRsProfileViewLabelSet::at(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_labelIds.length() ? m_labelIds[index] : ZcDbObjectId();
}

bool TqRsProfileViewLabelSet::append(const ZcDbObjectId& id) {
    assertWriteEnabled();
    // Appending A, B and A again leaves A, B, with false for the third call.
    if (id.isNull() || m_labelIds.contains(id)) return false;
    m_labelIds.append(id);
    return true;
}

// Takes the id off the list and leaves the entity in the drawing, whereas removeAt also erases the
// entity.
bool TqRsProfileViewLabelSet::remove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    const int at = m_labelIds.find(id);
    if (at < 0) return false;
    m_labelIds.removeAt(at);
    return true;
}

bool TqRsProfileViewLabelSet::removeAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_labelIds.length()) return false;
    // The id is copied before its slot goes, because the erase below still needs it. By then the
    // set no longer lists the label.
    const ZcDbObjectId id = m_labelIds[index];
    m_labelIds.removeAt(index);
    // The id goes whatever the erase answers: a label that does not open
    // any more has nothing left to list.
    tqdbEraseEntity(id);
    return true;
}

ZcDbObjectIdArray TqRsProfileViewLabelSet::getLabelsArray() const {
    assertReadEnabled();
    return m_labelIds;
}

int TqRsProfileViewLabelSet::countOld() const {
    assertReadEnabled();
    return m_records.length();
}

TqRsProfileViewLabel* TqRsProfileViewLabelSet::atOld(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_records.length() ? m_records[index] : nullptr;
}

// The set takes ownership, so a record must come from new, be added once and not be deleted by the
// caller.
void TqRsProfileViewLabelSet::append(TqRsProfileViewLabel* record) {
    if (!record) return;
    assertWriteEnabled();
    record->setOwnerDbObject(ownerDbObject());
    m_records.append(record);
}

bool TqRsProfileViewLabelSet::removeAtOld(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_records.length()) return false;
    // Pointers obtained from atOld for this record end here, and later records move down by one:
    // after removing index 0, the former index 1 is found at 0.
    delete m_records[index];
    m_records.removeAt(index);
    return true;
}

// Deletes the records but merely forgets the ids, so label entities remain in the drawing. It
// asserts no write access, and the destructor relies on it to free the records.
void TqRsProfileViewLabelSet::removeAll() {
    for (TqRsProfileViewLabel* record : m_records) delete record;
    m_records.removeAll();
    m_labelIds.removeAll();
}

Zcad::ErrorStatus TqRsProfileViewLabelSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeInt32(m_labelIds.length());
    // Soft pointers refer to the labels without owning them. The count goes first because the
    // reader uses it to know how many ids follow.
    for (const ZcDbObjectId& id : m_labelIds) filer->writeSoftPointerId(id);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsProfileViewLabelSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Clearing waits until the version is accepted, so a refused stream leaves both lists
    // untouched.
    removeAll();
    std::int32_t count = 0;
    if (version == 1) {
        if ((es = tqbsReadCount(filer, count, tqpf::kFiledRecordBytes)) != Zcad::eOk) return es;
        for (std::int32_t i = 0; i < count; ++i) {
            auto* record = new TqRsProfileViewLabel();
            if ((es = record->dwgInFields(filer)) != Zcad::eOk) {
                // The record is not in the list yet, so nothing else would free it. Records read
                // before the failure stay in the set.
                delete record;
                return es;
            }
            record->setOwnerDbObject(ownerDbObject());
            m_records.append(record);
        }
    } else if (version == 2) {
        if ((es = tqbsReadCount(filer, count, tqpf::kFiledIdBytes)) != Zcad::eOk) return es;
        for (std::int32_t i = 0; i < count; ++i) {
            ZcDbSoftPointerId id;
            if ((es = filer->readSoftPointerId(&id)) != Zcad::eOk) return es;
            // Duplicates of the file stay as they were filed.
            if (!static_cast<const ZcDbObjectId&>(id).isNull()) m_labelIds.append(id);
        }
    }
    return filer->filerStatus();
}

// ---- Legacy labelling

void TqRsProfileViewLabelSet::generateLabels(ZcGiWorldDraw*, const ZcArray<int>*) const {
    assertReadEnabled();
    // Only the view is set; the record in the shared structure stays as it was, and no label is
    // produced here.
    layout_data.view = ownerView();
}

void TqRsProfileViewLabelSet::setLayoutRecord(TqDbProfileView* view, TqRsProfileViewLabel* record) {
    // Both pointers are held raw, so the view and the record must outlive any layout that uses
    // them.
    layout_data.view = view;
    layout_data.label = record;
}

void TqRsProfileViewLabelSet::disconnectFromLabelStyle(TqDbLabelStyle* style) {
    if (style) style->disconnectFeatureData();
}

namespace {

void pvlsConnectRecords(TqDbLabelStyle* style, int kind, TqStFeatureData::LocationFunc location,
                        TqStFeatureData::ValueFunc value,
                        TqStFeatureData::DirectionFunc direction) {
    if (!style) return;
    TqStFeatureData& data = style->layout().featureData();
    // Emptying the data first keeps a repeated connection from listing the same values and
    // locations twice.
    data.removeAll();
    data.setFeatureGetLocationFunc(location);
    data.setFeatureGetValueFunc(value);
    data.setFeatureGetDirectionFunc(direction);
    tqpf::appendViewLabelValues(data, kind);
    // The numbers given here come back as the argument of layout_FeatureGetLocation, so both
    // places must change together. A station-elevation label offers its one point, other kinds the
    // start, middle and end.
    if (tqpf::isViewLabelStationElevation(kind)) {
        data.locationAppend(L"Точка вставки", 90, false);
    } else {
        data.locationAppend(L"Начальная точка", 92, false);
        data.locationAppend(L"Середина отрезка", 93, false);
        data.locationAppend(L"Конечная точка", 94, false);
    }
}

}  // namespace

void TqRsProfileViewLabelSet::connectToLabelStyleStationElevation(TqDbLabelStyle* style) {
    pvlsConnectRecords(style, TqPf::kStyleViewLabelStationElevation, &layout_FeatureGetLocation,
                       &layout_FeatureGetValue, &layout_FeatureGetDirection);
}

void TqRsProfileViewLabelSet::connectToLabelStyleDepth(TqDbLabelStyle* style) {
    pvlsConnectRecords(style, TqPf::kStyleViewLabelDepth, &layout_FeatureGetLocation,
                       &layout_FeatureGetValue, &layout_FeatureGetDirection);
}

int TqRsProfileViewLabelSet::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                    const TqStValue* format) {
    const LayoutData& c = layout_data;
    if (!c.view || !c.label) return 0;
    tqpf::ViewLabelPoints points;
    points.type = c.label->type();
    points.point = c.label->positionSE();
    points.start = c.label->startSE();
    points.end = c.label->endSE();
    // The getter tests the profile by opening it, so an id that no longer opens as a profile
    // arrives here as null.
    points.profile1 = c.label->profile1();
    points.profile2 = c.label->profile2();
    points.heldAlignment = true;
    return tqpf::viewLabelValue(points, c.view, name, value, format);
}

namespace {

// Turns station and elevation into drawing coordinates through the view and drops z, since label
// layout works in the plane.
ZcGePoint2d pvlsDrawn(TqDbProfileView* view, const ZcGePoint2d& stationElevation) {
    const ZcGePoint3d p = view->transToAcad(stationElevation, true);
    return ZcGePoint2d(p.x, p.y);
}

}  // namespace

int TqRsProfileViewLabelSet::layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                                       const TqRsLabelEntity*) {
    const LayoutData& c = layout_data;
    if (!c.view || !c.label) return 0;
    switch (number) {
        case 90:
            point = pvlsDrawn(c.view, c.label->positionSE());
            break;
        case 92:
            point = pvlsDrawn(c.view, c.label->startSE());
            break;
        // Halves the distance between the drawn ends instead of converting middleSE: ends drawn at
        // (10, 4) and (30, 8) give (20, 6).
        case 93: {
            const ZcGePoint2d a = pvlsDrawn(c.view, c.label->endSE());
            const ZcGePoint2d b = pvlsDrawn(c.view, c.label->startSE());
            point = ZcGePoint2d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
            break;
        }
        case 94:
            point = pvlsDrawn(c.view, c.label->endSE());
            break;
        // An unlisted number leaves the point as the caller had it, and the answer is still 1.
        default:
            break;
    }
    return 1;
}

int TqRsProfileViewLabelSet::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    const LayoutData& c = layout_data;
    if (!c.view || !c.label) return 0;
    if (tqpf::isViewLabelStationElevation(c.label->type())) {
        // A single point has no slope of its own, so its label runs along the drawing's X axis.
        direction = ZcGeVector2d::kXAxis;
        return 1;
    }
    if (!tqpf::isViewLabelGrade(c.label->type())) return 0;
    // The direction runs from start to end as drawn: (0, 0) to (3, 4) gives (0.6, 0.8). Exchanging
    // the ends with swap turns it round.
    const ZcGeVector2d along =
        pvlsDrawn(c.view, c.label->endSE()) - pvlsDrawn(c.view, c.label->startSE());
    // Points drawn at one place have no direction to give.
    if (along.length() == 0.0) return 0;
    direction = along.normal();
    return 1;
}
