/*
 * Holds three tables of code styles, for points, links and shapes, and files them with the
 * drawing. Each table has two fixed styles, which live as long as the set, and a list of rows
 * found by code without regard to letter case. The set owns them all through raw pointers, so
 * copying duplicates the rows and removal deletes them. Append and rename check a new code against
 * the table's rows before using it. When the set has an owner object, access checks go to that
 * owner, and the styles are given the same object as theirs.
 */
#include "tqcorridorobjects/tqdbcorridorcodestyleset.h"

#include "tqbase/tqbsfiling.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedprompts.h"

namespace {

// The host's status for an object of an unrelated class, as the styles answer it.
constexpr auto kCodeSetNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);
// Highest number next() tries as a suffix, which bounds its search.
constexpr int kCodeSetLastNumber = 999999;
// Ordered as m_tables is: createDefault() uses one index k for both, so a change of order here
// would give a table the standard style of another kind.
constexpr TqCr::StyleType kCodeSetStyleNodes[] = {TqCr::kStyleObjectPoint, TqCr::kStyleObjectLink,
                                                  TqCr::kStyleObjectShape};

// Gives a null id when the node does not open, so callers test one value for failure. The node is
// closed again when the pointer leaves scope.
ZcDbObjectId codeSetEntry(const ZcDbObjectId& nodeId, const wchar_t* key) {
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    return node.openStatus() == Zcad::eOk ? node->at(CString(key)) : ZcDbObjectId::kNull;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbCorridorCodeStyleSet, L"TqDbLabelSet", 0, L"TQDBCORRIDORCODESTYLESET",
                     {TqCr::kModuleName, L"Набор стилей кодов", TqCr::kFillerTabsBlank})

TqDbCorridorCodeStyleSet::TqDbCorridorCodeStyleSet() {
    // The fixed styles must exist from here on: assignment, reading and append() dereference them
    // without a null test.
    for (Table& t : m_tables) {
        t.fixedDefault = new TqRsCorridorCodeStyle(kCodeDefault, this);
        t.fixedNoCodes = new TqRsCorridorCodeStyle(kCodeNoCodes, this);
        t.rows.setGrowLength(8);
    }
}

// Runs the default constructor first because operator= copies into the fixed styles and needs them
// allocated.
TqDbCorridorCodeStyleSet::TqDbCorridorCodeStyleSet(const TqDbCorridorCodeStyleSet& other)
    : TqDbCorridorCodeStyleSet() {
    *this = other;
}

TqDbCorridorCodeStyleSet& TqDbCorridorCodeStyleSet::operator=(
    const TqDbCorridorCodeStyleSet& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbLabelSet::operator=(other);
    // Only the rows are dropped; the fixed styles are overwritten in place, so pointers to them
    // stay good while pointers to old rows do not.
    deleteRows();
    for (int k = 0; k < 3; ++k) {
        Table& t = m_tables[k];
        const Table& source = other.m_tables[k];
        *t.fixedDefault = *source.fixedDefault;
        *t.fixedNoCodes = *source.fixedNoCodes;
        // Set after the values are copied, so that the style answers to this set's owner whatever
        // the assignment brought along.
        t.fixedDefault->setOwnerDbObject(ownerDbObject());
        t.fixedNoCodes->setOwnerDbObject(ownerDbObject());
        for (const TqRsCorridorCodeStyle* row : source.rows) {
            // Each row is duplicated, since both sets delete their own rows.
            auto* copy = new TqRsCorridorCodeStyle(*row);
            copy->setOwnerDbObject(ownerDbObject());
            t.rows.append(copy);
        }
    }
    return *this;
}

TqDbCorridorCodeStyleSet::~TqDbCorridorCodeStyleSet() {
    deleteRows();
    for (Table& t : m_tables) {
        delete t.fixedDefault;
        delete t.fixedNoCodes;
    }
}

void TqDbCorridorCodeStyleSet::deleteRows() {
    for (Table& t : m_tables) {
        for (TqRsCorridorCodeStyle* row : t.rows) delete row;
        t.rows.removeAll();
        // removeAll() empties the list; this also gives up its buffer.
        t.rows.setPhysicalLength(0);
    }
}

