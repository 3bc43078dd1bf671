// A symbol table finds a record by its name without regard to case through
// an index of the names, kept with the table through every change: records
// added, erased and brought back, renamed, the table's and the records'
// states given back by undo (a whole image or a record appended), and a
// drawing read in. It answers as a walk of the table does: the first live
// record of the name in table order, else (erased ones asked for too) the
// last erased one.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "wincore/codepage.h"
#include "wincore/textcase.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Names that differ only in letter case, Latin, Cyrillic and Greek (a final
// sigma is a capital sigma too), a titlecase digraph, and plain ones.
const wchar_t* const kNames[] = {L"Road", L"ROAD", L"road", L"Дорога", L"ДОРОГА", L"дорога",
                                 L"Ёлка", L"ёЛКА", L"σ",    L"ς",      L"Σ",      L"ǅ",
                                 L"Ǆ",    L"L1",   L"l1",   L"L2",     L"Забор",  L"Кювет"};

// What a walk of the table answers, records opened one by one.
ZcDbObjectId walked(const ZcDbSymbolTable& table, const std::wstring& name, bool includeErased) {
    const std::wstring key = wc::toUpper(name);
    ZcDbObjectId found;
    for (const ZcDbObjectId& id : table.recordIds()) {
        ZcDbObjectPointer<ZcDbSymbolTableRecord> rec(id, ZcDb::kForRead, true);
        if (rec.openStatus() != Zcad::eOk || (rec->isErased() && !includeErased) ||
            wc::toUpper(rec->name()) != key)
            continue;
        found = id;
        if (!rec->isErased()) break;
    }
    return found;
}

// Each name asked of the table, erased records left out and taken in,
// against the walk.
void expectAnswersOfTheWalk(ZcDbDatabase& db, const std::string& after) {
    ZcDbObjectPointer<ZcDbLayerTable> table(db.layerTableId(), ZcDb::kForRead);
    ASSERT_EQ(table.openStatus(), Zcad::eOk);
    std::vector<std::wstring> asked(std::begin(kNames), std::end(kNames));
    asked.push_back(L"Missing");
    for (const std::wstring& name : asked)
        for (bool erased : {false, true}) {
            ZcDbObjectId id;
            const Zcad::ErrorStatus es = table->getAt(name.c_str(), id, erased);
            const ZcDbObjectId expected = walked(*table.object(), name, erased);
            ASSERT_EQ(id, expected)
                << wc::toUtf8(name) << (erased ? " (erased too)" : "") << " after " << after;
            ASSERT_EQ(es, expected.isNull() ? Zcad::eKeyNotFound : Zcad::eOk);
            if (!erased) ASSERT_EQ(table->has(name.c_str()), !expected.isNull());
        }
}

// A record of the table by its place, erased ones among them; null when empty.
ZcDbObjectId someRecord(ZcDbDatabase& db, std::mt19937& random) {
    ZcDbObjectPointer<ZcDbLayerTable> table(db.layerTableId(), ZcDb::kForRead);
    const std::vector<ZcDbObjectId>& ids = table->recordIds();
    // Layer "0" stays as it is.
    if (ids.size() < 2) return ZcDbObjectId();
    return ids[1 + random() % (ids.size() - 1)];
}

void addLayer(ZcDbLayerTable* table, const wchar_t* name) {
    auto* rec = new ZcDbLayerTableRecord();
    ASSERT_EQ(rec->setName(name), Zcad::eOk);
    ZcDbObjectId id;
    if (table->add(id, rec) == Zcad::eOk)
        rec->close();
    else
        delete rec;
}

