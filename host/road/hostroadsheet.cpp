// PROFILESHEET: the profile sheet of an alignment, a profile view with
// every profile of the alignment, the design labelled, and bands filled
// from the profiles and the plan, drawn into two pictures; an alignment
// longer than a sheet gets views of equal stretches one below another, each
// drawn into two pictures of its own, numbered.
//
// How a sheet is laid out, in the order the command runs:
// - the sheet's styles (its bands', the plan band's, the view's) and its aid
//   profiles (hostroadsheetends.h, hostroadsheetpoints.h), each brought to
//   the form the sheet needs;
// - each sheet's view (sheetView), made in one opening: its stretch and
//   heights, its bands at their profiles (appendBands), the bands that write
//   its ends' values (sheetEndsApply); then what it draws is recorded once,
//   and from that recording its plan band's labels are kept inside it
//   (hostroadsheetplan.h), the lengths its distances band leaves out that
//   stand upright in their cells are written (hostroadsheetdistances.h) and
//   it is placed under the sheet before;
// - the design's labels in each view (labelSheet);
// - each sheet's pictures recorded once (sheetPictures), and the parts of
//   the elements its sides cut, which the view leaves out, added to model
//   space from them (hostroadsheetcuts.h) and drawn with them;
// - the pictures written, the helpers no sheet uses any more erased
//   (hostroadsheeterase.h), and the sheets listed.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "host/demokit/dozuvdemoview.h"
#include "hostroadcommands.h"
#include "hostroaddrawing.h"
#include "hostroadprofiles.h"
#include "hostroadsheetcuts.h"
#include "hostroadsheetdistances.h"
#include "hostroadsheetends.h"
#include "hostroadsheeterase.h"
#include "hostroadsheetpoints.h"
#include "hostroadsheetplan.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqprofileobjects/tqdbprofileviewbandstylehg.h"
#include "tqprofileobjects/tqdbprofileviewbandstylevg.h"
#include "tqprofileobjects/tqpfbandprofiletexts.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqrsstyleselector.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqutilities/tqutcolors.h"
#include "headless/recordingworlddraw.h"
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
// The longest stretch of the alignment one sheet shows (metres), and the
// gap between sheets one above another (drawing units).
constexpr double kSheetLength = 1000.0;
constexpr double kSheetGap = 40.0;
// How far above a PVI of the design without a curve the view reaches
// (metres of elevation): its flag hangs from the view's top, its texts in
// the top 9 units, over a leader from the PVI at least 3 m long.
constexpr double kFlagReach = 4.0;

int sheetFailed(DemoRun& run, const std::wstring& error) {
    run.error = error;
    return -1;
}