ZcRxObject* TqDbCorridorCodeStyleSet::clone() const {
    assertReadEnabled();
    return new TqDbCorridorCodeStyleSet(*this);
}

// Null and an unrelated class are turned down before anything is changed; the object itself counts
// as success.
Zcad::ErrorStatus TqDbCorridorCodeStyleSet::copyFrom(const ZcRxObject* other) {
    assertWriteEnabled();
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    const TqDbCorridorCodeStyleSet* set = TqDbCorridorCodeStyleSet::cast(other);
    if (!set) return kCodeSetNotThatKindOfClass;
    *this = *set;
    return Zcad::eOk;
}

// A set held inside another object relies on that object's open state; one without an owner is
// checked as a database object in its own right.
void TqDbCorridorCodeStyleSet::assertReadEnabled() const {
    if (m_owner)
        m_owner->assertReadEnabled();
    else
        ZcDbObject::assertReadEnabled();
}

void TqDbCorridorCodeStyleSet::assertWriteEnabled(bool autoUndo, bool recordModified) {
    if (m_owner)
        m_owner->assertWriteEnabled(autoUndo, recordModified);
    else
        ZcDbObject::assertWriteEnabled(autoUndo, recordModified);
}

// Never null: a set without an owner names itself, and the const_cast is there only because styles
// take a non-const owner.
ZcDbObject* TqDbCorridorCodeStyleSet::ownerDbObject() const {
    return m_owner ? m_owner : const_cast<TqDbCorridorCodeStyleSet*>(this);
}

void TqDbCorridorCodeStyleSet::setOwnerDbObject(ZcDbObject* owner) {
    // Assigned before the loop because ownerDbObject() reads it; with a null owner the rows are
    // handed the set itself.
    m_owner = owner;
    for (Table& t : m_tables)
        for (TqRsCorridorCodeStyle* row : t.rows) row->setOwnerDbObject(ownerDbObject());
}

TqRsCorridorCodeStyle* TqDbCorridorCodeStyleSet::codeDefault(Kind kind) const {
    assertReadEnabled();
    return table(kind).fixedDefault;
}

TqRsCorridorCodeStyle* TqDbCorridorCodeStyleSet::codeNoCodes(Kind kind) const {
    assertReadEnabled();
    return table(kind).fixedNoCodes;
}

int TqDbCorridorCodeStyleSet::count(Kind kind) const {
    assertReadEnabled();
    return table(kind).rows.length();
}

bool TqDbCorridorCodeStyleSet::contains(Kind kind, const CString& code) const {
    return at(kind, code) != nullptr;
}

// Returns the code unchanged when it is free, otherwise the first free numbered form: with "Top"
// and "Top (1)" present, "Top" gives "Top (2)". Since contains() ignores case, "TOP" is taken as
// well and gives "TOP (2)".
CString TqDbCorridorCodeStyleSet::next(Kind kind, const CString& code) const {
    if (!contains(kind, code)) return code;
    CString candidate;
    for (int n = 1; n <= kCodeSetLastNumber; ++n) {
        candidate.Format(L"%s (%d)", static_cast<const wchar_t*>(code), n);
        if (!contains(kind, candidate)) return candidate;
    }
    return candidate;
}

TqRsCorridorCodeStyle* TqDbCorridorCodeStyleSet::append(Kind kind, const CString& code) {
    assertWriteEnabled();
    Table& t = table(kind);
    // The code may come out numbered, so a caller that needs the final one reads it from the
    // returned row. The set keeps ownership of that row.
    auto* row = new TqRsCorridorCodeStyle(next(kind, code), ownerDbObject());
    // A new row starts with the object and label styles of its table's default, as they are now;
    // later changes to the default do not reach it.
    row->m_objectStyleId = t.fixedDefault->m_objectStyleId;
    row->m_labelStyleId = t.fixedDefault->m_labelStyleId;
    t.rows.append(row);
    return row;
}

// True only when the stored code changed. A bad index, a code held by another row, or the very
// same text gives false.
bool TqDbCorridorCodeStyleSet::rename(Kind kind, int index, const CString& code) {
    assertWriteEnabled();
    TqRsCorridorCodeStyle* row = at(kind, index);
    if (!row) return false;
    // A code that differs only in case must skip the contains() test, which would find this very
    // row and refuse. So "Top" to "TOP" succeeds, while "Top" to "Top" falls through to false.
    if (row->m_code.CompareNoCase(code) != 0) {
        if (contains(kind, code)) return false;
        row->m_code = code;
        return true;
    }
    if (row->m_code.Compare(code) == 0) return false;
    // Letter case alone: the row takes the new case.
    row->m_code = code;
    return true;
}

