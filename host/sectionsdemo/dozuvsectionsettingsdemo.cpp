/*
 * Brings a drawing's section settings into being, reports them, and shows what depends on them.
 * Styles are filed first, because making the settings reads the style tree; the settings object is
 * then opened or made, printed and closed before a new source takes its defaults from it. An
 * alignment, a sections container and a sample line follow, stored in model space and linked to
 * each other by id, so that the erase questions have real objects to ask about. Number formats and
 * the volume switch need none of these objects and come last. Each stage adds its lines to
 * run.report, and the objects stored are counted for the return value.
 */
#include "dozuvsectionsdemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvsectionsdemokit.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsamplelinestyle.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsettingssection.h"
#include "tqsectionobjects/tqscfunctions.h"
#include "tqsectionobjects/tqscstylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The same key serves the lookup and the filing of both styles, so a second run finds what the
// first one filed and adds no duplicates.
constexpr const wchar_t* kSettingsDemoStandard = L"Стандартный";
constexpr const wchar_t* kSettingsDemoKey = L"Section_Settings";
// Cast one by one to TqSc::StyleType for the report. The list includes 15 and 31, the two kinds
// for which the entry files a style where the tree has none.
constexpr int kSettingsDemoStyleTypes[] = {15, 21, 31, 51, 52, 53, 55, 65, 70,
                                           81, 82, 83, 84, 85, 91, 92, 93};
// Half of pi, in radians: the sample line crosses the alignment squarely.
constexpr double kSettingsDemoRightAngle = 1.5707963267948966;

// A node that does not open answers false, just as a missing key does; the caller then tries to
// file the style, and a null id from that attempt keeps it out of the count. The node is closed
// again on return, so it is not held open while a style is being filed.
bool settingsDemoHasStandard(ZcDbDatabase* db, int kind) {
    ZcDbObjectPointer<TqDbTreeNode> node(tqscStylesRoot(static_cast<TqSc::StyleType>(kind), db),
                                         ZcDb::kForRead);
    return node.openStatus() == Zcad::eOk && node->isKeyExist(CString(kSettingsDemoStandard));
}

// The style's name, or "—" for none.
CString settingsDemoName(const ZcDbObjectId& id) {
    return id.isNull() ? CString(L"—") : tqstGetObjectName(id);
}

// The drawing's settings opened for write: found under "Section_Settings",
// brought to the current layout as a load would, or made and filed there.
// Null when the tree has no sample-line node.
TqDbSettingsSection* settingsDemoOpen(ZcDbDatabase* db, bool& made) {
    // The inner block limits the read access: the same node is opened for write further down,
    // which would be refused while this reader still held it.
    ZcDbObjectId id;
    {
        ZcDbObjectPointer<TqDbTreeNode> line(tqscLineStylesRoot(db), ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) return nullptr;
        id = line->at(CString(kSettingsDemoKey));
    }
    // A null id from the lookup means no settings are filed yet. The flag picks the branch here
    // and the wording and the count in the caller.
    made = id.isNull();
    if (made) {
        // The defaults read the tree, so they are taken before the node is
        // opened to file the settings.
        auto* fresh = new TqDbSettingsSection(db);
        fresh->createDefault(db);
        // Until this call succeeds the object belongs to this function and has to be deleted;
        // afterwards the database owns it, and it may be closed but not deleted.
        if (db->addZcDbObject(id, fresh) != Zcad::eOk) {
            delete fresh;
            return nullptr;
        }
        // Closed here because the common path below opens it again by id, and an object already
        // open for write cannot be opened a second time.
        fresh->close();
        ZcDbObjectPointer<TqDbTreeNode> line(tqscLineStylesRoot(db), ZcDb::kForWrite);
        if (line.openStatus() != Zcad::eOk) return nullptr;
        line->setAt(CString(kSettingsDemoKey), id, true);
    }
    TqDbSettingsSection* settings = nullptr;
    // Found and newly made settings meet here, so the caller gets an object open for write in both
    // cases and has to close it.
    if (zcdbOpenObject(settings, id, ZcDb::kForWrite) != Zcad::eOk) return nullptr;
    // Settings made in this call already hold fresh defaults from createDefault, so the upgrade is
    // for found ones.
    if (!made) settings->upgradeDefault(db);
    return settings;
}

}  // namespace

