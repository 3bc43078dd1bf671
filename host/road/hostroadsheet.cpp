// PROFILESHEET: the profile sheet of an alignment, a profile view with
// every profile of the alignment, the design labelled, and bands filled
// from the profiles and the plan, drawn into two pictures.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/demokit/dozuvdemoview.h"
#include "hostroadcommands.h"
#include "hostroaddrawing.h"
#include "hostroadprofiles.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqutilities/tqutcolors.h"
#include "testing/recordingworlddraw.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv::road {

namespace {

using DataStyle = TqDbProfileViewBandStyleProfile;

// Drawing units per metre of station and of elevation: the heights drawn
// ten times larger, as a road profile is.
constexpr double kStationScale = 1.0;
constexpr double kElevationScale = 10.0;
constexpr double kBandGap = 0.0;

int sheetFailed(DemoRun& run, const std::wstring& error) {
    run.error = error;
    return -1;
}

// The style of the kind with that name in the drawing's style tree; the
// null id when there is none.
ZcDbObjectId styleNamed(int kind, const wchar_t* name, ZcDbDatabase* db) {
    ZcDbObjectPointer<TqDbTreeNode> node(TqPfStyleManager::styleRoot(kind, db), ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    for (int i = 0; i < node->count(); ++i) {
        CString key;
        ZcDbObjectId id;
        if (node->at(i, key, id) && key.CompareNoCase(name) == 0) return id;
    }
    return ZcDbObjectId::kNull;
}

// A band style of the sheet, made once in the drawing's band styles: a
// profile-data band in its compact form showing one kind of value.
struct DataBand {
    const wchar_t* name;
    DataStyle::ProjectGraphicMode mode;
    double height;
    // Whose points the band writes at: the first profile's (the design's)
    // or, for the ground's elevations, the second's.
    bool atSecond = false;
};

constexpr DataBand kElevations{L"Лист: отметки", DataStyle::kProjectGraphicElevations, 16.0};
constexpr DataBand kGroundElevations{L"Лист: отметки земли", DataStyle::kProjectGraphicElevations,
                                     16.0, true};
constexpr DataBand kDepths{L"Лист: рабочие отметки", DataStyle::kProjectGraphicElevationDifferences,
                           16.0};
constexpr DataBand kDistances{L"Лист: расстояния", DataStyle::kProjectGraphicDistances, 8.0};
constexpr DataBand kStations{L"Лист: пикеты", DataStyle::kProjectGraphicStations, 8.0};

ZcDbObjectId dataBandStyle(const DataBand& band, ZcDbDatabase* db) {
    ZcDbObjectId id = styleNamed(TqPf::kStyleBandProfile, band.name, db);
    if (!id.isNull()) return id;
    id = TqPfStyleManager::createDefault(TqPf::kStyleBandProfile, band.name, db);
    ZcDbObjectPointer<DataStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    style->setUseProjectGraphic(true);
    style->setProjectGraphicMode(band.mode);
    style->setProjPointStationMinorStep(20.0);
    // The design's PVIs and curve ends, the stations and where the lines
    // cross; the ground's own sample points would crowd the band.
    style->setProjPointPVIProfile1(!band.atSecond);
    style->setProjPointVGProfile1(!band.atSecond);
    style->setProjPointPVIProfile2(band.atSecond);
    style->setProjPointVGProfile2(band.atSecond);
    style->setProjPointIntersect(!band.atSecond);
    style->setProjPointExtremumProfile1(false);
    style->setProjPointExtremumProfile2(false);
    style->setProjPointStationData(false);
    style->setHeight(band.height);
    style->setTitleTextHeight(2.5);
    style->setTitleTextContent(L"<[Описание полоски]>");
    return id;
}

TqRsProfileViewBand* newBand(TqRsProfileViewBand::BandType type, const ZcDbObjectId& style,
                             const wchar_t* description, const ZcDbObjectId& profile1,
                             const ZcDbObjectId& profile2) {
    auto* band = new TqRsProfileViewBand(type);
    band->setStyle(style);
    band->setGap(kBandGap);
    band->setDescription(description);
    if (!profile1.isNull()) band->setProfile1(profile1);
    if (!profile2.isNull()) band->setProfile2(profile2);
    return band;
}

// A view name the alignment does not use yet.
std::wstring viewName(TqDbAlignment& a) {
    const std::wstring base = L"Профиль " + std::wstring(a.name().GetString());
    std::wstring name = base;
    for (int n = 2; a.viewIsNameExist(name.c_str()); ++n)
        name = base + L" (" + std::to_wstring(n) + L")";
    return name;
}

}  // namespace

}  // namespace dozuv::road