TEST(DbSymbolNames, RandomChangesAnswerAsTheWalk) {
    std::mt19937 random(20261218);
    auto db = std::make_unique<ZcDbDatabase>();
    const auto name = [&] { return kNames[random() % std::size(kNames)]; };
    for (int step = 0; step < 1500; ++step) {
        const unsigned op = random() % 100;
        std::string what;
        if (op < 70) db->startUndoGroup(L"STEP");
        if (op < 30) {
            what = "an add";
            ZcDbObjectPointer<ZcDbLayerTable> table(db->layerTableId(), ZcDb::kForWrite);
            addLayer(table.object(), name());
        } else if (op < 35) {
            // The table's whole state kept for undo, then records added to it.
            what = "adds after a whole image";
            ZcDbObjectPointer<ZcDbLayerTable> table(db->layerTableId(), ZcDb::kForWrite);
            table->assertWriteEnabled();
            addLayer(table.object(), name());
            addLayer(table.object(), name());
        } else if (op < 50) {
            what = "an erase or a bringing back";
            const ZcDbObjectId id = someRecord(*db, random);
            ZcDbObjectPointer<ZcDbLayerTableRecord> rec(id, ZcDb::kForWrite, true);
            if (rec.openStatus() == Zcad::eOk) rec->erase(!rec->isErased());
        } else if (op < 70) {
            what = "a rename";
            const ZcDbObjectId id = someRecord(*db, random);
            ZcDbObjectPointer<ZcDbLayerTableRecord> rec(id, ZcDb::kForWrite, true);
            if (rec.openStatus() == Zcad::eOk) rec->setName(name());
        } else if (op < 92) {
            what = "an undo";
            if (db->numUndoGroups() > 0)
                ASSERT_EQ(db->undoLastGroup(), Zcad::eOk) << wc::toUtf8(db->lastUndoError());
        } else {
            what = "a drawing read in";
            std::vector<std::uint8_t> bytes;
            ASSERT_EQ(db->writeDrawing(bytes), Zcad::eOk);
            auto read = std::make_unique<ZcDbDatabase>(false);
            ASSERT_EQ(read->readDrawing(bytes), Zcad::eOk) << wc::toUtf8(read->lastFileError());
            db = std::move(read);
        }
        if (op < 70) db->endUndoGroup();
        expectAnswersOfTheWalk(*db, what + " (step " + std::to_string(step) + ")");
        if (HasFatalFailure()) return;
    }
}

// A record renamed in another way than by its table's setName: its state
// given back whole, by undo or by a copy.
TEST(DbSymbolNames, ARecordGivenBackItsNameIsFoundByIt) {
    ZcDbDatabase db;
    ZcDbObjectId id;
    {
        ZcDbObjectPointer<ZcDbLayerTable> table(db.layerTableId(), ZcDb::kForWrite);
        auto* rec = new ZcDbLayerTableRecord();
        ASSERT_EQ(rec->setName(L"Дорога"), Zcad::eOk);
        ASSERT_EQ(table->add(id, rec), Zcad::eOk);
        rec->close();
    }
    expectAnswersOfTheWalk(db, "the add");
    db.startUndoGroup(L"RENAME");
    {
        ZcDbObjectPointer<ZcDbLayerTableRecord> rec(id, ZcDb::kForWrite);
        ASSERT_EQ(rec->setName(L"Забор"), Zcad::eOk);
    }
    db.endUndoGroup();
    expectAnswersOfTheWalk(db, "the rename");
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    expectAnswersOfTheWalk(db, "the rename undone");
    {
        ZcDbObjectPointer<ZcDbLayerTable> table(db.layerTableId(), ZcDb::kForRead);
        ZcDbObjectId found;
        EXPECT_EQ(table->getAt(L"ДОРОГА", found), Zcad::eOk);
        EXPECT_EQ(found, id);
        EXPECT_FALSE(table->has(L"забор"));
    }
    // Another record's state copied in.
    ZcDbLayerTableRecord other;
    ASSERT_EQ(other.setName(L"Кювет"), Zcad::eOk);
    {
        ZcDbObjectPointer<ZcDbLayerTableRecord> rec(id, ZcDb::kForWrite);
        ASSERT_EQ(rec->copyFrom(&other), Zcad::eOk);
    }
    expectAnswersOfTheWalk(db, "a copy");
    ZcDbObjectPointer<ZcDbLayerTable> table(db.layerTableId(), ZcDb::kForRead);
    EXPECT_TRUE(table->has(L"кювет"));
    EXPECT_FALSE(table->has(L"Дорога"));
}

// A table of 20,000 records answers every name in another case, and no
// name it does not hold (the cost of the askings is bench_host_undohistory's
// LAYER, one command each at 1,000 and 10,000 layers).
TEST(DbSymbolNames, ALargeTableAnswersEveryNameInAnyCase) {
    ZcDbDatabase db;
    db.disableUndoRecording(true);
    constexpr int kLayers = 20000;
    {
        ZcDbObjectPointer<ZcDbLayerTable> table(db.layerTableId(), ZcDb::kForWrite);
        for (int i = 0; i < kLayers; ++i)
            addLayer(table.object(), (L"Слой " + std::to_wstring(i)).c_str());
    }
    ZcDbObjectPointer<ZcDbLayerTable> table(db.layerTableId(), ZcDb::kForRead);
    ASSERT_EQ(table->recordIds().size(), std::size_t(kLayers) + 1);
    int found = 0;
    for (int i = 0; i < kLayers; ++i) {
        ZcDbObjectId id;
        found += table->getAt((L"СЛОЙ " + std::to_wstring(i)).c_str(), id) == Zcad::eOk;
        found += table->has((L"слой " + std::to_wstring(i + kLayers)).c_str());
    }
    EXPECT_EQ(found, kLayers);
}

}  // namespace
