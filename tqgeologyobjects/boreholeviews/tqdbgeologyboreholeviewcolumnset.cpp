/*
 * Keeps the columns of a view in drawing order and owns them through raw pointers. Each column
 * also links to its neighbours, and append, insertAt and removeAt keep the array and these links
 * in step, so changes of order must go through them. The set's owner is passed on to every column.
 * Copying and reading both empty the set and rebuild it through append, which restores links and
 * owners.
 */
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnset.h"

#include "../internal/tqgofiling.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqgeologyobjects/tqrsgeologyboreholeviewcolumn.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeViewColumnSet, L"TqDbLabelSet", 0,
                     L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSET",
                     {TqGo::kModuleName, L"Набор колонок окна колонки", TqGo::kFillerTabsBlank})

namespace {

constexpr double kDefaultColumnGap = 5.0;
constexpr const wchar_t* kStandardStyleName = L"Стандартный";

}  // namespace

TqDbGeologyBoreholeViewColumnSet::TqDbGeologyBoreholeViewColumnSet() = default;

// The base starts empty because the assignment below copies its part too.
TqDbGeologyBoreholeViewColumnSet::TqDbGeologyBoreholeViewColumnSet(
    const TqDbGeologyBoreholeViewColumnSet& other)
    : TqPfEmbeddedSet() {
    *this = other;
}

TqDbGeologyBoreholeViewColumnSet& TqDbGeologyBoreholeViewColumnSet::operator=(
    const TqDbGeologyBoreholeViewColumnSet& other) {
    // Needed for more than speed: clearAllColumn would otherwise delete the very columns about to
    // be copied.
    if (this == &other) return *this;
    TqPfEmbeddedSet::operator=(other);
    m_insertBlock = other.m_insertBlock;
    m_blockName = other.m_blockName;
    clearAllColumn();
    // Each column is copied anew, so the two sets never share one that both would delete.
    for (const TqRsGeologyBoreholeViewColumn* column : other.m_columns)
        append(new TqRsGeologyBoreholeViewColumn(*column));
    return *this;
}

TqDbGeologyBoreholeViewColumnSet::~TqDbGeologyBoreholeViewColumnSet() {
    for (TqRsGeologyBoreholeViewColumn* column : m_columns) delete column;
}

// Pointers obtained earlier from at, first or last are dangling after this.
void TqDbGeologyBoreholeViewColumnSet::clearAllColumn() {
    for (TqRsGeologyBoreholeViewColumn* column : m_columns) delete column;
    m_columns.setLogicalLength(0);
}

int TqDbGeologyBoreholeViewColumnSet::count() const {
    assertReadEnabled();
    return m_columns.length();
}

// Takes over the column, which must not be null and must not yet be linked to others. The answer
// is its index: 3 for the fourth column.
int TqDbGeologyBoreholeViewColumnSet::append(TqRsGeologyBoreholeViewColumn* column) {
    assertWriteEnabled();
    column->setOwnerDbObject(ownerDbObject());
    if (!m_columns.isEmpty()) {
        column->m_prev = m_columns.last();
        m_columns.last()->m_next = column;
    }
    m_columns.append(column);
    return m_columns.length() - 1;
}

bool TqDbGeologyBoreholeViewColumnSet::insertAt(int index, TqRsGeologyBoreholeViewColumn* column) {
    assertWriteEnabled();
    const int n = m_columns.length();
    // An index equal to the count is allowed and adds at the end. On false the set has not taken
    // the column, so the caller still owns it.
    if (!column || index < 0 || index > n) return false;
    column->setOwnerDbObject(ownerDbObject());
    // Clears links the column may bring along, since at either end of the row one of them is not
    // set below.
    column->m_prev = column->m_next = nullptr;
    if (index > 0) {
        column->m_prev = m_columns[index - 1];
        m_columns[index - 1]->m_next = column;
    }
    if (index < n) {
        column->m_next = m_columns[index];
        m_columns[index]->m_prev = column;
    }
    // Comes after the linking, which looks up the neighbours by their old indexes.
    m_columns.insertAt(index, column);
    return true;
}

TqRsGeologyBoreholeViewColumn* TqDbGeologyBoreholeViewColumnSet::at(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_columns.length() ? m_columns[index] : nullptr;
}

void TqDbGeologyBoreholeViewColumnSet::removeAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_columns.length()) return;
    TqRsGeologyBoreholeViewColumn* gone = m_columns[index];
    // The neighbours are joined to each other while the column still exists, as its links are read
    // here.
    if (gone->m_prev) gone->m_prev->m_next = gone->m_next;
    if (gone->m_next) gone->m_next->m_prev = gone->m_prev;
    // The array holds plain pointers, so dropping the entry would not free the column.
    delete gone;
    m_columns.removeAt(index);
}

