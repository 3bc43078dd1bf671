// A design profile labelled in its profile view by the generators of its
// label set: PVIs, tangents' grades, crest and sag curves, vertical
// geometry points and work elevations against a ground profile, its start
// and end, and the wells of its station data.
#include <cstdint>
#include <string>

#include "dozuvprofiledemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvprofiledemokit.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilelabelset.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using Gen = TqRsProfileGenerator;

struct LabelsDemoGenerator {
    Gen::GeneratorType type;
    const wchar_t* what;
};

// How many texts a generator draws of the profile in the view.
int labelsDemoCount(const Gen& generator, TqDbProfile* profile, TqDbProfileView* view) {
    // The generator draws into a private recorder, so counting leaves nothing in the drawing.
    TqGiWorldDraw recorder;
    generator.generateLabels(&recorder, profile, view);
    ZcDbVoidPtrArray drawn;
    recorder.entityArray(drawn);
    int texts = 0;
    for (void* p : drawn) {
        // The array holds untyped pointers to the recorded entities, and this loop owns them: each
        // is deleted once looked at, whether it was a text or not. Other entities, such as lines,
        // are not counted.
        auto* entity = static_cast<ZcDbEntity*>(p);
        if (ZcDbText::cast(entity) || ZcDbMText::cast(entity)) ++texts;
        delete entity;
    }
    return texts;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvProfileLabelsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    dozuv::ProfileDemoSpace space{db};
    // The design stays a plain pointer while its label set and station data are filled in, and
    // enters the drawing once both are complete.
    TqDbProfile* design = dozuv::newProfileDemoProfile();
    if (!design) {
        run.error = L"the design did not calculate";
        return -1;
    }
    const ZcDbObjectId alignmentId = dozuv::addProfileDemoAlignment(db);
    design->setAlignmentId(alignmentId);
    const ZcDbObjectId ground = dozuv::addProfileDemoGround(space);

    // The label set: each kind with the drawing's standard style of its kind.
    TqDbProfileLabelSet& labels = design->labelSet();
    // The report at the end pairs generator i with made[i], so the set has to start empty, be
    // filled in the order of the table and get a generator for each row.
    labels.removeAll();
    struct Made {
        Gen::GeneratorType type;
        int styleKind;
        const wchar_t* what;
    };
    const Made made[] = {
        {Gen::kPVI, TqPf::kStyleLabelPVI, L"PVIs without curves (ends)"},
        {Gen::kTangent, TqPf::kStyleLabelTangent, L"tangents' grades"},
        {Gen::kCurveCrest, TqPf::kStyleLabelCurve, L"crest curves"},
        {Gen::kCurveSag, TqPf::kStyleLabelCurve, L"sag curves"},
        {Gen::kWorkElevation, TqPf::kStyleLabelVGP, L"work elevations at both profiles' PVIs"},
        {Gen::kStartEnd, TqPf::kStyleLabelStation, L"start and end"},
        {Gen::kStationData, TqPf::kStyleLabelStationData, L"wells of the station data"},
    };
    // The wells the station-data generator labels: two at stations, one at
    // the third PVI.
    {
        // One named table with a single text column, so the well's name goes to column index 0.
        // The name must match the one given to the station-data generator below, which finds its
        // table by it.
        auto* wells = new TqRsProfileStationData();
        wells->setName(L"Колодцы");
        wells->columnAppend(L"Колодец", TqSt::kValueString, CString());
        // A pvi of -1 places the well by its station; 0 or more is the zero-based index of a PVI.
        // К-2 has pvi 2, the third PVI, and its station of 0.0 is just a filler.
        struct Well {
            double station;
            std::int32_t pvi;
            const wchar_t* name;
        };
        for (const Well& w :
             {Well{60.0, -1, L"К-1"}, Well{0.0, 2, L"К-2"}, Well{340.0, -1, L"К-3"}}) {
            TqRsProfileStationDataValue* row = wells->newValue();
            row->setStation(w.station);
            // Comes after setStation, so that for a well tied to a PVI the tie is the last thing
            // set.
            if (w.pvi >= 0) row->setStationPVI(w.pvi);
            row->setValue(0, CString(w.name));
        }
        design->stationDataSet().append(wells);
    }
    for (const Made& m : made) {
        TqRsProfileGenerator* g =
            labels.append(m.type, TqPfStyleManager::styleStandardIfAny(m.styleKind, db));
        if (!g) continue;
        // The ground is given to each generator as the second profile, though the work elevations
        // are what compares the two.
        g->setProfile(ground);
        // PVIs and curves: their texts 12 drawing units above the point.
        g->setDimensionValue(12.0);
        if (m.type == Gen::kStationData) g->setStationDataName(L"Колодцы");
        if (m.type == Gen::kWorkElevation) {
            // Eleven sources of work points are switched off through pointers to their setters,
            // which share one signature. What stays on is the pair this row is described by, the
            // PVIs of both profiles.
            for (auto off :
                 {&Gen::setWorkPointStart, &Gen::setWorkPointEnd, &Gen::setWorkPointKilometre,
                  &Gen::setWorkPointStationMajor, &Gen::setWorkPointStationMinor,
                  &Gen::setWorkPointVGProfile1, &Gen::setWorkPointVGProfile2,
                  &Gen::setWorkPointStationData, &Gen::setWorkPointIntersect,
                  &Gen::setWorkPointExtremumProfile1, &Gen::setWorkPointExtremumProfile2})
                (g->*off)(false);
        }
    }
    const ZcDbObjectId designId = space.add(design, 256);
    // Takes the design back out of the count, and does so only if it was added, since a refused
    // object has nothing to take back.
    if (!designId.isNull()) --space.added;

    auto* view = new TqDbProfileView();
    view->setStyleId(TqPfStyleManager::styleStandardIfAny(TqPf::kStyleView, db));
    view->setAlignmentId(alignmentId);
    view->setStationElevation(0, 95, 400, 112);
    // Positive scales, which the view takes.
    static_cast<void>(view->setScale(1, 5, 1));
    view->setName(L"Окно профиля");
    const ZcDbObjectId viewId = space.add(view, 7);
    // The links below open these objects by id, so the three ids are checked together first.
    if (designId.isNull() || ground.isNull() || viewId.isNull()) {
        run.error = L"the drawing refused the profiles or the view";
        return -1;
    }
    {
        // The block closes the view before the profiles are opened. The profiles have to be in the
        // view first, because the next loop asks each for its override record for that view.
        ZcDbObjectPointer<TqDbProfileView> opened(viewId, ZcDb::kForWrite);
        opened->profileAppend(ground);
        opened->profileAppend(designId);
    }
    for (const ZcDbObjectId& id : {ground, designId}) {
        ZcDbObjectPointer<TqDbProfile> profile(id, ZcDb::kForWrite);
        if (TqRsProfileOverride* record = profile->override(viewId)) {
            // The style may differ in this view, but the label set is not overridden, so the
            // design is labelled by the set filled above.
            record->setOverrideStyle(true);
            record->setOverrideLabelSet(false);
        }
        if (id == designId) profile->setProfileOtherId(ground);
    }

    // Each generator's labels, counted as the profile draws them.
    ZcDbObjectPointer<TqDbProfile> profile(designId, ZcDb::kForRead);
    ZcDbObjectPointer<TqDbProfileView> shown(viewId, ZcDb::kForRead);
    if (profile.openStatus() != Zcad::eOk || shown.openStatus() != Zcad::eOk) return -1;
    // Opened after the last early return and closed after the loop, so the pair stays matched. A
    // return added in between would have to close it too.
    TqMtProfile::openAlignmentProfile(profile.object());
    run.report.push_back(dozuv::demoLine(L"  profile \"%ls\" against \"%ls\" in \"%ls\":",
                                         profile->name().GetString(), L"Земля",
                                         shown->name().GetString()));
    for (int i = 0; i < profile->labelSet().count(); ++i) {
        const Gen* g = profile->labelSet().at(i);
        run.report.push_back(
            dozuv::demoLine(L"    %ls: %d label(s) (%ls)", g->generatorName().GetString(),
                            labelsDemoCount(*g, profile.object(), shown.object()), made[i].what));
    }
    TqMtProfile::closeAlignmentProfile();
    // The layout record is left cleared.
    run.report.push_back(dozuv::demoLine(L"  drawing context after: %ls",
                                         Gen::layout_data.generator ? L"held" : L"cleared"));
    return space.added;
}
