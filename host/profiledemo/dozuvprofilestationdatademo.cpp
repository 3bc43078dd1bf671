/*
 * Fills two station-data tables, wells at single stations and layers over ranges, and reports how
 * their rows resolve against a profile that stays outside the drawing. A row is given a number or
 * a reference to a PVI, and the profile is passed in whenever a real station is asked for, so a
 * PVI appended in between can change the answer. The wells are also filed, read back and compared
 * byte for byte. Both tables end in one set; the result is 1 when the drawing takes it, 0 when
 * not, -1 without a database.
 */
#include <memory>
#include <string>

#include "dozuvprofiledemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvprofiledemokit.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilestationdataset.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "tqprofileobjects/tqrsprofilestationdatavalue.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using Row = TqRsProfileStationDataValue;

// A resolved station, or "none".
std::wstring stationDataShown(double station) {
    // Exactly -1e20 stands for no value; any other number is printed, 60 as "60.000".
    return station == -1e20 ? std::wstring(L"none") : dozuv::demoLine(L"%.3f", station);
}

// How a row's station is given: a plain number or a PVI reference.
std::wstring stationDataGiven(double station, int reference) {
    // Tested first, or the special value would be shown as an ordinary PVI number or as a plain
    // station. Other references of 0 or more name a PVI, and the remaining negatives mean the
    // number counts.
    if (reference == Row::kLastPVI) return L"the last PVI";
    if (reference >= 0) return dozuv::demoLine(L"PVI %d", reference);
    return dozuv::demoLine(L"%.3f", station);
}

// Every cell of the row as its column shows it.
std::wstring stationDataCells(const TqRsProfileStationData& table, const Row& row) {
    std::wstring cells;
    for (int c = 0; c < table.columnCount(); ++c) {
        if (c) cells += L" | ";
        cells += row.valueDisplay(c).GetString();
    }
    return cells;
}

void stationDataListPoints(dozuv::DemoRun& run, const TqRsProfileStationData& table,
                           const TqDbProfile& profile) {
    for (int i = 0; i < table.count(); ++i) {
        const Row& row = *table.at(i);
        // The temporaries behind the c_str() calls live until this whole statement ends, so the
        // text has to be formatted within it.
        run.report.push_back(
            dozuv::demoLine(L"    row %d at %ls: station %ls; %ls", i + 1,
                            stationDataGiven(row.station(), row.stationPVI()).c_str(),
                            stationDataShown(row.realStation(&profile)).c_str(),
                            stationDataCells(table, row).c_str()));
    }
}

void stationDataListRanges(dozuv::DemoRun& run, const TqRsProfileStationData& table,
                           const TqDbProfile& profile) {
    for (int i = 0; i < table.count(); ++i) {
        const Row& row = *table.at(i);
        run.report.push_back(
            dozuv::demoLine(L"    row %d from %ls to %ls: %ls to %ls, middle %ls; %ls", i + 1,
                            stationDataGiven(row.startStation(), row.startStationPVI()).c_str(),
                            stationDataGiven(row.endStation(), row.endStationPVI()).c_str(),
                            stationDataShown(row.realStartStation(&profile)).c_str(),
                            stationDataShown(row.realEndStation(&profile)).c_str(),
                            stationDataShown(row.realMiddleStation(&profile)).c_str(),
                            stationDataCells(table, row).c_str()));
    }
}