// The style of the kind with that name in the drawing's style tree; the
// null id when there is none.
ZcDbObjectId styleNamed(int kind, const wchar_t* name, ZcDbDatabase* db) {
    return profileStyleNamed(kind, name, db);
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
// How far a length keeps off its cell's lines, in its text's heights: as
// far as the ends' values keep off a band's border.
constexpr double kDistanceGap = 0.35;

// Every band of the sheet titles itself with its description in the same
// height, whatever its kind's own title.
constexpr double kBandTitleHeight = 2.5;
constexpr const wchar_t* kBandTitle = L"<[Описание полоски]>";

void titleByDescription(TqDbProfileViewBandStyle& style) {
    style.setTitleTextHeight(kBandTitleHeight);
    style.setTitleTextContent(kBandTitle);
}

// The style is the host's, made by the sheets: one filed by an earlier
// build (which wrote its values at other points, by other flags) is brought
// to the form the sheet needs each time, so that the sheets of a drawing
// saved before draw as a new drawing's do.
ZcDbObjectId dataBandStyle(const DataBand& band, ZcDbDatabase* db) {
    ZcDbObjectId id = styleNamed(TqPf::kStyleBandProfile, band.name, db);
    if (id.isNull()) id = newProfileStyle(TqPf::kStyleBandProfile, band.name, db);
    ZcDbObjectPointer<DataStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    style->setUseProjectGraphic(true);
    style->setProjectGraphicMode(band.mode);
    style->setProjPointStationMinorStep(20.0);
    // The design's PVIs and curve ends, the stations and where the lines
    // cross, each once, by the sheet's points profile; the ground's own
    // sample points would crowd the band.
    if (band.mode != DataStyle::kProjectGraphicDistances) {
        sheetEndsStyle(*style.object());
        sheetPointsStyle(*style.object(), band.atSecond);
    }
    if (band.mode == DataStyle::kProjectGraphicDistances) {
        // A length too wide for its cell, upright too, is left out rather
        // than shrunk below the height the sheet's other values read at: a
        // smaller text would set the picture's scale, and one sheet of a
        // road would come out larger than the others.
        style->setProjMinTextHeight(style->projDistanceTextHeight());
        // A length is written flat only where it stands clear of its cell's
        // lines by as much as a value keeps off a band's border: the band's
        // least gap, a tenth of its height, is less than a pixel of the
        // picture, and a length that close to a cell's line reads as written
        // across it.
        style->setProjMinTextDist(kDistanceGap * style->projDistanceTextHeight());
    }
    style->setHeight(band.height);
    titleByDescription(*style.object());
    return id;
}

// A value field of the kind and name in the format (the value's default
// format when none is given) and, for a number, in the output given.
CString valueField(int kind, const wchar_t* name, const wchar_t* format = nullptr,
                   int output = -1) {
    TqStValue* value = tqstDefaultValue(kind, name);
    if (!value) return CString();
    if (format) value->setFormatString(CString(format));
    if (auto* number = dynamic_cast<TqStValueDouble*>(value); number && output >= 0)
        number->setOutput(static_cast<TqSt::OutputType>(output));
    const CString field = value->formatString();
    delete value;
    return field;
}

// The stations band of the sheet: the full form of a profile-data band,
// whose label layouts are the sheet's own. Each hundred-metre mark writes
// the last digit of its station number, a kilometre its whole station (the
// compact form writes a kilometre as its bare number, "1" for 10+00),
// centred on the mark in the upper row; the view's start and end write
// their whole stations in the lower row, inside the band from its left and
// right edge, where a mark close to them cannot meet them. A narrow digit
// keeps a mark a metre off the sheet's end inside the band.
constexpr const wchar_t* kStationsBand = L"Лист: пикеты";
constexpr double kStationsHeight = 8.0;
constexpr double kStationsText = 2.0;
constexpr double kStationsRow = 1.5;     // each row's middle off the band's middle
constexpr double kStationsInset = 0.75;  // the ends' texts off the band's edges

void stationsText(TqRsLabelLayout& layout, const CString& station, TqSt::TextAttachmentType place,
                  double offsetX, double offsetY) {
    for (int i = 0; i < layout.count(); ++i)
        if (auto* text = dynamic_cast<TqRsLabelEntityText*>(layout.at(i))) {
            text->contents() = station;
            text->height() = kStationsText;
            text->attachment() = static_cast<unsigned>(place);
            text->offsetX() = offsetX;
            text->offsetY() = offsetY;
        }
}

ZcDbObjectId stationsBandStyle(ZcDbDatabase* db) {
    ZcDbObjectId id = styleNamed(TqPf::kStyleBandProfile, kStationsBand, db);
    if (!id.isNull()) return id;
    id = newProfileStyle(TqPf::kStyleBandProfile, kStationsBand, db);
    ZcDbObjectPointer<DataStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    style->setUseProjectGraphic(false);
    for (int i = 3; i < DataStyle::kComponentCount; ++i)
        if (TqRsDisplayStyle* component = style->displayStyle2dAt(i))
            component->setVisible(i == 3 || i == 4 || i == 5 || i == 9);
    const CString station = valueField(TqSt::kValueStation, L"Значение пикета");
    stationsText(style->layoutStartPoint(), station, TqSt::kTextAttachmentMiddleLeft,
                 kStationsInset, -kStationsRow);
    stationsText(style->layoutEndPoint(), station, TqSt::kTextAttachmentMiddleRight,
                 -kStationsInset, -kStationsRow);
    stationsText(style->layoutKilometre(), station, TqSt::kTextAttachmentMiddleCenter, 0.0,
                 kStationsRow);
    stationsText(style->layoutStation(),
                 valueField(TqSt::kValueStation, L"Значение пикета", nullptr,
                            TqSt::kOutputStationNumberLastDigit),
                 TqSt::kTextAttachmentMiddleCenter, 0.0, kStationsRow);
    style->setHeight(kStationsHeight);
    titleByDescription(*style.object());
    return id;
}

// The station axis over the sheet's grid. The view's own axis counts its
// ticks from the view's start, which on a sheet of a road is no round
// station (12+40.50, 13+40.50, ...); the sheet draws the axis' ticks and
// texts by a band on the view's top edge instead, which marks the
// alignment's own stations as the stations band under the view does: each
// hundred metres and kilometre a tick and its whole station over it
// ("13+00"), every 25 m a minor tick, in the sizes of the view's axis. The
// band has no border and no title, so that it reads as the axis.
constexpr const wchar_t* kAxisBand = L"Лист: ось пикетов";
constexpr double kAxisMinorStep = 25.0;
// Where the axis' texts stand off its line: half the tick and 1 more, as
// the view's axes write theirs.
constexpr double kAxisTextGap = 1.0;
// The band's own components (its border, title box and title), and those of
// the kilometres, the hundred-metre stations and the points between.
constexpr int kAxisKilometres = 4, kAxisStations = 5, kAxisPoints = 6;
// The bottom of a mark's box: where the band meets the view's top edge.
constexpr unsigned kAxisBottom = TqPf::kBandLocationFirst + 6;

void axisTick(TqRsLabelLayout& layout, const wchar_t* name, double size) {
    auto* line = new TqRsLabelEntityLine(nullptr);
    line->setName(name);
    line->startPointAnchorEntity() = CString(TqPf::kBandAnchorObject);
    line->startPointAnchorPoint() = kAxisBottom;
    line->useEndPointAnchor() = true;
    line->endPointAnchorEntity() = CString(TqPf::kBandAnchorObject);
    line->endPointAnchorPoint() = kAxisBottom;
    line->endPointYOffset() = size;
    line->color() = tqedStringToColor(L"7");
    if (!layout.append(line)) delete line;
}

void axisMark(TqRsLabelLayout& layout, const CString& station, double tick, double height) {
    layout.removeAll();
    axisTick(layout, L"Штрих", tick);
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(L"Значение пикета");
    text->contents() = station;
    text->anchorEntity() = CString(TqPf::kBandAnchorObject);
    text->anchorPoint() = kAxisBottom;
    text->height() = height;
    text->offsetY() = tick + kAxisTextGap;
    text->attachment() = static_cast<unsigned>(TqSt::kTextAttachmentBottomCenter);
    text->color() = tqedStringToColor(L"7");
    if (!layout.append(text)) delete text;
}

ZcDbObjectId axisBandStyle(ZcDbDatabase* db, const TqDbProfileViewStyle::Axe& axis) {
    ZcDbObjectId id = styleNamed(TqPf::kStyleBandProfile, kAxisBand, db);
    if (!id.isNull()) return id;
    id = newProfileStyle(TqPf::kStyleBandProfile, kAxisBand, db);
    ZcDbObjectPointer<DataStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    style->setUseProjectGraphic(false);
    for (int i = 0; i < DataStyle::kComponentCount; ++i)
        if (TqRsDisplayStyle* component = style->displayStyle2dAt(i))
            component->setVisible(i == kAxisKilometres || i == kAxisStations || i == kAxisPoints);
    // A whole station: the marks fall on round ones.
    CString station;
    if (TqStValue* value = tqstDefaultValue(TqSt::kValueStation, L"Значение пикета")) {
        if (auto* number = dynamic_cast<TqStValueDouble*>(value))
            number->setPrecision(TqSt::kPrecision0);
        station = value->formatString();
        delete value;
    }
    const double tick = axis.majorTickSize / 2.0;
    axisMark(style->layoutKilometre(), station, tick, axis.majorTextHeight);
    axisMark(style->layoutStation(), station, tick, axis.majorTextHeight);
    style->layoutPoint().removeAll();
    axisTick(style->layoutPoint(), L"Штрих", axis.minorTickSize / 2.0);
    style->setPointInterval(kAxisMinorStep);
    style->setHeight(tick + kAxisTextGap + axis.majorTextHeight + kAxisTextGap);
    return id;
}

// The plan band of the sheet: the module's factory plan band, made once in
// the drawing, its curves written in the letters of the rest of the sheet
// (Cyrillic У, Р, К, Т: turn, radius, length, tangent) and with the radius
// and the tangent as lengths. The factory band writes them signed after its
// dash, a left-hand curve as "P--160", its tangent the arc's own and its
// length the arc's; a corner is staked out from its PI by the tangents of
// the whole corner, clothoids included, and its length beside them is the
// whole corner's. A curve's label gives the tangent to where the corner
// starts (Т).
constexpr const wchar_t* kPlanBand = L"Лист: план";
constexpr double kPlanText = 2.0;

CString planLength(const wchar_t* name) {
    return valueField(TqSt::kValueDistance, name,
                      (L"<[" + std::wstring(name) + L"(Uds_m|P2|Rn|Sd|Ap|Ey|Of)]>").c_str());
}

CString planCurveText() {
    return L"У-" +
           valueField(TqSt::kValueAngle, L"Угол кривой",
                      L"<[ВУ - Угол поворота(Uan_deg|Fan_dms_s|P4|Rn|Sd|Ap|Ey|Of)]>") +
           L" Р-" + planLength(L"Радиус") + L"\nК-" + planLength(L"ВУ - Длина") + L" Т-" +
           planLength(L"ВУ - Тангенс");
}

ZcDbObjectId planBandStyle(ZcDbDatabase* db) {
    ZcDbObjectId id = styleNamed(TqPf::kStyleBandHG, kPlanBand, db);
    if (!id.isNull()) return id;
    id = newProfileStyle(TqPf::kStyleBandHG, kPlanBand, db);
    ZcDbObjectPointer<TqDbProfileViewBandStyleHG> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    const CString curve = planCurveText();
    for (TqRsLabelLayout* layout : {&style->layoutCurvePlus(), &style->layoutCurveMinus()})
        for (int i = 0; i < layout->count(); ++i)
            if (auto* text = dynamic_cast<TqRsLabelEntityText*>(layout->at(i)))
                text->contents() = curve;
    titleByDescription(*style.object());
    return id;
}

// The tangent from a corner's PI to where it ends (Т2), written where it
// differs from Т, the one to where it starts: where the corner's clothoids
// differ. The plan band labels every PI by one layout, the same for every
// corner, and a label has no condition: a PI whose corner has equal
// tangents would repeat Т, and an angle point without a curve would give
// its legs' lengths. So the sheet gives each corner whose tangents differ
// a band of its own over the plan band, of the plan band's height and
// place, its station range that corner's PI alone, which writes nothing
// but the PI's Т2, beside the curve's texts on the side away from the
// curve's line: under them where the curve turns right (its line drawn over
// the band's middle, its texts hanging under it), over them where it turns
// left.
constexpr const wchar_t* kSecondTangentBand = L"Лист: план, второй тангенс";
// The components of a horizontal-geometry band style that label PIs
// turning left and right.
constexpr int kPlanPILeft = 25, kPlanPIRight = 26;
// The band's middle line at the PI, and how far off it the second tangent
// stands: past the curve's line (a fifth of the band's height off the
// middle) and its two lines of texts.
constexpr unsigned kPlanMiddle = TqPf::kBandLocationFirst + 4;
constexpr double kSecondTangentOffset = 3.5;
// How far the band's stretch reaches either side of the PI (metres).
constexpr double kSecondTangentReach = 0.5;

void planSecondTangent(TqRsLabelLayout& layout, bool left, const ZcCmColor& colour) {
    layout.removeAll();
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(L"Второй тангенс (Текст)");
    text->contents() = L"Т2-" + planLength(L"ВУ - Выходной тангенс");
    text->anchorEntity() = CString(TqPf::kBandAnchorObject);
    text->anchorPoint() = kPlanMiddle;
    text->height() = kPlanText;
    text->offsetY() = left ? kSecondTangentOffset : -kSecondTangentOffset;
    text->attachment() = static_cast<unsigned>(left ? TqSt::kTextAttachmentBottomCenter
                                                    : TqSt::kTextAttachmentTopCenter);
    text->color() = colour;
    if (!layout.append(text)) delete text;
}

ZcDbObjectId secondTangentBandStyle(ZcDbDatabase* db, const ZcDbObjectId& plan) {
    ZcDbObjectId id = styleNamed(TqPf::kStyleBandHG, kSecondTangentBand, db);
    if (!id.isNull()) return id;
    double height = 0.0;
    ZcCmColor colour;
    {
        ZcDbObjectPointer<TqDbProfileViewBandStyleHG> style(plan, ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
        height = style->height();
        const TqRsLabelLayout& curve = style->layoutCurvePlus();
        for (int i = 0; i < curve.count(); ++i)
            if (auto* text = dynamic_cast<TqRsLabelEntityText*>(curve.at(i)))
                colour = text->color().value();
    }
    id = newProfileStyle(TqPf::kStyleBandHG, kSecondTangentBand, db);
    ZcDbObjectPointer<TqDbProfileViewBandStyleHG> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    // No border, title or diagram: the plan band under it draws those.
    for (int i = 0; i < TqDbProfileViewBandStyleHG::kComponentCount; ++i)
        if (TqRsDisplayStyle* component = style->displayStyle2dAt(i))
            component->setVisible(i == kPlanPILeft || i == kPlanPIRight);
    planSecondTangent(style->layoutPI_Left(), true, colour);
    planSecondTangent(style->layoutPI_Right(), false, colour);
    style->setHeight(height);
    return id;
}

// The stations (plan lengths) of the PIs whose corners' tangents differ as
// the plan band writes them, to the centimetre.
std::vector<double> secondTangentStations(const TqRsAlignmentPlan& plan) {
    ZcArray<TqRsAlignmentPlan::PIInfo> pis;
    plan.getTangentIntersectionPoints(pis, 1, 0, 0);
    std::vector<double> stations;
    const auto cm = [](double length) { return std::llround(length * 100.0); };
    for (int i = 0; i < pis.length(); ++i) {
        const TqRsAlignmentPlan::PIInfo& pi = pis[i];
        // A corner rounded by curves or clothoids; a bare angle has none.
        if (pi.type < TqSt::kPICurve || pi.type > TqSt::kPICompound) continue;
        if (cm(pi.piPoint.distanceTo(pi.startPoint)) != cm(pi.piPoint.distanceTo(pi.endPoint)))
            stations.push_back(pi.piStation);
    }
    return stations;
}

// The grades band of the sheet: the module's factory vertical-geometry
// band, titled as the sheet's other bands, each cell written with its grade
// (per mille) over its line and its length under it, each curve with its
// radius and length, in the height of the sheet's other values. The
// factory band also writes each cell's end station and each curve's grades
// and extreme point, small and upright across its lines and borders: the
// stations band and the cells beside a curve give them.
constexpr const wchar_t* kGradesBand = L"Лист: уклоны";
constexpr double kGradesText = 2.0;
constexpr const wchar_t* kGradesDropped[] = {L"Пикет конца (Текст)", L"Входной уклон (Текст)",
                                             L"Выходной уклон (Текст)",
                                             L"Пикет экстремума (Текст)"};

// The uphill and downhill tangents' layouts, and the places of the
// factory band (the middle of a cell's top and bottom line) where the sheet
// writes their texts.
constexpr int kGradesUphill = 0, kGradesDownhill = 1;
constexpr unsigned kGradesTopMiddle = TqPf::kBandLocationFirst + 1,
                   kGradesBottomMiddle = TqPf::kBandLocationFirst + 7;
constexpr double kGradesInset = 0.5;

// An uphill line runs from the cell's lower left to its upper right: its
// grade stands over it left of the middle, its length under it right of
// the middle; a downhill one the other way round.
void gradesAtMiddle(TqRsLabelLayout& layout, bool uphill) {
    using A = TqSt::TextAttachmentType;
    const auto place = [&](const wchar_t* name, unsigned anchor, A attachment, double offsetX) {
        if (auto* text = dynamic_cast<TqRsLabelEntityText*>(layout.at(CString(name)))) {
            text->anchorPoint() = anchor;
            text->attachment() = static_cast<unsigned>(attachment);
            text->offsetX() = offsetX;
        }
    };
    place(L"Уклон (Текст)", kGradesTopMiddle,
          uphill ? TqSt::kTextAttachmentTopRight : TqSt::kTextAttachmentTopLeft,
          uphill ? -kGradesInset : kGradesInset);
    place(L"Расстояние (Текст)", kGradesBottomMiddle,
          uphill ? TqSt::kTextAttachmentBottomLeft : TqSt::kTextAttachmentBottomRight,
          uphill ? kGradesInset : -kGradesInset);
}

ZcDbObjectId gradesBandStyle(ZcDbDatabase* db) {
    ZcDbObjectId id = styleNamed(TqPf::kStyleBandVG, kGradesBand, db);
    if (!id.isNull()) return id;
    id = newProfileStyle(TqPf::kStyleBandVG, kGradesBand, db);
    ZcDbObjectPointer<TqDbProfileViewBandStyleVG> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    for (int i = 0; i < TqDbProfileViewBandStyleVG::kLayoutCount; ++i) {
        TqRsLabelLayout* layout = style->layoutAt(i);
        if (!layout) continue;
        for (const wchar_t* dropped : kGradesDropped) layout->removeAt(CString(dropped));
        for (int k = 0; k < layout->count(); ++k)
            if (auto* text = dynamic_cast<TqRsLabelEntityText*>(layout->at(k)))
                text->height() = kGradesText;
        // A tangent's grade and length beside its cell's middle, on the two
        // sides its line leaves free, rather than at its ends: there two
        // cells meeting at a PVI without a curve (a crest, a sag) wrote
        // their lengths or grades side by side ("100.00 100.00").
        if (i == kGradesUphill || i == kGradesDownhill) gradesAtMiddle(*layout, i == kGradesUphill);
        // A curve's radius and length over a crest's symbol and under a
        // sag's, where nothing else is drawn, rather than between its legs.
        if (auto* curve = dynamic_cast<TqRsLabelEntityText*>(
                layout->at(CString(L"Радиус и длина (Текст)")))) {
            const bool crest = curve->attachment() == TqSt::kTextAttachmentTopCenter;
            curve->attachment() = static_cast<unsigned>(crest ? TqSt::kTextAttachmentBottomCenter
                                                              : TqSt::kTextAttachmentTopCenter);
            curve->offsetY() = crest ? 0.5 : -0.5;
        }
    }
    titleByDescription(*style.object());
    return id;
}

// A grades band style without texts, made once: the band draws the
// elements narrower than their texts (a piece a sheet's end cuts off) by it,
// through its style selector, so that no text runs over the element's lines
// and its neighbours'.
ZcDbObjectId quietGradesStyle(ZcDbDatabase* db) {
    constexpr const wchar_t* kName = L"Лист: уклоны без подписей";
    ZcDbObjectId id = styleNamed(TqPf::kStyleBandVG, kName, db);
    if (!id.isNull()) return id;
    id = newProfileStyle(TqPf::kStyleBandVG, kName, db);
    ZcDbObjectPointer<TqDbProfileViewBandStyleVG> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    for (int i = 0; i < TqDbProfileViewBandStyleVG::kLayoutCount; ++i)
        if (TqRsLabelLayout* layout = style->layoutAt(i)) layout->removeAll();
    return id;
}

// The width (drawing units) under which the grades' elements are too
// narrow for their texts: "-29.44" over "360.00" in a cell whose line
// crosses them below 10, and a curve's "R-10324 K-180", 16 wide.
constexpr double kGradesNarrow = 20.0;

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

// The view style of the sheets: the drawing's standard one as the module
// makes it, made once, titled with the view's name (the road and the
// sheet's number) rather than the style's fixed "Окно профиля".
constexpr const wchar_t* kSheetViewStyle = L"Лист: профиль";
ZcDbObjectId sheetViewStyle(ZcDbDatabase* db) {
    ZcDbObjectId id = styleNamed(TqPf::kStyleView, kSheetViewStyle, db);
    if (!id.isNull()) return id;
    id = newProfileStyle(TqPf::kStyleView, kSheetViewStyle, db);
    ZcDbObjectPointer<TqDbProfileViewStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    style->setTitleContent(L"<[Название окна профиля]>");
    // The station axis' ticks and texts are the axis band's (above).
    for (TqRsDisplayStyle* component :
         {style->displayTopAxeMajorText(), style->displayTopAxeMinorText(),
          style->displayTopAxeMajorTick(), style->displayTopAxeMinorTick(),
          style->displayTopAxeMajorGrid(), style->displayTopAxeMinorGrid()})
        if (component) component->setVisible(false);
    return id;
}

// A view name the alignment does not use yet.
std::wstring viewName(TqDbAlignment& a) {
    const std::wstring base = L"Профиль " + std::wstring(a.name().GetString());
    std::wstring name = base;
    for (int n = 2; a.viewIsNameExist(name.c_str()); ++n)
        name = base + L" (" + std::to_wstring(n) + L")";
    return name;
}

// The profiles and band styles of a sheet.
struct SheetBands {
    ZcDbObjectId design, ground;
    ZcDbObjectId elevations, groundElevations, depths, grades, distances, stations, plan, axis;
    ZcDbObjectId quietGrades;
    // The profiles through the design's points the elevation bands write at
    // (the design's own where there are none): with the crossings of the
    // ground for the working elevations.
    ZcDbObjectId points, pointsWithCrossings;
    // The style of the second tangents' bands over the plan band, and the
    // PIs (plan lengths) that get one.
    ZcDbObjectId secondTangent;
    std::vector<double> secondTangents;
};

// The band draws its elements narrower than `narrow` by the quiet style.
void quietNarrow(TqRsProfileViewBand& band, const ZcDbObjectId& quiet, double narrow) {
    if (quiet.isNull()) return;
    TqRsStyleSelector& selector = band.styleSelector();
    if (selector.append(0.0, narrow, quiet)) selector.setUseSelector(true);
}

// The bands under a sheet's view between the plan lengths, from the design
// and the ground (either may be missing) and the plan.
void appendBands(TqDbProfileViewBandSet& set, const SheetBands& b, double from, double to) {
    set.bandBottomRemoveAll();
    set.bandTopRemoveAll();
    using B = TqRsProfileViewBand;
    const ZcDbObjectId none = ZcDbObjectId::kNull;
    // Each elevation band writes at the PVIs of the sheet's points profile.
    const ZcDbObjectId points = b.points.isNull() ? b.design : b.points;
    const ZcDbObjectId crossings =
        b.pointsWithCrossings.isNull() ? b.design : b.pointsWithCrossings;
    if (!b.design.isNull())
        set.bandBottomAppend(
            newBand(B::kBandTypeProfile, b.elevations, L"Отметки проектные", points, none));
    // The ground's elevations at the design's points, or at the stations
    // alone: the ground's own samples (every 2 m along curves) would crowd
    // the band.
    if (!b.ground.isNull())
        set.bandBottomAppend(
            newBand(B::kBandTypeProfile, b.groundElevations, L"Отметки земли", b.ground, points));
    if (!b.design.isNull() && !b.ground.isNull())
        set.bandBottomAppend(
            newBand(B::kBandTypeProfile, b.depths, L"Рабочие отметки", crossings, b.ground));
    if (!b.design.isNull() && !b.grades.isNull()) {
        TqRsProfileViewBand* grades =
            newBand(B::kBandTypeVerticalGeometry, b.grades, L"Уклон, ‰ / длина, м", b.design, none);
        quietNarrow(*grades, b.quietGrades, kGradesNarrow);
        set.bandBottomAppend(grades);
    }
    // Distances between the design's points only: the ground's samples
    // would cut them into slivers, and without a design there are none to
    // measure between.
    if (!b.design.isNull())
        set.bandBottomAppend(
            newBand(B::kBandTypeProfile, b.distances, L"Расстояния, м", b.design, none));
    const ZcDbObjectId first = b.design.isNull() ? b.ground : b.design;
    set.bandBottomAppend(newBand(B::kBandTypeProfile, b.stations, L"Пикеты", first, none));
    if (!b.axis.isNull())
        set.bandTopAppend(newBand(B::kBandTypeProfile, b.axis, L"Ось пикетов", first, none));
    if (b.plan.isNull()) return;
    set.bandBottomAppend(
        newBand(B::kBandTypeHorizontalGeometry, b.plan, L"План трассы", none, none));
    if (b.secondTangent.isNull()) return;
    double height = 0.0;
    {
        ZcDbObjectPointer<TqDbProfileViewBandStyle> style(b.secondTangent, ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk) return;
        height = style->height();
    }
    for (double s : b.secondTangents) {
        if (s < from || s > to) continue;
        // Over the plan band: as high as it, and that much back up.
        TqRsProfileViewBand* band = newBand(B::kBandTypeHorizontalGeometry, b.secondTangent,
                                            L"План трассы: Т2", none, none);
        band->setGap(-height);
        band->setUseStartStation(true);
        band->setStartStation(std::max(from, s - kSecondTangentReach));
        band->setUseEndStation(true);
        band->setEndStation(std::min(to, s + kSecondTangentReach));
        set.bandBottomAppend(band);
    }
}

// The bands a sheet's view shows one under another: those drawn over the
// band before them (the plan band's second tangents and labels at the
// sheet's sides) are not counted.
int sheetBandCount(TqDbProfileViewBandSet& set) {
    int count = 0;
    for (int i = 0; i < set.bandBottomCount(); ++i)
        if (const TqRsProfileViewBand* band = set.bandBottomAt(i)) count += band->gap() >= 0.0;
    return count;
}

// The lowest and highest elevations of the profiles between the plan
// lengths; false when they have none there.
bool elevationsBetween(const std::vector<ZcDbObjectId>& profiles, double from, double to,
                       double& low, double& high) {
    low = 1e300, high = -1e300;
    const auto take = [&](double e) {
        if (e == -1e20 || !std::isfinite(e)) return;
        low = std::min(low, e), high = std::max(high, e);
    };
    for (const ZcDbObjectId& id : profiles) {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
        if (p.openStatus() != Zcad::eOk || p->pviCount() < 2) continue;
        // A curve lies between its tangents: its PVI bounds it.
        for (int i = 0; i < p->pviCount(); ++i) {
            const TqRsProfilePVI* pvi = p->pviAt(i);
            if (pvi->station() >= from && pvi->station() <= to) take(pvi->elevation());
        }
        for (double s : {from, to})
            if (s >= p->startStation() && s <= p->endStation()) take(p->elevationAt(s));
    }
    return low <= high;
}

// A view of the alignment between the plan lengths at the place, heights
// drawn ten times larger, showing the profiles, with the sheet's bands
// below and their values at its ends; its stations follow the alignment's
// when it is the only sheet. Made and laid out in one opening: what it
// draws is recorded once, and from that its plan band's labels are kept
// inside it, the lengths its distances band left out that stand upright are
// written, and, for a sheet under another (`below`, the bottom of the
// sheet above it, is given), it is moved under that one, its title clear
// of that one's bands; `below` is then its own bottom. The bands laid over
// the plan band and the distances band move or add texts inside them, not
// up or down: the sheet's height is the view's as recorded.
// Null when model space refuses it.
ZcDbObjectId sheetView(ZcDbDatabase* db, const ZcDbObjectId& alignmentId, const ZcDbObjectId& style,
                       const ZcGePoint3d& at, double from, double to, bool cut,
                       const std::vector<ZcDbObjectId>& profiles, const SheetBands& bands,
                       const SheetEnds& ends, const std::wstring& name, bool under, double& below) {
    auto* made = new TqDbProfileView();
    made->setStyleId(style);
    made->setAlignmentId(alignmentId);
    made->setPosition(at);
    // Positive scales, which the view takes.
    static_cast<void>(made->setScale(kStationScale, kElevationScale, 1.0));
    made->setName(name.c_str());
    const ZcDbObjectId viewId = addToModelSpace(db, made);
    if (viewId.isNull()) return viewId;
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
    if (view.openStatus() != Zcad::eOk) return viewId;
    for (const ZcDbObjectId& id : profiles) view->profileAppend(id);
    view->setStationDynamic(!cut);
    if (!cut) {
        view->updateStationDynamic();
        from = view->startStation(), to = view->endStation();
    }
    // The heights of the profiles in whole metres, with room above for the
    // design's labels: the flags of its PVIs without a curve (the station
    // and the elevation) hang from the view's top, kFlagReach at least
    // above them, in the 3 m the view keeps above its profiles.
    double low = 0.0, high = 0.0;
    if (elevationsBetween(profiles, from, to, low, high)) {
        double top = std::ceil(high) + 3.0;
        for (const ZcDbObjectId& id : profiles) {
            ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
            if (p.openStatus() != Zcad::eOk || isGroundProfile(*p.object())) continue;
            for (int i = 0; i < p->pviCount(); ++i) {
                const TqRsProfilePVI* pvi = p->pviAt(i);
                // A PVI with a curve is labelled by the curve, below it.
                if (pvi->curveType() == TqRsProfilePVI::kCurveNone && pvi->station() >= from &&
                    pvi->station() <= to && std::isfinite(pvi->elevation()) &&
                    std::abs(pvi->elevation()) < 1e19)
                    top = std::max(top, std::ceil(pvi->elevation() + kFlagReach));
            }
        }
        view->setElevationDynamic(false);
        view->setStationElevation(from, std::floor(low) - 1.0, to, top);
    } else {
        view->setElevationDynamic(true);
        view->updateElevationDynamic();
    }
    appendBands(*view->bandSet(), bands, from, to);
    sheetEndsApply(db, *view.object(), ends);
    tqheadless::RecordingWorldDraw draw;
    draw.recordingContext().setDatabase(db);
    draw.drawEntity(view.object());
    const std::vector<tqheadless::RecordedPrimitive> drawn = draw.takePrimitives();
    SheetPlanLabels plan = sheetPlanLabelsInside(db, *view.object(), drawn, bands.plan);
    sheetPlanLabelsApply(*view.object(), plan);
    sheetDistancesUpright(db, *view.object(), bands.distances);
    ZcGePoint2d bottom, top;
    if (!dozuv::demoDrawnBox(drawn, bottom, top)) return viewId;
    const double shift = under ? below - kSheetGap - top.y : 0.0;
    view->setPosition(view->position() + ZcGeVector3d(0.0, shift, 0.0));
    below = bottom.y + shift;
    return viewId;
}

// What each sheet draws: its view with its bands and labels, and the
// profiles where they draw in it. A profile draws itself in every view of
// it, those of other sheets too; the sheets lie one below another, apart,
// so that each of its pieces belongs to the sheet whose box it lies in.
std::vector<std::vector<tqheadless::RecordedPrimitive>> sheetPictures(
    ZcDbDatabase* db, const std::vector<ZcDbObjectId>& views,
    const std::vector<ZcDbObjectId>& profiles) {
    std::vector<std::vector<tqheadless::RecordedPrimitive>> sheets;
    std::vector<std::pair<ZcGePoint2d, ZcGePoint2d>> boxes;  // each sheet's corners
    for (const ZcDbObjectId& id : views) {
        const std::vector<ZcDbObjectId> one{id};
        sheets.push_back(dozuv::demoRecordEntities(db, &one));
        ZcGePoint2d low, high;
        if (!dozuv::demoDrawnBox(sheets.back(), low, high)) low = high = ZcGePoint2d(0.0, 0.0);
        boxes.emplace_back(low, high);
    }
    for (tqheadless::RecordedPrimitive& p : dozuv::demoRecordEntities(db, &profiles)) {
        ZcGePoint2d low, high;
        if (!dozuv::demoDrawnBox({p}, low, high)) continue;
        const ZcGePoint2d middle((low.x + high.x) / 2.0, (low.y + high.y) / 2.0);
        for (std::size_t k = 0; k < boxes.size(); ++k)
            if (middle.x >= boxes[k].first.x && middle.x <= boxes[k].second.x &&
                middle.y >= boxes[k].first.y && middle.y <= boxes[k].second.y) {
                sheets[k].push_back(std::move(p));
                break;
            }
    }
    return sheets;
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
    if (TqPfStyleManager::styleStandard(TqPf::kStyleView, db).isNull())
        return sheetFailed(run,
                           L"the drawing has no standard profile view style (it was made before "
                           L"the profiles module was loaded): make it with NEW after LOAD");
    // What the command makes from here on is erased again if it fails.
    const ZcDbHandle seed = db->handseed();
    const ZcDbObjectId viewStyle = sheetViewStyle(db);
    if (viewStyle.isNull()) {
        sheetEraseMadeSince(db, seed);
        return sheetFailed(run, L"the sheets' profile view style was not made");
    }
    const ZcDbObjectId design = designs.empty() ? ZcDbObjectId::kNull : designs.front();
    const ZcDbObjectId ground = grounds.empty() ? ZcDbObjectId::kNull : grounds.front();

    std::wstring alignmentName;
    double length = 0.0;
    std::vector<double> secondTangents;
    {
        ZcDbObjectPointer<TqDbAlignment> a(alignmentId, ZcDb::kForRead);
        if (a.openStatus() != Zcad::eOk) {
            sheetEraseMadeSince(db, seed);
            return sheetFailed(run, L"the alignment did not open");
        }
        alignmentName = a->name().GetString();
        length = a->plan().length();
        secondTangents = secondTangentStations(a->plan());
    }
    // Sheets of equal length, none longer than kSheetLength: a longer one
    // would not read in a picture of the largest size.
    const int sheets = std::max(1, static_cast<int>(std::ceil(length / kSheetLength - 1e-9)));
    std::vector<ZcDbObjectId> profiles = grounds;
    profiles.insert(profiles.end(), designs.begin(), designs.end());
    // The designs' flags near a sheet's right side stand left of their
    // leaders, inside the sheet: in the sheets' views only.
    std::vector<std::pair<double, double>> stretches;
    for (int k = 0; k < sheets; ++k)
        stretches.emplace_back(length * k / sheets, length * (k + 1) / sheets);
    SheetBands bands;
    bands.design = design;
    bands.ground = ground;
    bands.elevations = dataBandStyle(kElevations, db);
    bands.groundElevations = dataBandStyle(kGroundElevations, db);
    bands.depths = dataBandStyle(kDepths, db);
    bands.grades = gradesBandStyle(db);
    bands.distances = dataBandStyle(kDistances, db);
    bands.stations = stationsBandStyle(db);
    bands.plan = planBandStyle(db);
    bands.secondTangents = secondTangents;
    if (!bands.secondTangents.empty()) bands.secondTangent = secondTangentBandStyle(db, bands.plan);
    bands.quietGrades = quietGradesStyle(db);
    {
        ZcDbObjectPointer<TqDbProfileViewStyle> style(viewStyle, ZcDb::kForRead);
        if (style.openStatus() == Zcad::eOk) bands.axis = axisBandStyle(db, style->axeTop());
    }

    std::wstring name;
    {
        ZcDbObjectPointer<TqDbAlignment> a(alignmentId, ZcDb::kForRead);
        if (a.openStatus() != Zcad::eOk) {
            sheetEraseMadeSince(db, seed);
            return sheetFailed(run, L"the alignment did not open");
        }
        name = viewName(*a.object());
    }
    SheetEnds ends;
    ends.elevations = {bands.elevations, bands.groundElevations, bands.depths};
    ends.distances = bands.distances;
    {
        std::vector<double> edges;
        for (int k = 0; k <= sheets; ++k) edges.push_back(length * k / sheets);
        ends.breaks = sheetBreaksProfile(db, edges);
    }
    bands.points = sheetPointsProfile(db, alignmentId, bands.elevations, design, ground, false);
    if (!ground.isNull())
        bands.pointsWithCrossings =
            sheetPointsProfile(db, alignmentId, bands.depths, design, ground, true);
    ends.values = {{design, ZcDbObjectId::kNull}, {ground, design}, {design, ground}};
    ends.points = {{bands.points, false}, {bands.points, true}, {bands.pointsWithCrossings, false}};
    std::vector<ZcDbObjectId> views;
    double below = 0.0;  // the bottom of the sheet above the next
    for (int k = 0; k < sheets; ++k) {
        const double from = length * k / sheets, to = length * (k + 1) / sheets;
        const std::wstring sheetName = sheets == 1 ? name
                                                   : name + L", лист " + std::to_wstring(k + 1) +
                                                         L" из " + std::to_wstring(sheets);
        const ZcDbObjectId viewId = sheetView(
            db, alignmentId, viewStyle, ZcGePoint3d(run.numbers.at(0), run.numbers.at(1), 0.0),
            from, to, sheets > 1, profiles, bands, ends, sheetName, k > 0, below);
        if (viewId.isNull()) {
            sheetEraseMadeSince(db, seed);
            return sheetFailed(run, L"model space refused the profile view");
        }
        views.push_back(viewId);
        for (const ZcDbObjectId& id : designs) {
            ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
            if (p.openStatus() == Zcad::eOk) labelSheet(*p.object(), viewId, stretches, db);
        }
    }
    // The sheets: the views with their bands and labels, and every profile
    // where it draws in them; then the parts of the elements the sheets'
    // sides cut, which the views leave out, added to the drawing, so that
    // what the pictures show the drawing holds.
    std::vector<std::vector<tqheadless::RecordedPrimitive>> pictures =
        sheetPictures(db, views, profiles);
    for (std::size_t k = 0; k < views.size() && k < pictures.size(); ++k) {
        const std::vector<ZcDbObjectId> cut = sheetCutEntities(db, views[k], pictures[k]);
        std::vector<tqheadless::RecordedPrimitive> drawn = dozuv::demoRecordEntities(db, &cut);
        pictures[k].insert(pictures[k].end(), std::make_move_iterator(drawn.begin()),
                           std::make_move_iterator(drawn.end()));
    }
    std::vector<tqheadless::RecordedPrimitive> seen;
    for (const std::vector<tqheadless::RecordedPrimitive>& sheet : pictures)
        seen.insert(seen.end(), sheet.begin(), sheet.end());
    const int texts = static_cast<int>(
        std::count_if(seen.begin(), seen.end(), [](const tqheadless::RecordedPrimitive& p) {
            return p.kind == tqheadless::RecordedPrimitive::Kind::kText;
        }));
    // Each sheet its own pair of pictures, numbered, as sheets are printed
    // and read one by one: one picture of them all would be too large to
    // read at any size.
    for (const std::vector<tqheadless::RecordedPrimitive>& sheet : pictures)
        if (!dozuv::demoAddPicture(run.pictures, sheet, dozuv::demoReadableWidth(sheet, 2400),
                                   run.error)) {
            // A sheet without its pictures is not left half-made in the drawing.
            sheetEraseMadeSince(db, seed);
            return -1;
        }
    if (pictures.size() > 1)
        for (std::size_t k = 0; k < pictures.size(); ++k)
            run.pictureRounds.push_back(L"-" + std::to_wstring(k + 1));
    // The helpers the road's earlier forms took, whose sheets are gone.
    sheetEraseUnused(db);
    ZcDbObjectPointer<TqDbAlignment> a(alignmentId, ZcDb::kForRead);
    for (std::size_t k = 0; k < views.size(); ++k) {
        ZcDbObjectPointer<TqDbProfileView> view(views[k], ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk) continue;
        const ZcGePoint3d at = view->position();
        const auto station = [&](double s) {
            return a.openStatus() == Zcad::eOk ? a->lengthToStation(s) : s;
        };
        run.report.push_back(
            L"Profile sheet \"" + std::wstring(view->name().GetString()) + L"\" at " +
            (k == 0 ? run.args.at(1) : fixed(at.x, 3) + L"," + fixed(at.y, 3)) + L": stations " +
            fixed(station(view->startStation()), 3) + L" to " +
            fixed(station(view->endStation()), 3) + L", elevations " +
            fixed(view->startElevation(), 3) + L" to " + fixed(view->endElevation(), 3) + L", " +
            std::to_wstring(designs.size()) + L" design and " + std::to_wstring(grounds.size()) +
            L" ground profile(s), " + std::to_wstring(sheetBandCount(*view->bandSet())) +
            L" bands");
    }
    // Where the sheets lie in the drawing, so that the next can be placed
    // clear of them (and of the plan).
    std::wstring over;
    {
        ZcGePoint2d low, high;
        if (dozuv::demoDrawnBox(seen, low, high))
            over = L", drawn over x " + fixed(low.x, 1) + L" to " + fixed(high.x, 1) + L", y " +
                   fixed(low.y, 1) + L" to " + fixed(high.y, 1);
    }
    run.report.push_back(L"  " + std::to_wstring(texts) + L" texts on " +
                         std::to_wstring(views.size()) + L" sheet(s) of \"" + alignmentName +
                         L"\"" + over);
    return 1;
}