// On a drawing with neither the styles nor the settings, a full run returns 6: two styles, the
// settings, the alignment, the container and the line. A repeat on the same drawing returns 3,
// since the last three are added anew each time.
DOZUV_DEMO_ENTRY(dozuvSectionSettingsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db || !tqscStyleManager()) return -1;
    // The && allocates a new style just when the lookup found none, and counts it when filing
    // gives back an id.
    int added = 0;
    // The two styles a new source takes, where the tree has none yet.
    if (!settingsDemoHasStandard(db, 15) &&
        !dozuv::sectionsDemoFileStyle(db, 15, new TqDbSampleLineStyle(), kSettingsDemoStandard)
             .isNull())
        ++added;
    if (!settingsDemoHasStandard(db, 31) &&
        !dozuv::sectionsDemoFileStyle(db, 31, new TqDbSectionStyleSection(), kSettingsDemoStandard)
             .isNull())
        ++added;

    bool made = false;
    // Stays open for write until the close() after the report lines. An early return added in
    // between would have to close it as well.
    TqDbSettingsSection* settings = settingsDemoOpen(db, made);
    if (!settings) {
        run.error = L"the style tree has no node for the section settings";
        return -1;
    }
    if (made) ++added;
    run.report.push_back(dozuv::demoLine(L"  settings %ls, saved layout %d",
                                         made ? L"made" : L"found",
                                         settings->savedSettingsVersion()));
    // demoLine formats with %ls, which needs a plain wide pointer, hence GetString() on each
    // CString. The temporaries live until the end of the full expression, long enough for the line
    // to be formatted.
    for (int type : kSettingsDemoStyleTypes)
        run.report.push_back(dozuv::demoLine(
            L"  style type %d: %ls", type,
            settingsDemoName(settings->styleId(static_cast<TqSc::StyleType>(type))).GetString()));
    run.report.push_back(dozuv::demoLine(
        L"  brought up to date: sections on regeneration %d, section surfaces %d, views on "
        L"regeneration %d, projections %d, alignments %d; sections made with lines %d",
        settings->updateSectionOnUpdateDrawing(), settings->updateSectionSurface(),
        settings->updateViewOnRegenAll(), settings->updateViewProjection(),
        settings->updateViewAlignment(), settings->autoCreateSection()));
    run.report.push_back(
        dozuv::demoLine(L"  sample line name: %ls", settings->sampleLineNameContent().GetString()));
    run.report.push_back(dozuv::demoLine(L"  section view name: %ls",
                                         settings->sectionViewNameContent().GetString()));
    run.report.push_back(dozuv::demoLine(L"  sample group name: %ls",
                                         settings->sampleGroupNameContent().GetString()));
    run.report.push_back(dozuv::demoLine(L"  manual sources: %ls on %ls, style %ls, tooltip %d",
                                         settings->sourceManual_NameContent().GetString(),
                                         settings->sourceManual_Layer().GetString(),
                                         settings->sourceManual_Style().isNull() ? L"—" : L"set",
                                         settings->sourceManual_ShowTooltip()));
    run.report.push_back(dozuv::demoLine(
        L"  relief sources: %ls on %ls, border mode %d at %.2f, cleanup by grade %.2f and "
        L"offset %.2f, precision %d",
        settings->sourceRelief_NameContent().GetString(),
        settings->sourceRelief_Layer().GetString(), settings->sourceRelief_OutBorderMode(),
        settings->sourceRelief_OutBorderElevation(), settings->sourceRelief_CleanupGradeValue(),
        settings->sourceRelief_CleanupOffsetValue(), settings->sourceRelief_PrecitionElevation()));
    run.report.push_back(dozuv::demoLine(L"  red-section sources: %ls on %ls",
                                         settings->sourceRedSection_NameContent().GetString(),
                                         settings->sourceRedSection_Layer().GetString()));
    // Has to come before the new source below, which takes its defaults from the settings and
    // could not read them while they are open for write.
    settings->close();

    // A new relief source takes its defaults from them.
    {
        // A local object that does not enter the database: it ends with the block and is not
        // counted.
        TqDbCrossSectionSource source;
        source.createDefault(1);
        run.report.push_back(dozuv::demoLine(L"  a new relief source: layer %ls, style %ls",
                                             source.sectionLayer().GetString(),
                                             settingsDemoName(source.sectionStyle()).GetString()));
    }

    // An alignment with a sample line, and the questions asked before erasing.
    auto* alignment = new TqDbAlignment();
    alignment->setName(L"Ось 1");
    alignment->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {100, 0}})));
    alignment->setDatabaseDefaults(db);
    // From here on the alignment is reached by its id and reopened for each change; the raw
    // pointer is not used again.
    const ZcDbObjectId alignmentId = dozuv::demoAddToModelSpace(db, alignment);
    if (alignmentId.isNull()) {
        run.error = L"model space refused the alignment";
        return -1;
    }
    ++added;
    auto* container = new TqDbSections();
    container->setAlignmentId(alignmentId);
    container->setDatabaseDefaults(db);
    const ZcDbObjectId sectionsId = dozuv::demoAddToModelSpace(db, container);
    if (sectionsId.isNull()) {
        run.error = L"model space refused the sections container";
        return -1;
    }
    ++added;
    {
        // The link runs both ways, but the alignment can take the container's id only once the
        // container is stored and has one, so it is reopened here.
        ZcDbObjectPointer<TqDbAlignment> open(alignmentId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->setSectionsId(sectionsId);
    }
    auto* line = new TqDbSampleLine();
    line->setDatabaseDefaults(db);
    line->setSectionsId(sectionsId);
    line->setStation(40);
    line->setName(L"ПК 0+40");
    // The plan runs along x from 0 to 100. With stations counted from its start, station 40 is
    // (40, 0), and 10 to each side at a right angle gives ends at (40, 10) and (40, -10).
    line->setGeometryWidth(kSettingsDemoRightAngle, 10, 10);
    const ZcDbObjectId lineId = dozuv::demoAddToModelSpace(db, line);
    if (lineId.isNull()) {
        run.error = L"model space refused the sample line";
        return -1;
    }
    ++added;
    {
        // The line already names its container; this gives the container the line in return. The
        // block closes the container before the line is opened.
        ZcDbObjectPointer<TqDbSections> open(sectionsId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->lineAppend(lineId);
    }
    {
        // Comes last, when the station, the widths and the links between line, container and
        // alignment are all in place.
        ZcDbObjectPointer<TqDbSampleLine> open(lineId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->updateLine();
    }
    // The question's text goes to the report; the entry itself makes no call to erase the line or
    // the alignment.
    run.report.push_back(
        dozuv::demoLine(L"  erase the line: %ls", tqscRemoveMessage(lineId).GetString()));
    run.report.push_back(
        dozuv::demoLine(L"  erase the alignment: %ls", tqscRemoveMessage(alignmentId).GetString()));

    // Numbers as the drawing's formats prompt them.
    run.report.push_back(dozuv::demoLine(
        L"  formats: distance %ls, elevation %ls, grade %ls, area %ls, angle %ls",
        tqscDistanceToString(1234.5678).GetString(), tqscElevationToString(153.256).GetString(),
        tqscGradeToString(0.0125).GetString(), tqscAreaToString(12.5).GetString(),
        tqscAngleToString(0.5).GetString()));

    // The volumes module's switch answers what it was set to.
    tqscSetVolumeSectionRactorActive(false);
    // Holds the state read back after switching off, so true means the switch stayed on; that is
    // why true prints "on".
    const bool off = tqscIsVolumeSectionRactorActive();
    // Set before the report line reads the switch a second time. The entry leaves it on.
    tqscSetVolumeSectionRactorActive(true);
    run.report.push_back(dozuv::demoLine(L"  volume-section switch: %ls when set off, %ls again",
                                         off ? L"on" : L"off",
                                         tqscIsVolumeSectionRactorActive() ? L"on" : L"off"));
    return added;
}