// True gives "taken", so callers pass whether the call succeeded, not whether it was refused.
const wchar_t* stationDataRefused(bool accepted) {
    return accepted ? L"taken" : L"refused";
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvProfileStationDataDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    auto profile = std::make_unique<TqDbProfile>();
    for (const auto& pvi :
         {ZcGePoint2d(0, 102), ZcGePoint2d(150, 108), ZcGePoint2d(300, 98), ZcGePoint2d(400, 104)})
        profile->pviAppend(pvi.x, pvi.y);
    run.report.push_back(L"  profile: PVIs at 0, 150, 300 and 400");

    // Wells at single stations: their columns take the drawing's formats.
    auto* wells = new TqRsProfileStationData();
    wells->setName(L"Скважины");
    wells->columnAppend(L"Номер", 0, CString());
    wells->columnAppend(L"Описание", 1, CString());
    wells->columnAppend(L"Глубина", 3, CString());
    wells->columnAppend(L"Отметка воды", 5, CString());
    // Defaults are set before the first row is made. The loop below writes columns 0, 2 and 3 and
    // leaves column 1 as newValue made it.
    wells->setDefaultValue(1, CString(L"скважина"));
    wells->setDefaultValue(2, 10.0);
    const bool takenAgain = wells->columnAppend(L"Глубина", 5, CString());
    const bool sameCaption = wells->setValueCaption(0, L"Номер");
    struct Well {
        double station;
        int reference;
        double depth;
    };
    // A reference of -1 means the row has none and its station counts; beside a real reference the
    // 0.0 is only a filler.
    const Well list[] = {
        {60.0, -1, 12.5}, {0.0, 1, 8.0}, {399.995, -1, 15.0}, {0.0, Row::kLastPVI, 6.0}};
    for (int i = 0; i < 4; ++i) {
        Row* row = wells->newValue();
        row->setStation(list[i].station);
        if (list[i].reference != -1) row->setStationPVI(list[i].reference);
        row->setValue(0, i + 1);
        row->setValue(2, list[i].depth);
        // Gives each well its own level from its depth: 12.5 makes 96.875 and 8 makes 98.
        row->setValue(3, 100.0 - list[i].depth / 4);
    }
    auto stray = std::make_unique<Row>();
    const bool strayTaken = wells->insertAt(9, stray.get());
    // Four rows exist, so place 9 lies past the end. A row the table took must be released here,
    // or it would be deleted twice; a refused one is freed by stray.
    if (strayTaken) stray.release();
    run.report.push_back(dozuv::demoLine(
        L"  table \"%ls\": %d columns (\"Глубина\" again %ls, \"Номер\" renamed to itself %ls, "
        L"a row at place 9 %ls), %d rows:",
        wells->name().GetString(), wells->columnCount(), stationDataRefused(takenAgain),
        stationDataRefused(sameCaption), stationDataRefused(strayTaken), wells->count()));
    stationDataListPoints(run, *wells, *profile);
    // Row 4 itself is not touched. It refers to the last PVI, at 400 until now and at 500 after
    // this line, so asking it again shows whether the reference follows the profile.
    profile->pviAppend(500.0, 101.0);
    run.report.push_back(
        dozuv::demoLine(L"  a PVI appended at 500: row 4 now at %ls",
                        stationDataShown(wells->at(3)->realStation(profile.get())).c_str()));

    // Layers over station ranges: a range given in reverse, and one whose
    // end refers to a PVI the profile lacks.
    auto* layers = new TqRsProfileStationData();
    layers->setName(L"Слои");
    layers->setIsValueRange(true);
    layers->columnAppend(L"ИГЭ", 1, CString());
    layers->columnAppend(L"Мощность", 3, CString());
    Row* first = layers->newValue();
    // PVI 2 stands at 300, so this range runs backwards too, from 300 to 100.
    first->setStartStationPVI(2);
    first->setEndStation(100.0);
    first->setValue(0, CString(L"ИГЭ-1"));
    first->setValue(1, 2.4);
    Row* second = layers->newValue();
    second->setStartStation(320.0);
    second->setEndStation(180.0);
    second->setValue(0, CString(L"ИГЭ-2"));
    Row* third = layers->newValue();
    third->setStartStation(120.0);
    // The profile has five PVIs by now, numbered 0 to 4, so there is none for 9.
    third->setEndStationPVI(9);
    third->setValue(0, CString(L"."));
    run.report.push_back(dozuv::demoLine(L"  table \"%ls\" of ranges, %d rows:",
                                         layers->name().GetString(), layers->count()));
    stationDataListRanges(run, *layers, *profile);
    // The text goes through stationDataShown for its "none": that is what appears if "." yields
    // -1e20 as a number, though no station is meant.
    run.report.push_back(dozuv::demoLine(
        L"  as numbers: well 1's depth %.2f, well 2's number %.1f, layer 3's text \".\" %ls",
        wells->at(0)->valueForExpression(2), wells->at(1)->valueForExpression(0),
        stationDataShown(third->valueForExpression(0)).c_str()));

    // Filed and read back, as the drawing files them.
    ZcDbDwgFiler out;
    wells->dwgOutFields(&out);
    ZcDbDwgFiler in;
    in.setBytes(out.bytes());
    TqRsProfileStationData read;
    const bool readOk = read.dwgInFields(&in) == Zcad::eOk;
    // A second filer is needed because out holds the bytes to compare with. Equal bytes cover the
    // cell values too, which the column and row counts alone would not show.
    ZcDbDwgFiler again;
    read.dwgOutFields(&again);
    run.report.push_back(dozuv::demoLine(
        L"  \"%ls\" filed at version %u and read back: %ls, %d columns, %d rows, %ls",
        wells->name().GetString(), TqRsProfileStationData::kCurrentVersionNumber,
        readOk ? L"read" : L"failed", read.columnCount(), read.count(),
        again.bytes() == out.bytes() ? L"the same bytes" : L"different bytes"));

    auto* set = new TqDbProfileStationDataSet();
    set->setName(L"Изыскания по трассе");
    // Until here both tables are bare pointers that the reports above read; a return added earlier
    // would have to free them.
    set->append(wells);
    set->append(layers);
    return dozuv::demoAddObject(db, set).isNull() ? 0 : 1;
}
