#include "hostroadsheetends.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>

#include "hostroadprofiles.h"
#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqpfbandprofiletexts.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "zrx/db.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtext.h"
#include "zrx/ge/zcgecontext.h"

namespace dozuv::road {

namespace {

using DataStyle = TqDbProfileViewBandStyleProfile;

// How far a value keeps off the band's sides, in its text's heights: the
// least gap between values would read as touching the border line.
constexpr double kBorderGap = 0.35;

// The rows of the band's full form that label one station: the view's start
// and end, and the PVIs of the first and of the second profile; each by its
// component and its layout, and its number in the names of the styles made
// for it (that of its component).
enum class EndRow { kViewStart, kViewEnd, kProfile1PVI, kProfile2PVI };

struct RowParts {
    TqRsDisplayStyle* shown;
    TqRsLabelLayout* layout;
};

RowParts rowParts(DataStyle& style, EndRow row) {
    switch (row) {
        case EndRow::kViewStart:
            return {style.displayStartPoint(), &style.layoutStartPoint()};
        case EndRow::kViewEnd:
            return {style.displayEndPoint(), &style.layoutEndPoint()};
        case EndRow::kProfile1PVI:
            return {style.displayProfile1PVI(), &style.layoutProfile1PVI()};
        default:
            return {style.displayProfile2PVI(), &style.layoutProfile2PVI()};
    }
}

int rowNumber(EndRow row) {
    DataStyle style;
    const TqRsDisplayStyle* shown = rowParts(style, row).shown;
    for (int i = 0; i < DataStyle::kComponentCount; ++i)
        if (style.displayStyle2dAt(i) == shown) return i;
    return -1;
}

// The base point's x of an upright text drawn as the recorder sees it.
double baseX(ZcDbDatabase* db, ZcDbEntity& text) {
    tqheadless::RecordingWorldDraw draw;
    draw.recordingContext().setDatabase(db);
    draw.drawEntity(&text);
    for (const tqheadless::RecordedPrimitive& p : draw.primitives())
        if (p.kind == tqheadless::RecordedPrimitive::Kind::kText) return p.center.x;
    return 0.0;
}

// Where a value of the band stands about its point: the band's own upright
// text centred on it reaches from `low` to `high` across the band, and a
// label text centred on the point stands `labelShift` farther along than
// that text.
struct ValueShape {
    double low = -1.0, high = 1.0, labelShift = 0.0;
};

ValueShape valueShape(ZcDbDatabase* db, const ZcDbObjectId& textStyle, double height) {
    ZcDbText value;
    value.setDatabaseDefaults(db);
    value.setTextStyle(textStyle);
    value.setHeight(height);
    value.setRotation(std::numbers::pi / 2.0);
    value.setHorizontalMode(ZcDb::kTextMid);
    value.setVerticalMode(ZcDb::kTextVertMid);
    value.setTextString(L"0.00");
    value.setAlignmentPoint(ZcGePoint3d::kOrigin);
    value.adjustAlignment(db);
    ZcDbExtents box;
    if (value.getGeomExtents(box) != Zcad::eOk) return {-height / 2.0, height / 2.0, 0.0};
    ZcDbMText label;
    label.setDatabaseDefaults(db);
    label.setTextStyle(textStyle);
    label.setTextHeight(height);
    label.setDirection(ZcGeVector3d::kYAxis);
    label.setAttachment(ZcDbMText::kMiddleCenter);
    label.setContents(L"0.00");
    label.setLocation(ZcGePoint3d::kOrigin);
    return {box.minPoint().x, box.maxPoint().x, baseX(db, label) - baseX(db, value)};
}

// The names of the styles of the bands that write one value, of each kind,
// before the row's number and the offset.
std::wstring endStylePrefix(bool differences) {
    return differences ? L"Лист: рабочая отметка, строка " : L"Лист: отметка, строка ";
}

// The style of a band that writes one value upright at the row's station,
// moved along the band by the offset: made once for each kind of value, row
// and offset.
ZcDbObjectId endStyle(ZcDbDatabase* db, const DataStyle& compact, bool differences, EndRow row,
                      double offset) {
    char moved[32];
    std::snprintf(moved, sizeof moved, "%.4f", offset);
    const std::wstring name = endStylePrefix(differences) + std::to_wstring(rowNumber(row)) +
                              L", " +
                              std::wstring(moved, moved + std::char_traits<char>::length(moved));
    ZcDbObjectId id = profileStyleNamed(TqPf::kStyleBandProfile, name.c_str(), db);
    if (!id.isNull()) return id;
    const double height = differences ? compact.projElevationDifferenceTextHeight()
                                      : compact.projElevationTextHeight();
    // The value of the first profile, or of the first less the second, as
    // the row's labels name it: the PVI rows from the PVI's own profile.
    const wchar_t* feature =
        differences ? TqPf::kBandFeatureElevationDifference12 : TqPf::kBandFeatureElevation1;
    if (row == EndRow::kProfile1PVI)
        feature = differences ? TqPf::kBandFeatureThisMinusOther : TqPf::kBandFeaturePVIElevation;
    else if (row == EndRow::kProfile2PVI)
        feature = differences ? TqPf::kBandFeatureOtherMinusThis : TqPf::kBandFeatureOtherElevation;
    CString field;
    if (TqStValue* value = tqstDefaultValue(TqSt::kValueElevation, feature)) {
        field = value->formatString();
        delete value;
    }
    const TqRsDisplayStyle* shown =
        differences ? compact.displayProjElevationDifference() : compact.displayProjElevation();
    id = newProfileStyle(TqPf::kStyleBandProfile, name.c_str(), db);
    ZcDbObjectPointer<DataStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    style->setUseProjectGraphic(false);
    for (int i = 0; i < DataStyle::kComponentCount; ++i)
        if (TqRsDisplayStyle* component = style->displayStyle2dAt(i)) component->setVisible(false);
    const RowParts parts = rowParts(*style.object(), row);
    if (parts.shown) parts.shown->setVisible(true);
    TqRsLabelLayout* layout = parts.layout;
    layout->removeAll();
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(L"Отметка (Текст)");
    text->contents() = field;
    text->anchorEntity() = CString(TqPf::kBandAnchorObject);
    text->anchorPoint() = TqPf::kBandLocationFirst + 4;
    text->height() = height;
    text->angle() = std::numbers::pi / 2.0;
    text->attachment() = static_cast<unsigned>(TqSt::kTextAttachmentMiddleCenter);
    text->offsetX() = offset;
    if (shown) text->color() = shown->color();
    if (!layout->append(text)) delete text;
    style->setHeight(compact.height());
    return id;
}

struct Reach {
    double start = 0, end = 0;
    bool open = false;
};

Reach reachOf(const ZcDbObjectId& id) {
    ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
    if (p.openStatus() != Zcad::eOk) return {};
    return {p->startStation(), p->endStation(), true};
}

TqRsProfileViewBand* endBand(const TqRsProfileViewBand& under, const ZcDbObjectId& style,
                             double height, double station,
                             const std::pair<ZcDbObjectId, ZcDbObjectId>& profiles) {
    auto* band = new TqRsProfileViewBand(TqRsProfileViewBand::kBandTypeProfile);
    band->setStyle(style);
    band->setDescription(under.description());
    band->setGap(-height);
    if (!profiles.first.isNull()) band->setProfile1(profiles.first);
    if (!profiles.second.isNull()) band->setProfile2(profiles.second);
    band->setUseStartStation(true);
    band->setStartStation(station);
    band->setUseEndStation(true);
    band->setEndStation(station);
    return band;
}

// The dictionary of the drawing's named objects that files the sheets' aid
// profiles.
constexpr const wchar_t* kAidProfiles = L"ЛИСТЫ ПРОФИЛЕЙ";

// The same name and the same PVIs, as the drawing tells points apart: a
// road's profile read back from its file gives the elevations along its
// curves a unit or two of the last place off those it gave before it was
// saved, and the same routine made both from the same road.
bool samePVIs(const TqDbProfile& a, const TqDbProfile& b) {
    if (a.name() != b.name() || a.pviCount() != b.pviCount()) return false;
    const double tol = ZcGeContext::gTol.equalPoint();
    for (int i = 0; i < a.pviCount(); ++i)
        if (std::fabs(a.pviAt(i)->station() - b.pviAt(i)->station()) > tol ||
            std::fabs(a.pviAt(i)->elevation() - b.pviAt(i)->elevation()) > tol)
            return false;
    return true;
}

}  // namespace

bool sheetEndStyle(const std::wstring& name) {
    for (bool differences : {false, true})
        if (name.starts_with(endStylePrefix(differences))) return true;
    return false;
}

ZcDbObjectId sheetAidProfiles(ZcDbDatabase* db) {
    ZcDbObjectPointer<ZcDbDictionary> named(db->namedObjectsDictionaryId(), ZcDb::kForRead);
    ZcDbObjectId aids;
    if (named.openStatus() != Zcad::eOk || named->getAt(kAidProfiles, aids) != Zcad::eOk)
        return ZcDbObjectId::kNull;
    return aids;
}

void sheetEndsStyle(DataStyle& style) {
    style.setProjPointStart(false);
    style.setProjPointEnd(false);
}

ZcDbObjectId sheetAidProfile(ZcDbDatabase* db, const wchar_t* name,
                             const std::vector<std::pair<double, double>>& pvis) {
    auto profile = std::make_unique<TqDbProfile>();
    profile->setName(name);
    for (const auto& [station, elevation] : pvis) profile->pviAppend(station, elevation);
    if (profile->pviCount() < 2 || !profile->calculate()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<ZcDbDictionary> named(db->namedObjectsDictionaryId(), ZcDb::kForWrite);
    if (named.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbObjectId aidsId;
    if (named->getAt(kAidProfiles, aidsId) != Zcad::eOk) {
        auto* made = new ZcDbDictionary();
        if (named->setAt(kAidProfiles, made, aidsId) != Zcad::eOk) {
            delete made;
            return ZcDbObjectId::kNull;
        }
        made->close();
    }
    named.close();
    ZcDbObjectPointer<ZcDbDictionary> aids(aidsId, ZcDb::kForWrite);
    if (aids.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    for (const auto& [key, id] : aids->entries()) {
        ZcDbObjectPointer<TqDbProfile> filed(id, ZcDb::kForRead);
        if (filed.openStatus() == Zcad::eOk && samePVIs(*filed.object(), *profile)) return id;
    }
    std::wstring key;
    for (int n = 1; key.empty() || aids->has(key.c_str()); ++n)
        key = std::wstring(name) + L" " + std::to_wstring(n);
    ZcDbObjectId id;
    if (aids->setAt(key.c_str(), profile.get(), id) != Zcad::eOk) return ZcDbObjectId::kNull;
    profile.release()->close();
    return id;
}

ZcDbObjectId sheetBreaksProfile(ZcDbDatabase* db, const std::vector<double>& stations) {
    if (stations.size() < 3) return ZcDbObjectId::kNull;
    std::vector<std::pair<double, double>> pvis;
    for (double s : stations) pvis.emplace_back(s, 0.0);
    return sheetAidProfile(db, L"Лист: концы листов", pvis);
}

void sheetEndsApply(ZcDbDatabase* db, TqDbProfileView& sheet, const SheetEnds& ends) {
    TqDbProfileView* view = &sheet;
    TqDbProfileViewBandSet* set = view->bandSet();
    if (!set) return;
    const double from = std::min(view->startStation(), view->endStation());
    const double to = std::max(view->startStation(), view->endStation());
    const double tol = ZcGeContext::gTol.equalPoint();
    for (int i = 0; i < set->bandBottomCount(); ++i) {
        TqRsProfileViewBand* band = set->bandBottomAt(i);
        if (!band) continue;
        if (band->style() == ends.distances && !ends.breaks.isNull()) {
            if (band->profile2Work().isNull()) band->setProfile2(ends.breaks);
            continue;
        }
        if (std::find(ends.elevations.begin(), ends.elevations.end(), band->style()) ==
            ends.elevations.end())
            continue;
        ZcDbObjectPointer<DataStyle> compact(band->style(), ZcDb::kForRead);
        if (compact.openStatus() != Zcad::eOk) continue;
        const bool differences =
            compact->projectGraphicMode() == DataStyle::kProjectGraphicElevationDifferences;
        const std::size_t at = static_cast<std::size_t>(
            std::find(ends.elevations.begin(), ends.elevations.end(), band->style()) -
            ends.elevations.begin());
        if (at >= ends.values.size()) continue;
        const std::pair<ZcDbObjectId, ZcDbObjectId> values = ends.values[at];
        const Reach one = reachOf(values.first), two = reachOf(values.second);
        if (!one.open) continue;
        // The first and last station with a value: the sheet's, or a
        // profile's end where it lies inside the sheet; and the row that
        // labels it.
        double first = from, last = to;
        EndRow start = EndRow::kViewStart, end = EndRow::kViewEnd;
        for (const auto& [reach, row] :
             {std::pair{one, EndRow::kProfile1PVI}, std::pair{two, EndRow::kProfile2PVI}}) {
            if (!reach.open) continue;
            if (reach.start > first + tol) first = reach.start, start = row;
            if (reach.end < last - tol) last = reach.end, end = row;
        }
        if (last < first) continue;
        const double height = differences ? compact->projElevationDifferenceTextHeight()
                                          : compact->projElevationTextHeight();
        const double bandHeight = compact->height();
        // Each end's value centred on its station, and moved inside the
        // band clear of its border where it would reach past it, as the
        // band's own values stood at the sheet's ends.
        const double inset = std::max(compact->projMinTextDist(), kBorderGap * height);
        const double gap = compact->projMinTextDist();
        const ValueShape shape = valueShape(db, compact->textStyle(), height);
        const auto X = [&](double station) { return view->transToAcad(station, 0.0, false).x; };
        const double left = std::min(X(from), X(to)), right = std::max(X(from), X(to));
        // How far the value at the station moves along the band to stand
        // inside it.
        const auto inside = [&](double station) {
            const double x = X(station);
            if (x + shape.low < left + inset) return left + inset - (x + shape.low);
            if (x + shape.high > right - inset) return right - inset - (x + shape.high);
            return 0.0;
        };
        const DataStyle& style = *compact.object();
        struct Moved {
            EndRow row;
            double station, shift;
            bool own = false;  // a value of the band's own points
        };
        std::vector<Moved> moved{{start, first, inside(first)}};
        if (last > first + tol) moved.push_back({end, last, inside(last)});
        // The band's own values next to an end's value, each moved clear of
        // the one before it (from the end inwards) as far as it has to; the
        // band writes those after the first that stands clear by itself.
        const std::pair<ZcDbObjectId, bool> points =
            at < ends.points.size() ? ends.points[at] : std::pair{ZcDbObjectId::kNull, false};
        std::vector<double> own;
        if (ZcDbObjectPointer<TqDbProfile> p(points.first, ZcDb::kForRead);
            p.openStatus() == Zcad::eOk)
            for (int k = 0; k < p->pviCount(); ++k)
                if (const double s = p->pviAt(k)->station(); s > first + tol && s < last - tol)
                    own.push_back(s);
        const EndRow ownRow = points.second ? EndRow::kProfile2PVI : EndRow::kProfile1PVI;
        double bandFrom = first, bandTo = last;
        std::size_t fromStart = 0;
        {
            double reach = X(first) + shape.high + moved.front().shift;
            double before = first;
            for (; fromStart < own.size(); ++fromStart) {
                const double s = own[fromStart];
                const double need = reach + gap - (X(s) + shape.low);
                if (need <= 0.0) break;
                moved.push_back({ownRow, s, need, true});
                reach = X(s) + shape.high + need;
                before = s;
            }
            // Between two points, or, with none left for the band, before
            // the last: a stretch at no point of the band's.
            bandFrom = (before + (fromStart < own.size() ? own[fromStart] : last)) / 2.0;
            if (fromStart == own.size()) bandTo = bandFrom;
        }
        if (last > first + tol && fromStart < own.size()) {
            double reach = X(last) + shape.low + inside(last);
            double after = last;
            for (std::size_t k = own.size(); k > fromStart; --k) {
                const double s = own[k - 1];
                const double need = (X(s) + shape.high) - (reach - gap);
                if (need <= 0.0) {
                    bandTo = (s + after) / 2.0;
                    break;
                }
                moved.push_back({ownRow, s, -need, true});
                reach = X(s) + shape.low - need;
                after = s;
                bandTo = first;
            }
        }
        std::vector<std::pair<ZcDbObjectId, Moved>> styles;
        for (const Moved& m : moved)
            styles.emplace_back(endStyle(db, style, differences, m.row, m.shift - shape.labelShift),
                                m);
        compact.close();
        band->setUseStartStation(true);
        band->setStartStation(bandFrom);
        band->setUseEndStation(true);
        band->setEndStation(std::max(bandFrom, bandTo));
        int next = i + 1;
        for (const auto& [id, m] : styles) {
            if (id.isNull()) continue;
            // The band's own values from the sheet's points.
            std::pair<ZcDbObjectId, ZcDbObjectId> profiles = values;
            if (m.own) (points.second ? profiles.second : profiles.first) = points.first;
            TqRsProfileViewBand* over = endBand(*band, id, bandHeight, m.station, profiles);
            if (set->bandBottomInsertAt(next, over))
                ++next;
            else
                delete over;
        }
        i = next - 1;
    }
}

}  // namespace dozuv::road
