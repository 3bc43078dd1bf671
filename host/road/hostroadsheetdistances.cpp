#include "hostroadsheetdistances.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "hostroadprofiles.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtext.h"

namespace dozuv::road {

namespace {

using DataStyle = TqDbProfileViewBandStyleProfile;
using Prim = tqheadless::RecordedPrimitive;

constexpr const wchar_t* kUprightStyle = L"Лист: расстояния стоя";
// How close two lines across the band stand before they are one, and how
// far the band over a cell reaches past its lines (metres): the band writes
// a cell whose two ends its stretch holds, and no cell beside it is that
// short (the band draws none under a thousandth).
constexpr double kSameLine = 1e-6;
constexpr double kReach = 1e-6;
constexpr double kShortestCell = 0.001;

// The distances band's style but for its gap, the style's own, and without
// its frame and title, which the distances band under it draws. It is the
// host's: one filed before is brought to that form again each time. A copy
// takes the source's name with the rest, so it is named before it is
// brought in.
ZcDbObjectId uprightStyle(ZcDbDatabase* db, const ZcDbObjectId& distances) {
    std::unique_ptr<DataStyle> named;
    {
        ZcDbObjectPointer<DataStyle> source(distances, ZcDb::kForRead);
        if (source.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
        named.reset(DataStyle::cast(source->clone()));
    }
    if (!named) return ZcDbObjectId::kNull;
    named->setName(kUprightStyle);
    named->setProjMinTextDist(DataStyle().projMinTextDist());
    for (TqRsDisplayStyle* component :
         {named->displayBandBorder(), named->displayTitleBorder(), named->displayTitleText()})
        if (component) component->setVisible(false);
    ZcDbObjectId id = profileStyleNamed(TqPf::kStyleBandProfile, kUprightStyle, db);
    if (id.isNull()) id = newProfileStyle(TqPf::kStyleBandProfile, kUprightStyle, db);
    ZcDbObjectPointer<DataStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk || style->copyFrom(named.get()) != Zcad::eOk)
        return ZcDbObjectId::kNull;
    return id;
}

// Whether the compact band of the style, keeping `gap` off the cell's
// lines, writes the length of the cell between the drawing X's turned
// upright at its full height: its text centred in the cell, turned upright
// where it does not stand clear flat, and one that does not stand clear
// upright either is shrunk, which the sheet's lengths never are.
bool writtenUpright(ZcDbDatabase* db, const DataStyle& style, double length, double left,
                    double right, double middleY, double gap) {
    const CString format = style.projDistanceFormat();
    const std::unique_ptr<TqStValue> value(tqstDefaultValue(
        TqSt::kValueDistance, nullptr, format.IsEmpty() ? nullptr : format.GetString()));
    if (!value) return false;
    ZcDbText text;
    text.setTextStyle(style.textStyle());
    text.setHeight(style.projDistanceTextHeight());
    text.setHorizontalMode(ZcDb::kTextMid);
    text.setVerticalMode(ZcDb::kTextVertMid);
    text.setTextString(value->valueString(length).GetString());
    const auto clearLeft = [&](double rotation) {
        text.setRotation(rotation);
        text.setAlignmentPoint(ZcGePoint3d((left + right) / 2.0, middleY, 0.0));
        text.adjustAlignment(db);
        ZcDbExtents box;
        return text.getGeomExtents(box) == Zcad::eOk && box.minPoint().x >= left + gap;
    };
    return !clearLeft(0.0) && clearLeft(std::numbers::pi / 2.0);
}

// The middle of a text as drawn.
ZcGePoint3d textMiddle(const Prim& p) {
    const ZcGeVector3d along =
        p.direction.isZeroLength() ? ZcGeVector3d::kXAxis : p.direction.normal();
    const ZcGeVector3d up(-along.y, along.x, 0.0);
    return p.center + along * (p.width / 2.0) + up * (p.height / 2.0);
}

}  // namespace

bool sheetDistancesStyle(const std::wstring& name) {
    return name == kUprightStyle;
}

void sheetDistancesUpright(ZcDbDatabase* db, TqDbProfileView& view, const std::vector<Prim>& drawn,
                           const ZcDbObjectId& distances) {
    TqDbProfileViewBandSet* set = view.bandSet();
    if (!set || distances.isNull()) return;
    int at = -1;
    for (int i = 0; i < set->bandBottomCount() && at < 0; ++i)
        if (const TqRsProfileViewBand* band = set->bandBottomAt(i);
            band && band->style() == distances && band->gap() >= 0.0)
            at = i;
    if (at < 0) return;
    const TqRsProfileViewBand& band = *set->bandBottomAt(at);
    ZcGePoint2d low, high;
    band.acadBound().getMinMaxPoints(low, high);
    const double from = view.startStation(), to = view.endStation();
    const auto X = [&](double station) { return view.transToAcad(station, 0.0, false).x; };
    const double xFrom = X(from), xTo = X(to);
    if (xFrom == xTo) return;
    const double left = std::min(xFrom, xTo), right = std::max(xFrom, xTo);
    const auto station = [&](double x) { return from + (x - xFrom) / (xTo - xFrom) * (to - from); };

    // The cells' lines, across the whole band inside the sheet, and the
    // middles of the texts written in it.
    std::vector<double> lines, written;
    for (const Prim& p : drawn) {
        if (p.kind == Prim::Kind::kText) {
            if (p.shown.find_first_not_of(L' ') == std::wstring::npos) continue;
            const ZcGePoint3d middle = textMiddle(p);
            if (middle.y >= low.y && middle.y <= high.y) written.push_back(middle.x);
        } else if (p.kind == Prim::Kind::kPolyline && p.points.size() == 2 &&
                   std::fabs(p.points[0].x - p.points[1].x) < kSameLine &&
                   std::fabs(std::min(p.points[0].y, p.points[1].y) - low.y) < kSameLine &&
                   std::fabs(std::max(p.points[0].y, p.points[1].y) - high.y) < kSameLine &&
                   p.points[0].x > left - kSameLine && p.points[0].x < right + kSameLine) {
            lines.push_back(p.points[0].x);
        }
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end(),
                            [](double a, double b) { return b - a < kSameLine; }),
                lines.end());

