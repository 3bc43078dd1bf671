// A design profile labelled in its profile view by the generators of its
// label set: PVIs, tangents' grades, crest and sag curves, vertical
// geometry points and work elevations against a ground profile, and its
// start and end.
#include <memory>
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
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using Gen = TqRsProfileGenerator;

// The field of a value of the kind and name, as label texts refer to it.
CString labelsDemoField(int kind, const wchar_t* name) {
    const std::unique_ptr<TqStValue> value(tqstDefaultValue(kind, name));
    return value ? value->formatString() : CString();
}

// A label style of a text at a location of the labelled feature, and a
// line from `lineFrom` to that location when it is not 0.
ZcDbObjectId addLabelsDemoStyle(ZcDbDatabase* db, const wchar_t* name, unsigned location,
                                const CString& contents, const wchar_t* colour,
                                unsigned lineFrom = 0, double angle = 0.0) {
    auto* style = new TqDbLabelStyle();
    style->setName(name);
    style->layout().useScale() = false;
    if (lineFrom) {
        auto* line = new TqRsLabelEntityLine(nullptr);
        line->setName(L"Выноска");
        line->startPointAnchorEntity() = CString(TqSt::kLabelAnchorObject);
        line->startPointAnchorPoint() = lineFrom;
        line->useEndPointAnchor() = true;
        line->endPointAnchorEntity() = CString(TqSt::kLabelAnchorObject);
        line->endPointAnchorPoint() = location;
        line->color() = tqedStringToColor(CString(L"8"));
        if (!style->layout().append(line)) delete line;
    }
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(L"Текст");
    text->contents() = contents;
    text->anchorEntity() = CString(TqSt::kLabelAnchorObject);
    text->anchorPoint() = location;
    text->height() = 2.5;
    text->angle() = angle;
    text->offsetY() = 0.75;
    text->attachment() =
        angle != 0.0 ? TqSt::kTextAttachmentMiddleLeft : TqSt::kTextAttachmentBottomCenter;
    text->color() = tqedStringToColor(CString(colour));
    if (!style->layout().append(text)) delete text;
    return dozuv::addProfileDemoObject(db, style);
}

struct LabelsDemoGenerator {
    Gen::GeneratorType type;
    const wchar_t* what;
};

// How many texts a generator draws of the profile in the view.
int labelsDemoCount(const Gen& generator, TqDbProfile* profile, TqDbProfileView* view) {
    TqGiWorldDraw recorder;
    generator.generateLabels(&recorder, profile, view);
    ZcDbVoidPtrArray drawn;
    recorder.entityArray(drawn);
    int texts = 0;
    for (void* p : drawn) {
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
    TqDbProfile* design = dozuv::newProfileDemoProfile();
    if (!design) {
        run.error = L"the design did not calculate";
        return -1;
    }
    const ZcDbObjectId alignmentId = dozuv::addProfileDemoAlignment(db);
    design->setAlignmentId(alignmentId);
    const ZcDbObjectId ground = dozuv::addProfileDemoGround(space);

    // The label set: each kind with a style of its own.
    const CString station = labelsDemoField(TqSt::kValueStation, L"Пикет точки перелома");
    const CString elevation = labelsDemoField(TqSt::kValueElevation, L"Отметка точки перелома");
    TqDbProfileLabelSet& labels = design->labelSet();
    labels.removeAll();
    struct Made {
        Gen::GeneratorType type;
        ZcDbObjectId style;
        const wchar_t* what;
    };
    const Made made[] = {
        {Gen::kPVI,
         addLabelsDemoStyle(db, L"Точка перелома", 11, L"ПК " + station + L"  H=" + elevation, L"7",
                            10),
         L"PVIs without curves (ends)"},
        {Gen::kTangent,
         addLabelsDemoStyle(db, L"Уклон", 31, labelsDemoField(TqSt::kValueGrade, L"Уклон"), L"3"),
         L"tangents' grades"},
        {Gen::kCurveCrest,
         addLabelsDemoStyle(db, L"Выпуклая", 45,
                            L"R=" + labelsDemoField(TqSt::kValueDistance, L"Радиус кривой"), L"5",
                            49),
         L"crest curves"},
        {Gen::kCurveSag,
         addLabelsDemoStyle(db, L"Вогнутая", 45,
                            L"R=" + labelsDemoField(TqSt::kValueDistance, L"Радиус кривой"), L"6",
                            49),
         L"sag curves"},
        {Gen::kWorkElevation,
         addLabelsDemoStyle(
             db, L"Рабочая отметка", 54,
             labelsDemoField(TqSt::kValueElevation, L"Разность отметок Этот - Другой"), L"30", 0,
             1.5707963267948966),
         L"work elevations at both profiles' PVIs"},
        {Gen::kStartEnd,
         addLabelsDemoStyle(db, L"Начало и конец", 20,
                            L"ПК " + labelsDemoField(TqSt::kValueStation, L"Значение пикета"), L"1",
                            0, 1.5707963267948966),
         L"start and end"},
    };
    for (const Made& m : made) {
        TqRsProfileGenerator* g = labels.append(m.type, m.style);
        if (!g) continue;
        g->setProfile(ground);
        // PVIs and curves: their texts 12 drawing units above the point.
        g->setDimensionValue(12.0);
        if (m.type == Gen::kWorkElevation) {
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
    if (!designId.isNull()) --space.added;

    auto* view = new TqDbProfileView();
    view->setStyleId(TqPfStyleManager::styleStandardIfAny(TqPf::kStyleView, db));
    view->setAlignmentId(alignmentId);
    view->setStationElevation(0, 95, 400, 112);
    view->setScale(1, 5, 1);
    view->setName(L"Окно профиля");
    const ZcDbObjectId viewId = space.add(view, 7);
    if (designId.isNull() || ground.isNull() || viewId.isNull()) {
        run.error = L"the drawing refused the profiles or the view";
        return -1;
    }
    {
        ZcDbObjectPointer<TqDbProfileView> opened(viewId, ZcDb::kForWrite);
        opened->profileAppend(ground);
        opened->profileAppend(designId);
    }
    for (const ZcDbObjectId& id : {ground, designId}) {
        ZcDbObjectPointer<TqDbProfile> profile(id, ZcDb::kForWrite);
        if (TqRsProfileOverride* record = profile->override(viewId)) {
            record->setOverrideStyle(true);
            record->setOverrideLabelSet(false);
        }
        if (id == designId) profile->setProfileOtherId(ground);
    }

    // Each generator's labels, counted as the profile draws them.
    ZcDbObjectPointer<TqDbProfile> profile(designId, ZcDb::kForRead);
    ZcDbObjectPointer<TqDbProfileView> shown(viewId, ZcDb::kForRead);
    if (profile.openStatus() != Zcad::eOk || shown.openStatus() != Zcad::eOk) return -1;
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