TqRsGeologyBoreholeViewColumn* TqDbGeologyBoreholeViewColumnSet::first() const {
    assertReadEnabled();
    return m_columns.isEmpty() ? nullptr : m_columns.first();
}

TqRsGeologyBoreholeViewColumn* TqDbGeologyBoreholeViewColumnSet::last() const {
    assertReadEnabled();
    return m_columns.isEmpty() ? nullptr : m_columns.last();
}

// Works through a copy because removeAt deletes the column, so pointers to the moved one are no
// longer valid. Moving index 2 of A, B, C leaves A, B and inserts at 1, giving A, C, B. The first
// column cannot move and answers false.
bool TqDbGeologyBoreholeViewColumnSet::moveColumnLeft(int index) {
    if (index <= 0 || index >= m_columns.length()) return false;
    auto* copy = new TqRsGeologyBoreholeViewColumn(*m_columns[index]);
    removeAt(index);
    insertAt(index - 1, copy);
    return true;
}

bool TqDbGeologyBoreholeViewColumnSet::moveColumnRight(int index) {
    if (index < 0 || index + 1 >= m_columns.length()) return false;
    auto* copy = new TqRsGeologyBoreholeViewColumn(*m_columns[index]);
    removeAt(index);
    // The index counts after the removal: moving A of A, B, C leaves B, C, and inserting at 1
    // gives B, A, C.
    insertAt(index + 1, copy);
    return true;
}

void TqDbGeologyBoreholeViewColumnSet::setOwnerDbObject(ZcDbObject* owner) {
    // The base comes first because the loop reads the new owner back through ownerDbObject.
    TqPfEmbeddedSet::setOwnerDbObject(owner);
    for (TqRsGeologyBoreholeViewColumn* column : m_columns)
        column->setOwnerDbObject(ownerDbObject());
}

// Adds one element column to those already there; it does not empty the set.
void TqDbGeologyBoreholeViewColumnSet::createDefault() {
    assertWriteEnabled();
    auto* column = new TqRsGeologyBoreholeViewColumn(TqRsGeologyBoreholeViewColumn::kElement);
    // Without the element column styles' node the column comes without
    // style (it draws nothing until one is given) instead of stopping.
    ZcDbObjectId styleId;
    if (TqGoObjectsApp* app = tqgoGetApplication()) {
        const ZcDbObjectId rootId = app->styleManager()->styleRoot(
            TqGo::kBoreholeViewColumnElement, zcdbHostApplicationServices()->workingDatabase());
        ZcDbObjectPointer<TqDbTreeNode> node(rootId, ZcDb::kForRead);
        if (node.openStatus() == Zcad::eOk) styleId = node->at(CString(kStandardStyleName));
    }
    // Appended before style and gap are set, so the column already has its owner by then.
    append(column);
    column->setStyle(styleId);
    column->setGap(kDefaultColumnGap);
}

bool TqDbGeologyBoreholeViewColumnSet::insertBlock() const {
    assertReadEnabled();
    return m_insertBlock;
}

void TqDbGeologyBoreholeViewColumnSet::setInsertBlock(bool insert) {
    assertWriteEnabled();
    m_insertBlock = insert;
}

CString TqDbGeologyBoreholeViewColumnSet::blockName() const {
    assertReadEnabled();
    return m_blockName;
}

void TqDbGeologyBoreholeViewColumnSet::setBlockName(const CString& name) {
    assertWriteEnabled();
    m_blockName = name;
}

Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbLabelSet::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeBool(m_insertBlock);
    tqgo::writeText(filer, m_blockName);
    // The count must precede the columns, since the reader loops by it.
    filer->writeInt32(m_columns.length());
    for (const TqRsGeologyBoreholeViewColumn* column : m_columns) column->dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbLabelSet::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version != 1) return filer->filerStatus();
    filer->readBool(&m_insertBlock);
    tqgo::readText(filer, m_blockName);
    // The stored columns replace the present ones instead of following them.
    clearAllColumn();
    std::int32_t stored = 0;
    filer->readInt32(&stored);
    // Stops at the first failure, so a damaged, very large count does not keep the loop running
    // after the data ends; a negative one reads no column.
    for (std::int32_t i = 0; i < stored && filer->filerStatus() == Zcad::eOk; ++i) {
        auto* column = new TqRsGeologyBoreholeViewColumn(TqRsGeologyBoreholeViewColumn::kElement);
        if (column->dwgInFields(filer) != Zcad::eOk) {
            // Not yet in the set, so nothing else would free it. Columns read before it stay.
            delete column;
            break;
        }
        // Rebuilds the links and the owner, which the set does not file.
        append(column);
    }
    return filer->filerStatus();
}