    std::vector<std::pair<double, double>> cells;  // stations of the cells to write
    {
        ZcDbObjectPointer<DataStyle> style(distances, ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk) return;
        const double hundredTolerance = style->precisionTolerance();
        const double leastGap = DataStyle().projMinTextDist();
        const double middleY = (low.y + high.y) / 2.0;
        for (std::size_t k = 1; k < lines.size(); ++k) {
            const double a = lines[k - 1], b = lines[k];
            if (b - a < kShortestCell || std::any_of(written.begin(), written.end(),
                                                     [&](double x) { return x > a && x < b; }))
                continue;
            double t = station(a), u = station(b);
            if (t > u) std::swap(t, u);
            if (std::fabs(u - t - 100.0) <= hundredTolerance) continue;
            if (writtenUpright(db, *style.object(), u - t, a, b, middleY, leastGap))
                cells.emplace_back(t, u);
        }
    }
    if (cells.empty()) return;
    const ZcDbObjectId upright = uprightStyle(db, distances);
    if (upright.isNull()) return;
    // The distances band's profiles: its division points are theirs.
    const ZcDbObjectId profile1 = band.profile1(), profile2 = band.profile2();
    const CString description = band.description();
    const double height = band.height();
    int next = at + 1;
    for (const auto& [t, u] : cells) {
        auto* over = new TqRsProfileViewBand(TqRsProfileViewBand::kBandTypeProfile);
        over->setStyle(upright);
        over->setDescription(description);
        over->setGap(-height);
        if (!profile1.isNull()) over->setProfile1(profile1);
        if (!profile2.isNull()) over->setProfile2(profile2);
        over->setUseStartStation(true);
        over->setStartStation(t - kReach);
        over->setUseEndStation(true);
        over->setEndStation(u + kReach);
        if (set->bandBottomInsertAt(next, over))
            ++next;
        else
            delete over;
    }
}

}  // namespace dozuv::road
