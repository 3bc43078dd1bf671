/*
 * Exercises the profile module's drawing-level objects in one pass and writes what each step gave
 * into run.report. It opens the standard style, files an altered clone, then a label set and a
 * merged station-data set, and last reads the drawing's settings. The result is the number of
 * objects the drawing took, 0 to 3, or -1 on a stop; run.error is set for each stop but a missing
 * database. A stop at the settings comes after the additions and does not undo them.
 */
#include <memory>
#include <string>

#include "dozuvprofiledemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvprofiledemokit.h"
#include "tqprofileobjects/tqdbprofilelabelset.h"
#include "tqprofileobjects/tqdbprofilestationdataset.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbsettingsprofile.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

const wchar_t* profileSettingsShown(bool shown) {
    return shown ? L"shown" : L"hidden";
}

// A table of station data with its columns (caption and value type).
TqRsProfileStationData* profileSettingsTable(
    const wchar_t* name, std::initializer_list<std::pair<const wchar_t*, int>> columns) {
    // Nothing here frees the table; each call below hands its table on to a set.
    auto* table = new TqRsProfileStationData();
    table->setName(name);
    for (const auto& [caption, type] : columns) table->columnAppend(caption, type, CString());
    return table;
}

void profileSettingsListTables(dozuv::DemoRun& run, const TqDbProfileStationDataSet& set) {
    for (int i = 0; i < set.count(); ++i) {
        const TqRsProfileStationData* table = set.at(i);
        std::wstring columns;
        for (int c = 0; c < table->columnCount(); ++c) {
            if (c) columns += L", ";
            columns += table->valueCaption(c).GetString();
        }
        run.report.push_back(dozuv::demoLine(L"    \"%ls\": %d row(s), columns %ls",
                                             table->name().GetString(), table->count(),
                                             columns.c_str()));
    }
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvProfileSettingsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    int added = 0;

    // The standard profile style the module gave the drawing.
    const ZcDbObjectId standardId = TqPfStyleManager::styleStandard(TqPf::kStyleProfile, db);
    ZcDbObjectPointer<TqDbProfileStyle> standard(standardId, ZcDb::kForRead);
    if (standard.openStatus() != Zcad::eOk) {
        run.error = L"the drawing has no standard profile style";
        return -1;
    }
    run.report.push_back(dozuv::demoLine(
        L"  profile style \"%ls\": %d components and %d hatches in plan views, %d and %d in "
        L"others; curves by %u points, tangents in %u pieces",
        standard->name().GetString(), standard->displayStyle2dCount(),
        standard->displayHatchStyle2dCount(), standard->displayStyle3dCount(),
        standard->displayHatchStyle3dCount(), standard->curveSegmentCount(),
        standard->tangentSegmentCount()));
    // One index walks both lists but only the plan count bounds it, so the list for other views
    // has to be at least as long.
    for (int i = 0; i < standard->displayStyle2dCount(); ++i)
        run.report.push_back(
            dozuv::demoLine(L"    %2d %ls (plan, %ls) / %ls (others, %ls)", i,
                            standard->displayStyle2dAt(i)->name().GetString(),
                            profileSettingsShown(standard->displayStyle2dAt(i)->visible()),
                            standard->displayStyle3dAt(i)->name().GetString(),
                            profileSettingsShown(standard->displayStyle3dAt(i)->visible())));

    // A copy that samples curves every 2 m; a step of 0 is refused.
    auto* byStep = static_cast<TqDbProfileStyle*>(standard->clone());
    // The clone is an object of its own, outside the drawing, so the original can be closed here;
    // standard must not be read past this line.
    standard.close();
    byStep->setName(L"Кривые с шагом 2 м");
    byStep->setCurveFixingType(TqDbProfileStyle::kFixingStep);
    if (byStep->setCurveSegmentStep(2.0) != Zcad::eOk) {
        // The clone is not in the drawing yet, so it has to be freed before leaving.
        delete byStep;
        run.error = L"the profile style refused a step of 2 m";
        return -1;
    }
    // The step is already 2.0 when 0 is tried, and the report reads it back afterwards: a refusal
    // that keeps the old value prints 2.0.
    const bool zeroRefused = byStep->setCurveSegmentStep(0.0) != Zcad::eOk;
    byStep->display2dPVI()->setVisible(true);
    run.report.push_back(dozuv::demoLine(
        L"  style \"%ls\": curves every %.1f m (a step of 0 %ls), PVI crosses %ls",
        byStep->name().GetString(), byStep->curveSegmentStep(), zeroRefused ? L"refused" : L"taken",
        profileSettingsShown(byStep->display2dPVI()->visible())));
    // A null id means the drawing did not take the object, which is then left out of the count.
    if (!dozuv::demoAddObject(db, byStep).isNull()) ++added;

    // A label set: the default PVIs and tangents, then major stations with
    // their minor ones; a minor generator that follows no major one is refused.
    auto* labels = new TqDbProfileLabelSet();
    labels->setName(L"Пикеты и переломы");
    labels->createDefault();
    std::unique_ptr<TqRsProfileGenerator> stray(
        labels->append(TqRsProfileGenerator::kStationMinor, ZcDbObjectId::kNull));
    // The refusal is read from the count, which relies on createDefault leaving exactly two
    // generators. At 2 nothing was added, so stray keeps the returned pointer and deletes it; at
    // another count the set holds the generator, and release keeps it from being deleted twice. A
    // different number of defaults would upset this test.
    const bool strayRefused = labels->count() == 2;
    if (!strayRefused) stray.release();
    labels->append(TqRsProfileGenerator::kStationMajor, ZcDbObjectId::kNull);
    // Comes after the major generator it is to follow. The step is set straight through the
    // returned pointer, so this append has to succeed.
    labels->append(TqRsProfileGenerator::kStationMinor, ZcDbObjectId::kNull)->setStep(20.0);
    run.report.push_back(dozuv::demoLine(L"  label set \"%ls\" (a minor generator first %ls):",
                                         labels->name().GetString(),
                                         strayRefused ? L"refused" : L"taken"));
    for (int i = 0; i < labels->count(); ++i)
        run.report.push_back(dozuv::demoLine(
            L"    %ls%ls", labels->at(i)->generatorName().GetString(),
            labels->at(i)->majorGenerator() ? L", linked to its major stations" : L""));
    if (!dozuv::demoAddObject(db, labels).isNull()) ++added;

    // Station data: a set merged with another, which adds a column to the
    // table both have and brings the table only the other has.
    auto* data = new TqDbProfileStationDataSet();
    data->setName(L"Изыскания");
    TqRsProfileStationData* wells = profileSettingsTable(L"Скважины", {{L"Глубина", 3}});
    wells->newValue()->setStation(40.0);
    wells->newValue()->setStation(95.0);
    data->append(wells);
    TqDbProfileStationDataSet other;
    other.append(profileSettingsTable(L"Скважины", {{L"Глубина", 3}, {L"Вода", 5}}));
    other.append(profileSettingsTable(L"Геология", {{L"ИГЭ", 1}}));
    // Passing a set rather than a table makes this a merge. The source stays a local and is
    // destroyed on return, while data goes on to the drawing.
    data->append(&other);
    // Sorted before the listing, so the report shows the sorted order, not the order of appending.
    data->sort();
    run.report.push_back(
        dozuv::demoLine(L"  station data \"%ls\" after the merge:", data->name().GetString()));
    profileSettingsListTables(run, *data);
    if (!dozuv::demoAddObject(db, data).isNull()) ++added;

    // The module's settings of the drawing, made with its style tree.
    ZcDbObjectPointer<TqDbSettingsProfile> settings(TqPfStyleManager::settings(db), ZcDb::kForRead);
    if (settings.openStatus() != Zcad::eOk) {
        run.error = L"the drawing has no profile settings";
        return -1;
    }
    // A style that does not open is no stop here: "(none)" stands for its name and the other
    // settings are still reported.
    ZcDbObjectPointer<TqDbProfileStyle> byDefault(settings->styleId(TqPf::kStyleProfile),
                                                  ZcDb::kForRead);
    run.report.push_back(dozuv::demoLine(
        L"  settings: profile style \"%ls\", station snap %ls at %.1f, layout version %d",
        byDefault.openStatus() == Zcad::eOk ? byDefault->name().GetString() : L"(none)",
        settings->useStationSnap() ? L"on" : L"off", settings->stationSnapStep(),
        settings->savedSettingsVersion()));
    byDefault.close();
    for (int type = 0; type < 4; ++type)
        run.report.push_back(dozuv::demoLine(
            L"    element %d: %ls", type,
            settings->profileEntityTypeCaption(static_cast<TqPf::ProfileEntityType>(type))
                .GetString()));
    return added;
}