using namespace dozuv::road;

DOZUV_DEMO_ENTRY(dozuvRoadProfileSheet) {
    ZcDbDatabase* db = run.db;
    const ZcDbObjectId alignmentId = findAlignment(db, run.args.at(0));
    if (alignmentId.isNull())
        return sheetFailed(run, L"no alignment named \"" + run.args.at(0) + L"\"");
    std::vector<ZcDbObjectId> designs, grounds;
    for (const ZcDbObjectId& id : profilesOf(db, alignmentId)) {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
        if (p.openStatus() == Zcad::eOk)
            (isGroundProfile(*p.object()) ? grounds : designs).push_back(id);
    }
    if (designs.empty() && grounds.empty())
        return sheetFailed(run,
                           L"\"" + run.args.at(0) +
                               L"\" has no profiles: make them with PROFILEPVI or GROUNDPROFILE");
    const ZcDbObjectId viewStyle = TqPfStyleManager::styleStandard(TqPf::kStyleView, db);
    if (viewStyle.isNull())
        return sheetFailed(run,
                           L"the drawing has no standard profile view style (it was made before "
                           L"the profiles module was loaded): make it with NEW after LOAD");
    const ZcDbObjectId design = designs.empty() ? ZcDbObjectId::kNull : designs.front();
    const ZcDbObjectId ground = grounds.empty() ? ZcDbObjectId::kNull : grounds.front();
    const ZcDbObjectId elevationStyle = dataBandStyle(kElevations, db);
    const ZcDbObjectId groundElevationStyle = dataBandStyle(kGroundElevations, db);
    const ZcDbObjectId depthStyle = dataBandStyle(kDepths, db);
    const ZcDbObjectId distanceStyle = dataBandStyle(kDistances, db);
    const ZcDbObjectId stationStyle = dataBandStyle(kStations, db);
    const ZcDbObjectId vgStyle = TqPfStyleManager::styleStandardIfAny(TqPf::kStyleBandVG, db);
    const ZcDbObjectId hgStyle = TqPfStyleManager::styleStandardIfAny(TqPf::kStyleBandHG, db);

    std::wstring name;
    {
        ZcDbObjectPointer<TqDbAlignment> a(alignmentId, ZcDb::kForRead);
        if (a.openStatus() != Zcad::eOk) return sheetFailed(run, L"the alignment did not open");
        name = viewName(*a.object());
    }
    auto* made = new TqDbProfileView();
    made->setStyleId(viewStyle);
    made->setAlignmentId(alignmentId);
    made->setPosition(ZcGePoint3d(run.numbers.at(0), run.numbers.at(1), 0.0));
    made->setScale(kStationScale, kElevationScale, 1.0);
    made->setName(name.c_str());
    const ZcDbObjectId viewId = addToModelSpace(db, made);
    if (viewId.isNull()) return sheetFailed(run, L"model space refused the profile view");
    std::vector<ZcDbObjectId> drawn = {viewId};
    {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
        if (view.openStatus() != Zcad::eOk) {
            eraseAll({viewId});
            return sheetFailed(run, L"the profile view did not open");
        }
        for (const auto* list : {&grounds, &designs})
            for (const ZcDbObjectId& id : *list) {
                view->profileAppend(id);
                drawn.push_back(id);
            }
        view->setStationDynamic(true);
        view->updateStationDynamic();
        // The heights of the profiles in whole metres, with room above for
        // the design's labels.
        double low = 1e300, high = -1e300;
        for (const auto* list : {&grounds, &designs})
            for (const ZcDbObjectId& id : *list) {
                ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
                if (p.openStatus() != Zcad::eOk || p->pviCount() < 2) continue;
                low = std::min(low, p->minElevation());
                high = std::max(high, p->maxElevation());
            }
        if (low <= high) {
            view->setElevationDynamic(false);
            view->setStationElevation(view->startStation(), std::floor(low) - 1.0,
                                      view->endStation(), std::ceil(high) + 3.0);
        } else {
            view->setElevationDynamic(true);
            view->updateElevationDynamic();
        }
        TqDbProfileViewBandSet* bands = view->bandSet();
        bands->bandBottomRemoveAll();
        bands->bandTopRemoveAll();
        using B = TqRsProfileViewBand;
        if (!design.isNull()) {
            bands->bandBottomAppend(newBand(B::kBandTypeProfile, elevationStyle,
                                            L"Отметки проектные", design, ZcDbObjectId::kNull));
        }
        if (!ground.isNull())
            bands->bandBottomAppend(newBand(B::kBandTypeProfile,
                                            design.isNull() ? elevationStyle : groundElevationStyle,
                                            L"Отметки земли", ground, design));
        if (!design.isNull() && !ground.isNull())
            bands->bandBottomAppend(
                newBand(B::kBandTypeProfile, depthStyle, L"Рабочие отметки", design, ground));
        if (!design.isNull() && !vgStyle.isNull())
            bands->bandBottomAppend(newBand(B::kBandTypeVerticalGeometry, vgStyle,
                                            L"Уклон, ‰ / длина, м", design, ZcDbObjectId::kNull));
        // Distances between the design's points only: the ground's samples
        // would cut them into slivers.
        bands->bandBottomAppend(newBand(B::kBandTypeProfile, distanceStyle, L"Расстояния, м",
                                        design.isNull() ? ground : design, ZcDbObjectId::kNull));
        bands->bandBottomAppend(newBand(B::kBandTypeProfile, stationStyle, L"Пикеты",
                                        design.isNull() ? ground : design, ZcDbObjectId::kNull));
        if (!hgStyle.isNull())
            bands->bandBottomAppend(newBand(B::kBandTypeHorizontalGeometry, hgStyle, L"План трассы",
                                            ZcDbObjectId::kNull, ZcDbObjectId::kNull));
    }
    // The sheet: the view with its bands and labels, and every profile in it.
    tqtesting::RecordingWorldDraw recorder;
    recorder.recordingContext().setDatabase(db);
    int texts = 0;
    for (const ZcDbObjectId& id : drawn) {
        ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForRead);
        if (e.openStatus() == Zcad::eOk) recorder.drawEntity(e.object());
    }
    texts = static_cast<int>(recorder.texts().size());
    if (!dozuv::demoAddPicture(run.pictures, recorder.primitives(), 2400, run.error)) {
        // A sheet without its pictures is not left half-made in the drawing.
        eraseAll({viewId});
        return -1;
    }
    {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
        run.report.push_back(
            L"Profile sheet \"" + name + L"\" at " + run.args.at(1) + L": stations " +
            fixed(view->startStation(), 3) + L" to " + fixed(view->endStation(), 3) +
            L", elevations " + fixed(view->startElevation(), 3) + L" to " +
            fixed(view->endElevation(), 3) + L", " + std::to_wstring(designs.size()) +
            L" design and " + std::to_wstring(grounds.size()) + L" ground profile(s), " +
            std::to_wstring(view->bandSet()->bandBottomCount()) + L" bands, " +
            std::to_wstring(texts) + L" texts");
    }
    return 1;
}
