/*
 * Keeps three lists of records and one style set inside a drawing object, and files them with a
 * flag and an object id. Records enter by the append methods, by copying or by a read, and from
 * then on the section deletes them: on removal, assignment, a new read or its own destruction. The
 * templates at the top do this alike for points, surfaces and volumes. Writing and reading must go
 * through the fields in the same order.
 */
#include "tqsectionobjects/tqdbsection.h"

#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbsectionstyleset.h"
#include "tqsectionobjects/tqscglobals.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbSection, L"TqDbStyleEntity", 0, L"TQDBSECTION",
                     {TqSc::kModuleName, L"Сечение", TqSc::kFillerTab})

bool TqDbSection::s_eraseEnable = false;

namespace {

template <class Record>
void deleteAll(ZcArray<Record*>& records) {
    for (int i = 0; i < records.length(); ++i) delete records[i];
    records.setLogicalLength(0);
}

// The copies keep the order of the source, so an index means the same record in both lists.
template <class Record>
void copyAll(ZcArray<Record*>& into, const ZcArray<Record*>& from, ZcDbObject* owner) {
    deleteAll(into);
    for (int i = 0; i < from.length(); ++i) {
        auto* copy = new Record(*from[i]);
        copy->setOwnerDbObject(owner);
        into.append(copy);
    }
}

// The count goes first, even for an empty list: with two points, no surfaces and one volume the
// filer gets 2, two records, 0, 1, one record.
template <class Record>
void writeAll(ZcDbDwgFiler* filer, const ZcArray<Record*>& records) {
    filer->writeInt32(records.length());
    for (int i = 0; i < records.length(); ++i) records[i]->dwgOutFields(filer);
}

// Replaces the records by those read, up to the first that fails, whose
// status is answered.
template <class Record, class Make>
Zcad::ErrorStatus readAll(ZcDbDwgFiler* filer, ZcArray<Record*>& records, Make&& make) {
    deleteAll(records);
    return tqbsReadList(filer, [&] {
        Record* record = make();
        const Zcad::ErrorStatus es = record->dwgInFields(filer);
        if (es != Zcad::eOk) {
            // Not yet in the list, the failed record has no other owner and is freed here. If the
            // third of five fails, the list keeps the first two.
            delete record;
            return es;
        }
        records.append(record);
        return Zcad::eOk;
    });
}

}  // namespace

TqDbSection::TqDbSection() : m_styleSet(new TqDbSectionStyleSet()) {
    m_styleSet->setOwnerDbObject(this);
}

// Delegates to the default constructor because the assignment writes into the style set, which
// must exist by then.
TqDbSection::TqDbSection(const TqDbSection& other) : TqDbSection() {
    *this = other;
}

TqDbSection& TqDbSection::operator=(const TqDbSection& other) {
    // Assigned to itself, the section would empty its own lists before copying from them.
    if (this == &other) return *this;
    setPropertiesFrom(&other);
    TqDbStyleEntity::operator=(other);
    copyAll(m_points, other.m_points, this);
    copyAll(m_surfaces, other.m_surfaces, this);
    copyAll(m_volumes, other.m_volumes, this);
    *m_styleSet = *other.m_styleSet;
    m_flag = other.m_flag;
    m_objectId = other.m_objectId;
    return *this;
}

TqDbSection::~TqDbSection() {
    deleteAll(m_points);
    deleteAll(m_surfaces);
    deleteAll(m_volumes);
    delete m_styleSet;
}

int TqDbSection::pointCount() const {
    assertReadEnabled();
    return m_points.length();
}
// The section still owns the record; the pointer holds until the points are removed, read again or
// assigned over. Index 3 in a list of three gives null.
TqRsSectionPoint* TqDbSection::pointAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_points.length() ? m_points[index] : nullptr;
}
// The record must come from new and be appended once, since the section later deletes each entry
// of the list.
void TqDbSection::pointAppend(TqRsSectionPoint* point) {
    assertWriteEnabled();
    point->setOwnerDbObject(this);
    m_points.append(point);
}
int TqDbSection::surfaceCount() const {
    assertReadEnabled();
    return m_surfaces.length();
}
TqRsSectionSurface* TqDbSection::surfaceAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_surfaces.length() ? m_surfaces[index] : nullptr;
}
void TqDbSection::surfaceAppend(TqRsSectionSurface* surface) {
    assertWriteEnabled();
    surface->setOwnerDbObject(this);
    m_surfaces.append(surface);
}
int TqDbSection::volumeCount() const {
    assertReadEnabled();
    return m_volumes.length();
}
TqRsSectionVolume* TqDbSection::volumeAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_volumes.length() ? m_volumes[index] : nullptr;
}
void TqDbSection::volumeAppend(TqRsSectionVolume* volume) {
    assertWriteEnabled();
    volume->setOwnerDbObject(this);
    m_volumes.append(volume);
}
void TqDbSection::pointRemoveAll() {
    assertWriteEnabled();
    deleteAll(m_points);
}
void TqDbSection::surfaceRemoveAll() {
    assertWriteEnabled();
    deleteAll(m_surfaces);
}
void TqDbSection::volumeRemoveAll() {
    assertWriteEnabled();
    deleteAll(m_volumes);
}

bool TqDbSection::eraseEnable() {
    return s_eraseEnable;
}

// Stays as set until the next call, and one value serves all sections, so whoever turns it on also
// turns it off.
void TqDbSection::setEraseEnable(bool enable) {
    s_eraseEnable = enable;
}

Zcad::ErrorStatus TqDbSection::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    writeAll(filer, m_points);
    writeAll(filer, m_surfaces);
    writeAll(filer, m_volumes);
    if ((es = m_styleSet->dwgOutFields(filer)) != Zcad::eOk) return es;
    filer->writeBool(m_flag);
    filer->writeHardPointerId(ZcDbHardPointerId(m_objectId));
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSection::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Any other version leaves the lists, style set, flag and id as they were; the base class part
    // is already read.
    if (version != 1) return filer->filerStatus();
    // A record or the style set that fails stops the read: what follows it
    // would be read out of step.
    es = readAll(filer, m_points, [this] { return new TqRsSectionPoint(0.0, 0.0, this); });
    if (es != Zcad::eOk) return es;
    es = readAll(filer, m_surfaces, [this] { return new TqRsSectionSurface(this); });
    if (es != Zcad::eOk) return es;
    es = readAll(filer, m_volumes, [this] { return new TqRsSectionVolume(this); });
    if (es != Zcad::eOk) return es;
    if ((es = m_styleSet->dwgInFields(filer)) != Zcad::eOk) return es;
    if ((es = filer->readBool(&m_flag)) != Zcad::eOk) return es;
    ZcDbHardPointerId id;
    if ((es = filer->readHardPointerId(&id)) != Zcad::eOk) return es;
    m_objectId = id;
    return filer->filerStatus();
}