TqRsCorridorCodeStyle* TqDbCorridorCodeStyleSet::at(Kind kind, int index) const {
    assertReadEnabled();
    const Table& t = table(kind);
    return index >= 0 && index < t.rows.length() ? t.rows.at(index) : nullptr;
}

// Linear search that gives the first match; contains(), and through it next() and rename(), rest
// on this comparison.
TqRsCorridorCodeStyle* TqDbCorridorCodeStyleSet::at(Kind kind, const CString& code) const {
    assertReadEnabled();
    for (TqRsCorridorCodeStyle* row : table(kind).rows)
        if (row->m_code.CompareNoCase(code) == 0) return row;
    return nullptr;
}

bool TqDbCorridorCodeStyleSet::removeAt(Kind kind, int index) {
    assertWriteEnabled();
    Table& t = table(kind);
    if (index < 0 || index >= t.rows.length()) return false;
    // Deleted before the list forgets the pointer. Later rows move down by one, so indexes held by
    // a caller shift.
    delete t.rows.at(index);
    t.rows.removeAt(index);
    return true;
}

bool TqDbCorridorCodeStyleSet::remove(Kind kind, const CString& code) {
    assertWriteEnabled();
    Table& t = table(kind);
    for (int i = 0; i < t.rows.length(); ++i) {
        if (t.rows.at(i)->m_code.CompareNoCase(code) != 0) continue;
        delete t.rows.at(i);
        t.rows.removeAt(i);
        // Leaves at once, so the loop never goes on with indexes shifted by the removal.
        return true;
    }
    return false;
}

void TqDbCorridorCodeStyleSet::removeAll(Kind kind) {
    assertWriteEnabled();
    Table& t = table(kind);
    for (TqRsCorridorCodeStyle* row : t.rows) delete row;
    t.rows.removeAll();
    t.rows.setPhysicalLength(0);
}

// Does nothing without a valid current drawing, a working database and a style manager. The fixed
// styles are set first, then rows are added for points and links; shapes get no rows.
void TqDbCorridorCodeStyleSet::createDefault() {
    assertWriteEnabled();
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    if (!tqstIsDrawingValid(document)) return;
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* db = services ? services->workingDatabase() : nullptr;
    TqCrStyleManager* manager = tqcrStyleManager();
    if (!db || !manager) return;
    for (int k = 0; k < 3; ++k) {
        const ZcDbObjectId nodeId = manager->styleRoot(kCodeSetStyleNodes[k], db);
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) {
            // A root the manager names must open; said, and left out.
            if (!nodeId.isNull())
                zcutPrintf(L"\n!%s@%d: %s\n", L"tqcorridorobjects/tqcrstylemanager", 0,
                           zcadErrorStatusText(node.openStatus()));
            // The table's fixed styles keep what they had, and the other tables are still handled.
            continue;
        }
        const ZcDbObjectId standard = node->at(CString(TqCrStyleManager::kStandardStyleName));
        for (TqRsCorridorCodeStyle* fixed : {m_tables[k].fixedDefault, m_tables[k].fixedNoCodes}) {
            fixed->m_objectStyleId = standard;
            fixed->m_labelStyleId = ZcDbObjectId::kNull;
        }
    }
    const ZcDbObjectId objects = manager->rootObjects(db);
    const ZcDbObjectId pointNode = codeSetEntry(objects, L"Object_Point_Style");
    if (!pointNode.isNull()) {
        ZcDbObjectPointer<TqDbTreeNode> node(pointNode, ZcDb::kForRead);
        if (node.openStatus() == Zcad::eOk) {
            const ZcDbObjectId marked = node->at(CString(L"Помеченная точка"));
            // The id is already copied out, so the tree node need not stay open while the set is
            // changed.
            node.close();
            pointsAppend(L"Помеченная точка")->m_objectStyleId = marked;
        }
    }
    const ZcDbObjectId linkNode = codeSetEntry(objects, L"Object_Link_Style");
    ZcDbObjectPointer<TqDbTreeNode> node(linkNode, ZcDb::kForRead);
    // Without the link node no layout rows are added; the fixed styles and the point row set above
    // remain.
    if (node.openStatus() != Zcad::eOk) return;
    ZcDbObjectId layouts[3];
    const wchar_t* names[3] = {L"Компоновка", L"Компоновка - да", L"Компоновка - нет"};
    // All three ids are read while the node is open, and the rows are appended after it is closed.
    for (int i = 0; i < 3; ++i) layouts[i] = node->at(CString(names[i]));
    node.close();
    for (int i = 0; i < 3; ++i) linksAppend(names[i])->m_objectStyleId = layouts[i];
}

