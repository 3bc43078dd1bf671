/*
 * Holds a set of station-data tables in an array that owns them. Every table comes in through
 * append(record), which sets its owner first, so that copies, merged tables and tables read from a
 * drawing are all treated alike. Removing a table deletes it, which ends the pointers that at()
 * gave out for it.
 */
#include "tqprofileobjects/tqdbprofilestationdataset.h"

#include <cwchar>
#include <utility>

#include "tqprofileobjects/tqpfglobals.h"
#include "zrx/db/zdbdwgfiler.h"

// The description's key is spelt without its blank and followed by six
// blanks, as drawings of this class have always shown it.
TQBS_DEFINE_RX_CLASS(TqDbProfileStationDataSet, L"TqDbStationDataSet", 0,
                     L"TQDBPROFILESTATIONDATASET",
                     {TqPf::kModuleName, L"Набор пикетажных данных для профиля", TqPf::kFillerTabs,
                      L"ProductDesc: "})

TqDbProfileStationDataSet::TqDbProfileStationDataSet() = default;

TqDbProfileStationDataSet::TqDbProfileStationDataSet(const TqDbProfileStationDataSet& other)
    : TqPfEmbeddedSet() {
    *this = other;
}

TqDbProfileStationDataSet& TqDbProfileStationDataSet::operator=(
    const TqDbProfileStationDataSet& other) {
    // Without this test a self-assignment would delete the very tables it is about to copy.
    if (this == &other) return *this;
    TqPfEmbeddedSet::operator=(other);
    deleteRecords();
    other.assertReadEnabled();
    for (int i = 0; i < other.m_records.length(); ++i)
        append(new TqRsProfileStationData(*other.m_records[i]));
    return *this;
}

TqDbProfileStationDataSet::~TqDbProfileStationDataSet() {
    deleteRecords();
}

void TqDbProfileStationDataSet::setOwnerDbObject(ZcDbObject* owner) {
    TqPfEmbeddedSet::setOwnerDbObject(owner);
    // Tables already in the set have to follow it to the new owner; later ones get it in append.
    for (int i = 0; i < m_records.length(); ++i) m_records[i]->setOwnerDbObject(owner);
}

int TqDbProfileStationDataSet::count() const {
    assertReadEnabled();
    return m_records.length();
}

TqRsProfileStationData* TqDbProfileStationDataSet::at(int index) const {
    assertReadEnabled();
    return m_records[index];
}

TqRsProfileStationData* TqDbProfileStationDataSet::at(const CString& name) const {
    assertReadEnabled();
    for (int i = 0; i < m_records.length(); ++i)
        if (m_records[i]->name() == name) return m_records[i];
    return nullptr;
}

bool TqDbProfileStationDataSet::isExist(const CString& name) const {
    return at(name) != nullptr;
}

void TqDbProfileStationDataSet::removeAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_records.length()) return;
    delete m_records[index];
    m_records.removeAt(index);
}

void TqDbProfileStationDataSet::removeAll() {
    assertWriteEnabled();
    deleteRecords();
}

void TqDbProfileStationDataSet::deleteRecords() {
    for (int i = 0; i < m_records.length(); ++i) delete m_records[i];
    m_records.setLogicalLength(0);
}

void TqDbProfileStationDataSet::sort() {
    assertWriteEnabled();
    const int n = m_records.length();
    // The inner loop must start at 0 on each pass. The first pass brings the greatest name to the
    // front, and each later pass fits one more name into the ascending part: b, a, c becomes c, a,
    // b, then a, c, b, then a, b, c.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (std::wcscmp(m_records[i]->name().GetString(), m_records[j]->name().GetString()) < 0)
                std::swap(m_records[i], m_records[j]);
}

void TqDbProfileStationDataSet::append(TqRsProfileStationData* record) {
    assertWriteEnabled();
    if (!record) return;
    record->setOwnerDbObject(ownerDbObject());
    m_records.append(record);
}

void TqDbProfileStationDataSet::append(const TqDbProfileStationDataSet* other) {
    assertWriteEnabled();
    if (!other || other == this) return;
    other->assertReadEnabled();
    for (int i = 0; i < other->m_records.length(); ++i) {
        const TqRsProfileStationData* source = other->m_records[i];
        // Looked up afresh for each table, so when the source holds two of one name and this set
        // has none, the first is copied whole and the second is then merged into that copy.
        TqRsProfileStationData* mine = at(source->name());
        if (!mine) {
            // The new table goes to the other overload, which gives it this set's owner.
            append(new TqRsProfileStationData(*source));
            continue;
        }
        for (int c = 0; c < source->columnCount(); ++c)
            mine->columnAppend(source->valueCaption(c), source->valueType(c),
                               source->valueFormat(c));
    }
}

void TqDbProfileStationDataSet::clearData() {
    assertWriteEnabled();
    for (int i = 0; i < m_records.length(); ++i) m_records[i]->removeAll();
}

void TqDbProfileStationDataSet::createDefault() {
    assertWriteEnabled();
}

Zcad::ErrorStatus TqDbProfileStationDataSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    return writeEntries(filer, m_records);
}

Zcad::ErrorStatus TqDbProfileStationDataSet::dwgInFields(ZcDbDwgFiler* filer) {
    // The first callback empties the set for the incoming tables, and the second passes each table
    // read to append, so it gets its owner like any other.
    return readEntries<TqRsProfileStationData>(
        filer, [this] { deleteRecords(); },
        [this](TqRsProfileStationData* record) { append(record); });
}