// The order is base data, version, then for each table the default, the no-codes style, the row
// count and the rows. dwgInFields() reads in this same order, so the two must change together.
Zcad::ErrorStatus TqDbCorridorCodeStyleSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbLabelSet::dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    for (const Table& t : m_tables) {
        t.fixedDefault->dwgOutFields(filer);
        t.fixedNoCodes->dwgOutFields(filer);
        filer->writeInt32(t.rows.length());
        for (const TqRsCorridorCodeStyle* row : t.rows) row->dwgOutFields(filer);
    }
    // Results of the single writes are not looked at; the filer's status answers for them here.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbCorridorCodeStyleSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbLabelSet::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // The tables are read only for version 1. Any other version that gets this far leaves the set
    // with no rows and its fixed styles untouched.
    if (version != 1) {
        deleteRows();
        return filer->filerStatus();
    }
    // Read aside: a damaged record leaves the set as it was.
    struct ReadTable {
        // Held by value, so they clean up after themselves on every return; the rows are raw
        // pointers and need deleting by hand on failure.
        TqRsCorridorCodeStyle fixedDefault, fixedNoCodes;
        ZcArray<TqRsCorridorCodeStyle*> rows;
    };
    ReadTable read[3] = {{TqRsCorridorCodeStyle(kCodeDefault, ownerDbObject()),
                          TqRsCorridorCodeStyle(kCodeNoCodes, ownerDbObject()),
                          {}},
                         {TqRsCorridorCodeStyle(kCodeDefault, ownerDbObject()),
                          TqRsCorridorCodeStyle(kCodeNoCodes, ownerDbObject()),
                          {}},
                         {TqRsCorridorCodeStyle(kCodeDefault, ownerDbObject()),
                          TqRsCorridorCodeStyle(kCodeNoCodes, ownerDbObject()),
                          {}}};
    Zcad::ErrorStatus es = Zcad::eOk;
    for (ReadTable& t : read) {
        // Once es holds an error, the remaining reads of this and the later tables are skipped,
        // and the first error is the one returned.
        if (es == Zcad::eOk) es = t.fixedDefault.dwgInFields(filer);
        if (es == Zcad::eOk) es = t.fixedNoCodes.dwgInFields(filer);
        // Rows one by one up to the filer's first error: the count is the
        // file's word, not a size to trust.
        if (es == Zcad::eOk)
            es = tqbsReadList(filer, [&]() {
                auto* row = new TqRsCorridorCodeStyle(CString(), ownerDbObject());
                const Zcad::ErrorStatus status = row->dwgInFields(filer);
                if (status != Zcad::eOk) {
                    // This row is not in the list yet, so the clean-up after the loop would miss
                    // it.
                    delete row;
                    return status;
                }
                t.rows.append(row);
                return Zcad::eOk;
            });
    }
    if (es == Zcad::eOk) es = filer->filerStatus();
    if (es != Zcad::eOk) {
        for (ReadTable& t : read)
            for (TqRsCorridorCodeStyle* row : t.rows) delete row;
        return es;
    }
    // Reached only when all three tables were read whole, so the old rows can go.
    deleteRows();
    for (int k = 0; k < 3; ++k) {
        *m_tables[k].fixedDefault = read[k].fixedDefault;
        *m_tables[k].fixedNoCodes = read[k].fixedNoCodes;
        // Copies the pointers, not the styles: the rows now belong to m_tables, and the temporary
        // lists must not delete them.
        m_tables[k].rows = read[k].rows;
    }
    return Zcad::eOk;
}
