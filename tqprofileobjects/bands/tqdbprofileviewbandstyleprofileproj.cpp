// The project-graphics form of the profile-data band: host texts and lines
// of its own (no label layouts), one kind of row by the style's mode:
// stations and kilometres, elevations, elevation differences, or distances
// with cut stations. Colliding elevation texts are pushed aside; distance
// texts that do not fit are turned upright, shrunk or dropped.
#include <algorithm>
#include <cmath>
#include <memory>

#include "../internal/tqpfbandprofiledrawing.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqstyles/tqstvaluestation.h"
#include "zrx/db/zdbtext.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Marks a missing elevation or a length that does not convert. It is compared with ==, so a number
// merely close to it would be taken as a real value.
constexpr double kBppNoValue = -1e20;
// A quarter turn in radians, for texts that read along the height of the band.
constexpr double kBppUpright = 1.5707963267948966;
// Measured in drawing units along x, after the strip has turned stations into positions, not in
// station length.
constexpr double kBppShortestSegment = 0.001;

void bppLine(ZcGiWorldDraw* draw, double x1, double y1, double x2, double y2) {
    const ZcGePoint3d points[2] = {ZcGePoint3d(x1, y1, 0.0), ZcGePoint3d(x2, y2, 0.0)};
    draw->geometry().polyline(2, points);
}

// Measures the text as it stands now, so string, height, rotation and place must be set
// beforehand. The z extent is dropped.
ZcGeBoundBlock2d bppBox(const ZcDbText& text) {
    ZcDbExtents extents;
    text.getGeomExtents(extents);
    return ZcGeBoundBlock2d(ZcGePoint2d(extents.minPoint().x, extents.minPoint().y),
                            ZcGePoint2d(extents.maxPoint().x, extents.maxPoint().y));
}

// The distance and cut rows centre their texts between two borders, so comparing this left edge
// with the left border is enough to judge the fit on both sides.
double bppMinX(const ZcDbText& text) {
    ZcGePoint2d lo, hi;
    bppBox(text).getMinMaxPoints(lo, hi);
    return lo.x;
}

// A text of the band: middle alignment on the middle line, the band's text
// style, the height, rotation and vertical mode of its row.
struct BppText {
    ZcDbText text;
    double middleY = 0.0;
    // Handed to adjustAlignment on each placement, since this text is a temporary entity that is
    // not appended to a database.
    ZcDbDatabase* database = nullptr;

    // Sets up the text but gives it no position; place() must run before the text is measured or
    // drawn.
    BppText(const ZcDbObjectId& style, double height, double rotation, bool verticalMiddle,
            double y, ZcDbDatabase* db)
        : middleY(y), database(db) {
        text.setTextStyle(style);
        text.setHeight(height);
        text.setRotation(rotation);
        text.setHorizontalMode(ZcDb::kTextMid);
        if (verticalMiddle) text.setVerticalMode(ZcDb::kTextVertMid);
    }
    // Also to be called again after a change of string, height or rotation, even at the same x:
    // adjustAlignment then recomputes where the text starts from its alignment point.
    void place(double x) {
        text.setAlignmentPoint(ZcGePoint3d(x, middleY, 0.0));
        text.adjustAlignment(database);
    }
    // The alignment point's x, not the left edge of the text; adding to it and placing again moves
    // the text by that amount.
    double x() const { return text.alignmentPoint().x; }
};

// An empty format is passed on as a null pointer, not as an empty string. The caller owns the
// value through the returned pointer.
std::unique_ptr<TqStValue> bppValue(int type, const CString& format) {
    return std::unique_ptr<TqStValue>(
        tqstDefaultValue(type, nullptr, format.IsEmpty() ? nullptr : format.GetString()));
}

using BppStyle = TqDbProfileViewBandStyleProfile;

// What every row of the compact form draws with: the view and the band's
// strip and lines, the tolerance of the style's precision and the
// stationing of the view.
struct BppBand {
    // Null when projDistanceCells builds the band, so code shared with that method must not draw.
    ZcGiWorldDraw* draw;
    TqDbProfileView* view;
    TqPfBand::Strip strip;
    double bottom, top, middle;
    ZcDbDatabase* database;
    ZcGeTol tol;
    TqDbAlignment* alignment;
    // Refers into the equations object of whoever built the band, which has to outlive the band.
    TqStStationEquation& equation;
    // The range of the whole view, which cells are clipped to; the strip holds the start and end
    // given for this drawing and decides what is shown.
    double viewStart, viewEnd;

    // A component that is null counts as hidden, so a row that shows is known to have a component
    // to draw with.
    bool shows(TqRsDisplayStyle* component) const {
        return component && component->visibleForDraw(view);
    }
};

// The band of the style over the stations start..end of the view, its
// lower edge at `bottom`, on the alignment (null: the view's stations
// alone) and the stationing it takes, which `equations` holds.
BppBand bppBand(const BppStyle& style, ZcGiWorldDraw* draw, TqDbProfileView* view,
                TqDbAlignment* alignment, TqStStationEquations& equations, double bottom,
                double start, double end) {
    // Must come first: the band returned below keeps a reference to one of the equations filled
    // here.
    TqPfBand::buildEquations(equations, view->endStation(), alignment);
    double tolValue = 0.0;
    // With bottom 10 and a style height of 8 the band gets top 18 and middle 14, the line its
    // texts are aligned on.
    return BppBand{draw,
                   view,
                   TqPfBand::Strip{view, start, end},
                   bottom,
                   bottom + style.height(),
                   bottom + style.height() * 0.5,
                   view->database(),
                   TqPfBand::tolerance(style.precision(), tolValue),
                   alignment,
                   equations[TqSt::kStationDigits2],
                   view->startStation(),
                   view->endStation()};
}

// Stations and kilometres at the hundred-metre marks.
void bppStations(const BppStyle& style, const BppStyle::Settings& s, const BppBand& b) {
    TqRsDisplayStyle* kilometreRow = style.displayProjKilometre();
    TqRsDisplayStyle* stationRow = style.displayProjStation();
    const bool kilometres = b.shows(kilometreRow);
    const bool stations = b.shows(stationRow);
    if (!kilometres && !stations) return;
    BppText kilometre(style.textStyle(), s.projKilometreTextHeight, 0.0, false, b.middle,
                      b.database);
    BppText station(style.textStyle(), s.projStationTextHeight, 0.0, false, b.middle, b.database);
    kilometreRow->setEntityProperties(&kilometre.text, b.view);
    stationRow->setEntityProperties(&station.text, b.view);
    const auto kilometreValue = bppValue(TqSt::kValueInteger, s.projKilometreFormat);
    const auto stationValue = bppValue(TqSt::kValueStation, s.projStationFormat);
    ZcArray<double> marks;
    TqPfBand::stationList(b.alignment, b.equation, false, 5.0, marks);
    // An index that is not positive, or so large that no kilometre holds a
    // whole station, marks no kilometres.
    TqDbAlignment* alignment = b.alignment;
    // The marks are numbered by hundreds of metres, so ten numbers make a kilometre unless the
    // alignment brings its own station index.
    int divisor = 10;
    if (alignment && alignment->useStationIndex()) {
        const double index = alignment->stationIndex();
        // How many whole stations a kilometre holds: an index of 100 gives 10, 250 gives 4, 300
        // gives 3 (3.33 rounded down) and 2000 gives 0.
        divisor = index > 0.0 ? static_cast<int>(std::floor(1000.0 / index)) : 0;
    }
    for (int i = 0; i < marks.length(); ++i) {
        // The sign of a mark is not part of its position: the absolute value is placed and
        // written, while the numbering calls below receive the signed mark.
        const double a = std::fabs(marks[i]);
        if (!b.strip.shown(a)) continue;
        int number = 0;
        double plus = 0.0;
        // An alignment with its own station index numbers the mark by that index; otherwise the
        // stationing held by the band does. A mark that gets no number is treated as a plain
        // station.
        const bool numbered =
            alignment && alignment->useStationIndex()
                ? alignment->equations().externalStation(
                      marks[i], number, plus, alignment->stationIndex(), ZcGeContext::gTol)
                : b.equation.externalStation(marks[i], number, plus, ZcGeContext::gTol);
        // With divisor 10, number 30 is written as kilometre 3, while 31 goes on to the station
        // text. The test for a positive divisor has to stay in front, as it keeps the remainder
        // from dividing by zero.
        if (numbered && divisor > 0 && number % divisor == 0) {
            // With the kilometre row hidden the mark stays blank; it is not written as a station
            // instead.
            if (!kilometres) continue;
            kilometre.text.setTextString(kilometreValue->valueString(number / divisor).GetString());
            kilometre.place(b.strip.x(a));
            kilometre.text.worldDraw(b.draw);
            continue;
        }
        if (!stations) continue;
        // Without an alignment the station value writes the plain station.
        const CString textOf = alignment ? tqdbStationToString(a, alignment, 0, stationValue.get())
                                         : stationValue->asStation()->valueString(a);
        station.text.setTextString(textOf.GetString());
        station.place(b.strip.x(a));
        station.text.worldDraw(b.draw);
    }
}

// The stations the elevation rows write at, in the order of their kinds.
void bppElevationPoints(const BppStyle::Settings& s, TqDbAlignment* alignment,
                        const TqStStationEquation& equation, TqDbProfile* profile1,
                        TqDbProfile* profile2, const ZcArray<CString>* stationDataNames,
                        ZcArray<double>& points) {
    // The first profile is used without a null test here, so callers have to return early when
    // there is none. Points are only appended, so the array should arrive empty.
    if (s.projPointStart) points.append(profile1->startStation());
    if (s.projPointEnd) points.append(profile1->endStation());
    if ((s.projPointKilometre || s.projPointStationMajor || s.projPointStationMinor) && alignment) {
        ZcArray<double> list;
        // The list mixes two kinds by sign: entries from zero upwards serve as major stations and
        // kilometres, negative ones are minor stations whose position is the absolute value.
        alignment->getStationLength(list, 0, 1, s.projPointStationMinorStep, TqSt::kStationDigits2);
        for (int i = 0; i < list.length(); ++i) {
            const double v = list[i];
            if (s.projPointKilometre) {
                if (alignment->useStationAlignment() &&
                    alignment->convertLength(v, true) == kBppNoValue)
                    continue;
                int number = 0;
                // Keeps the stations whose number is a multiple of ten: number 20 is a kilometre,
                // 23 is not.
                if (v >= 0.0 && TqPfBand::stationNumber(alignment, equation, v, true, number) &&
                    number % 10 == 0)
                    points.append(v);
            }
            if (s.projPointStationMajor && v >= 0.0) points.append(v);
            if (s.projPointStationMinor && v < 0.0) points.append(std::fabs(v));
        }
    }
    // Each flag is paired with its profile so that both go through the same code; a missing second
    // profile is passed over even when its flag is set.
    for (const auto& [use, profile] : {std::pair{s.projPointPVIProfile1, profile1},
                                       std::pair{s.projPointPVIProfile2, profile2}}) {
        if (!use || !profile) continue;
        ZcGeDoubleArray stations;
        profile->getPVIStation(stations, 0.0, false);
        for (int i = 0; i < stations.length(); ++i) points.append(stations[i]);
    }
    for (const auto& [use, profile] :
         {std::pair{s.projPointVGProfile1, profile1}, std::pair{s.projPointVGProfile2, profile2}}) {
        if (!use || !profile) continue;
        ZcGePoint2dArray vg;
        profile->getVGPoints(vg);
        // Only the station of each point is kept; bppElevations reads the elevation from the
        // profile again when it writes the text.
        for (int i = 0; i < vg.length(); ++i) points.append(vg[i].x);
    }
    if (s.projPointIntersect) TqPfBand::crossings(profile1, profile2, points);
    for (const auto& [use, profile] : {std::pair{s.projPointExtremumProfile1, profile1},
                                       std::pair{s.projPointExtremumProfile2, profile2}}) {
        if (!use || !profile) continue;
        ZcGePoint2dArray extremes;
        profile->getExtremumPoints(extremes);
        for (int i = 0; i < extremes.length(); ++i) points.append(extremes[i].x);
    }
    // The names are null when projElevationStations collects the points.
    if (s.projPointStationData) TqPfBand::stationDataStations(profile1, stationDataNames, points);
    // Neither sorted nor thinned: a station that several kinds of point
    // share gets a value for each, pushed aside in the order collected.
}

// The text moved off each placed box it meets; its box is not measured
// again between them, so the moves add up.
void bppPushAside(BppText& text, const ZcArray<ZcGeBoundBlock2d>& placed) {
    // Measured once, before any move. If two placed boxes ending at 11 and 11.5 both cover a left
    // edge at 10, the text moves by 1 and then by 1.5, so 2.5 in all.
    ZcGePoint2d lo, hi;
    bppBox(text.text).getMinMaxPoints(lo, hi);
    double x = text.x();
    for (int k = 0; k < placed.length(); ++k) {
        if (ZcGeBoundBlock2d(lo, hi).isDisjoint(placed[k])) continue;
        ZcGePoint2d plo, phi;
        placed[k].getMinMaxPoints(plo, phi);
        // A text over 10..12 that meets a box over 9..11 has its left edge inside and moves right
        // by 1; against a box over 11..13 only its right edge is inside and it moves left by 1.
        // With both edges inside, the move to the right wins. A text reaching past the box on both
        // sides has neither edge inside and stays.
        if (plo.x <= lo.x && lo.x <= phi.x)
            x += phi.x - lo.x;
        else if (plo.x <= hi.x && hi.x <= phi.x)
            x -= hi.x - plo.x;
        text.place(x);
    }
}

// Elevations of the first profile, or its differences to the second.
void bppElevations(const BppStyle& style, const BppStyle::Settings& s, const BppBand& b,
                   TqDbProfile* profile1, TqDbProfile* profile2,
                   const ZcArray<CString>* stationDataNames) {
    const bool differences = s.projectGraphicMode == BppStyle::kProjectGraphicElevationDifferences;
    TqRsDisplayStyle* row =
        differences ? style.displayProjElevationDifference() : style.displayProjElevation();
    // Elevations need only the first profile, differences need both; otherwise the row stays
    // empty.
    if (!b.shows(row) || !profile1 || (differences && !profile2)) return;
    BppText text(style.textStyle(),
                 differences ? s.projElevationDifferenceTextHeight : s.projElevationTextHeight,
                 kBppUpright, true, b.middle, b.database);
    row->setEntityProperties(&text.text, b.view);
    const auto value = bppValue(TqSt::kValueElevation, differences ? s.projElevationDifferenceFormat
                                                                   : s.projElevationFormat);
    ZcArray<double> points;
    bppElevationPoints(s, b.alignment, b.equation, profile1, profile2, stationDataNames, points);
    // A missing profile sets no limit, so the same test serves both modes. The tolerance keeps a
    // station that rounding has put just outside a profile's end.
    const auto covers = [](const TqDbProfile* profile, double station) {
        return !profile || (station >= profile->startStation() - ZcGeContext::gTol.equalPoint() &&
                            station <= profile->endStation() + ZcGeContext::gTol.equalPoint());
    };
    ZcArray<ZcGeBoundBlock2d> placed;
    for (int i = 0; i < points.length(); ++i) {
        const double station = points[i];
        // The second profile limits the row in elevation mode too: when it is given, stations
        // beyond its ends get no text.
        if (!b.strip.shown(station) || !covers(profile1, station) || !covers(profile2, station))
            continue;
        const double e1 = profile1->elevationAt(station);
        // In elevation mode this stays 0, which can never equal the missing-value mark tested
        // next.
        const double e2 = differences ? profile2->elevationAt(station) : 0.0;
        if (e1 == kBppNoValue || e2 == kBppNoValue) continue;
        // A difference is the first profile minus the second: 105.2 against 103.0 writes 2.2, and
        // the sign turns negative where the first profile lies lower.
        text.text.setTextString(value->valueString(differences ? e1 - e2 : e1).GetString());
        text.place(b.strip.x(station));
        // The text has to be placed before this, as the move starts from its present box, and its
        // own box is stored only afterwards so that it does not collide with itself.
        bppPushAside(text, placed);
        text.text.worldDraw(b.draw);
        ZcGeBoundBlock2d box = bppBox(text.text);
        // The stored box is enlarged by the minimum distance, so later texts are pushed clear of
        // the gap as well as of the text.
        placed.append(box.swell(s.projMinTextDist));
    }
}

// The division points of the distances: the marks, the profiles' curve
// points and PVIs, the cut stations' ends.
void bppDivisionPoints(const BppBand& b, TqDbProfile* profile1, TqDbProfile* profile2, bool cuts,
                       ZcArray<double>& points) {
    TqPfBand::stationList(b.alignment, b.equation, false, 5.0, points);
    // The signs of the marks have to go before sorting, or the negative ones would be ordered
    // ahead of the start of the profile.
    for (int i = 0; i < points.length(); ++i) points[i] = std::fabs(points[i]);
    for (TqDbProfile* profile : {profile1, profile2}) {
        if (!profile) continue;
        ZcGeDoubleArray stations;
        profile->getVGPStation(stations, 0.0, false);
        for (int i = 0; i < stations.length(); ++i) points.append(stations[i]);
        stations.removeAll();
        profile->getPVIStation(stations, 0.0, false);
        for (int i = 0; i < stations.length(); ++i) points.append(stations[i]);
    }
    // The ends of the cut stations are added whether or not the cuts are drawn, so a cut always
    // forms a cell of its own.
    for (int e = 0; e < b.equation.count(); ++e) {
        points.append(b.equation.at(e).startLength);
        points.append(b.equation.at(e).endLength);
    }
    // The cells are built from neighbouring points, which therefore have to be ascending and free
    // of duplicates within the style's tolerance.
    TqPfBand::sortUnique(points, b.tol);
    // Runs only when bppCutStations draws the cuts. Otherwise the points inside them remain and
    // are treated as ordinary cells.
    if (cuts) TqPfBand::dropInsideEquations(points, b.equation);
}

// The division points of the distances row, and whether cut stations go
// with it; false when the row draws nothing: neither its lengths nor its
// borders show, or a profile is superimposed.
bool bppDistancePoints(const BppStyle& style, const BppBand& b, TqDbProfile* profile1,
                       TqDbProfile* profile2, bool& cuts, ZcArray<double>& points) {
    if (!b.shows(style.displayProjDistanceLabel()) && !b.shows(style.displayProjDistanceBorder()))
        return false;
    // A missing profile does not count as superimposed and so does not suppress the row.
    const auto superimposed = [](const TqDbProfile* p) {
        return p && p->profileType() == TqPf::kProfileSuperimposed;
    };
    if (superimposed(profile1) || superimposed(profile2)) return false;
    // Set only on the way to a true result; showing either the cut labels or the cut borders is
    // enough.
    cuts = b.shows(style.displayProjEquationLabel()) || b.shows(style.displayProjEquationBorder());
    bppDivisionPoints(b, profile1, profile2, cuts, points);
    return true;
}

using BppCell = BppStyle::ProjDistanceCell;

// The cells between the division points, each with its length's text laid
// out as written (turned upright, shrunk or dropped where it does not fit),
// given to `each` in turn with `distance` holding that text.
template <class Each>
void bppDistanceCells(const BppStyle& style, const BppStyle::Settings& s, const BppBand& b,
                      const ZcArray<double>& points, bool cuts, BppText& distance, Each&& each) {
    const bool labels = b.shows(style.displayProjDistanceLabel());
    const bool borders = b.shows(style.displayProjDistanceBorder());
    const auto distanceValue = bppValue(TqSt::kValueDistance, s.projDistanceFormat);
    // Each cell joins a point to the one before it, so fewer than two points give no cell.
    for (int k = 1; k < points.length(); ++k) {
        double t = points[k - 1];
        double u = points[k];
        // bppCutStations draws this stretch with its own borders and label, so an ordinary cell
        // here would be drawn over it.
        if (cuts && TqPfBand::isEquationGap(b.equation, t, u)) continue;
        if (std::fabs(b.strip.x(u) - b.strip.x(t)) < kBppShortestSegment || !b.strip.shown(t) ||
            !b.strip.shown(u))
            continue;
        // Clipped before the length is taken, so the text gives the length of the part within the
        // view.
        t = std::max(t, b.viewStart);
        u = std::min(u, b.viewEnd);
        BppCell cell;
        cell.start = t;
        cell.end = u;
        b.strip.ends(t, u, cell.left, cell.right);
        const double left = cell.left, middle = (cell.left + cell.right) / 2.0;
        // A cell of exactly 100, within the style's tolerance, gets no text: 100 stays blank while
        // 60 is written. It is still handed on, so its borders are drawn.
        if (labels && std::fabs(u - t - 100.0) > b.tol.equalPoint()) {
            // The one text object serves all cells, and the previous cell may have left it upright
            // or shrunk.
            distance.text.setHeight(s.projDistanceTextHeight);
            distance.text.setRotation(0.0);
            distance.text.setTextString(distanceValue->valueString(u - t).GetString());
            distance.place(middle);
            cell.flatLeft = bppMinX(distance.text);
            cell.written = BppCell::kFlat;
            // The borders are what a text can run into; with them hidden it stays flat at full
            // height however narrow the cell is.
            if (borders) {
                const double gap = left + s.projMinTextDist;
                // With the left border at 10 and a minimum distance of 0.5, a flat text has to
                // begin at 10.5 or later; one beginning at 9 is turned upright.
                if (gap > cell.flatLeft) {
                    distance.text.setRotation(kBppUpright);
                    distance.place(middle);
                    cell.uprightLeft = bppMinX(distance.text);
                    cell.written = BppCell::kUpright;
                    const double over = gap - cell.uprightLeft;
                    if (over > 0.0) {
                        // The height is reduced by the overlap. With height 3 and a minimum of 2,
                        // an overlap of 0.5 gives a text 2.5 high, while 1.2 would give 1.8 and
                        // drops it. A result equal to the minimum is dropped too.
                        const double h = s.projDistanceTextHeight - over;
                        if (h <= s.projMinTextHeight) {
                            // The text object still holds the upright text at full height here, so
                            // the callback has to go by this state and not draw it.
                            cell.written = BppCell::kDropped;
                        } else {
                            distance.text.setHeight(h);
                            distance.place(middle);
                            cell.written = BppCell::kShrunk;
                        }
                    }
                }
            }
        }
        // The text belongs to this cell only until the callback returns; the next cell overwrites
        // it.
        each(cell);
    }
}

// The borders of a cell and its length, turned upright, shrunk or dropped
// where it does not fit.
void bppDistances(const BppStyle& style, const BppStyle::Settings& s, const BppBand& b,
                  const ZcArray<double>& points, bool cuts) {
    TqRsDisplayStyle* labelRow = style.displayProjDistanceLabel();
    TqRsDisplayStyle* borderRow = style.displayProjDistanceBorder();
    const bool borders = b.shows(borderRow);
    BppText distance(style.textStyle(), s.projDistanceTextHeight, 0.0, true, b.middle, b.database);
    labelRow->setEntityProperties(&distance.text, b.view);
    bppDistanceCells(style, s, b, points, cuts, distance, [&](const BppCell& cell) {
        if (borders) {
            // Set again for each cell, because the label of the cell before has put its own traits
            // in force.
            borderRow->setSubEntityTraits(&b.draw->subEntityTraits(), b.view);
            bppLine(b.draw, cell.left, b.bottom, cell.left, b.top);
            bppLine(b.draw, cell.right, b.bottom, cell.right, b.top);
        }
        // The borders are already drawn at this point, so a cell without a text still shows its
        // edges.
        if (cell.written == BppCell::kNotWritten || cell.written == BppCell::kDropped) return;
        labelRow->setSubEntityTraits(&b.draw->subEntityTraits(), b.view);
        distance.text.worldDraw(b.draw);
    });
}

// Each cut station's borders and length, framed by four lines, or a cross
// where the length does not fit.
void bppCutStations(const BppStyle& style, const BppStyle::Settings& s, const BppBand& b) {
    TqRsDisplayStyle* cutLabelRow = style.displayProjEquationLabel();
    TqRsDisplayStyle* cutBorderRow = style.displayProjEquationBorder();
    BppText cut(style.textStyle(), s.projEquationTextHeight, 0.0, true, b.middle, b.database);
    const auto cutValue = bppValue(TqSt::kValueDistance, s.projEquationFormat);
    const bool cutLabels = b.shows(cutLabelRow);
    const bool cutBorders = b.shows(cutBorderRow);
    for (int e = 0; e < b.equation.count(); ++e) {
        const double back = b.equation.at(e).startLength;
        const double ahead = b.equation.at(e).endLength;
        // Skips a cut too narrow to draw or with an end that is not shown, by the same limits as
        // the ordinary cells.
        if (std::fabs(b.strip.x(ahead) - b.strip.x(back)) < kBppShortestSegment ||
            !b.strip.shown(back) || !b.strip.shown(ahead))
            continue;
        double left = 0.0, right = 0.0;
        b.strip.ends(std::max(back, b.viewStart), std::min(ahead, b.viewEnd), left, right);
        const double mid = (left + right) / 2.0;
        if (cutBorders) {
            cutBorderRow->setSubEntityTraits(&b.draw->subEntityTraits(), b.view);
            bppLine(b.draw, left, b.bottom, left, b.top);
            bppLine(b.draw, right, b.bottom, right, b.top);
        }
        if (!cutLabels) continue;
        // Doubles as the drawn flag: it is set to 0 when the label does not fit, and the test
        // before drawing relies on that.
        double h = s.projEquationTextHeight;
        cut.text.setHeight(h);
        cut.text.setRotation(0.0);
        // The full length of the cut, even where its borders are clipped to the view.
        cut.text.setTextString(cutValue->valueString(std::fabs(ahead - back)).GetString());
        cut.place(mid);
        if (cutBorders) {
            // The extra 0.5 leaves room for the frame lines, which end 0.5 outside the label's
            // box. With the left border at 10 and a minimum distance of 1 the text has to begin at
            // 11.5.
            const double gap = left + s.projMinTextDist + 0.5;
            if (gap > bppMinX(cut.text)) {
                cut.text.setRotation(kBppUpright);
                cut.place(mid);
                const double over = gap - bppMinX(cut.text);
                if (over > 0.0) {
                    h = s.projEquationTextHeight - over;
                    if (h > s.projMinTextHeight) {
                        cut.text.setHeight(h);
                        cut.place(mid);
                    } else {
                        h = 0.0;
                    }
                }
            }
        }
        cutLabelRow->setSubEntityTraits(&b.draw->subEntityTraits(), b.view);
        // Starts as a single point in the middle and grows to the label's box only if the label is
        // drawn. With the middle at x 20 a dropped label makes the lines end at 19.5 and 20.5; a
        // box over 18..22 moves those ends to 17.5 and 22.5.
        ZcGePoint2d lo(mid, b.middle), hi(mid, b.middle);
        if (std::fabs(h) > ZcGeContext::gTol.equalPoint()) {
            cut.text.worldDraw(b.draw);
            bppBox(cut.text).getMinMaxPoints(lo, hi);
        }
        // Around a drawn label the four lines frame it; for a dropped one
        // they meet in the middle as a cross.
        bppLine(b.draw, left, b.bottom, lo.x - 0.5, lo.y - 0.5);
        bppLine(b.draw, left, b.top, lo.x - 0.5, hi.y + 0.5);
        bppLine(b.draw, right, b.bottom, hi.x + 0.5, lo.y - 0.5);
        bppLine(b.draw, right, b.top, hi.x + 0.5, hi.y + 0.5);
    }
}

}  // namespace

// Gives the stations the elevation rows start from, using the same collecting code. They are
// unsorted, may repeat, and are not yet limited to a strip or to the range of the second profile.
// The list is emptied first, so without a first profile it comes back empty.
void TqDbProfileViewBandStyleProfile::projElevationStations(TqDbAlignment* alignment,
                                                            TqDbProfile* profile1,
                                                            TqDbProfile* profile2,
                                                            ZcArray<double>& stations) const {
    assertReadEnabled();
    stations.removeAll();
    if (!profile1) return;
    // The stationing as a view of the alignment takes it.
    TqStStationEquations equations;
    // There is no view here to give the end of the stationing, so the first profile's end station
    // takes that part.
    TqPfBand::buildEquations(equations, profile1->endStation(), alignment);
    bppElevationPoints(m_settings, alignment, equations[TqSt::kStationDigits2], profile1, profile2,
                       nullptr, stations);
}

// The tolerance as a plain number, which the helper writes through its second argument; the
// tolerance object it also returns is not needed here.
double TqDbProfileViewBandStyleProfile::precisionTolerance() const {
    assertReadEnabled();
    double value = 0.0;
    TqPfBand::tolerance(m_settings.precision, value);
    return value;
}

// Draws the one row that the style's mode selects. The result is 1 on each path, including when
// there is nothing to draw, so it does not tell a caller whether anything appeared.
int TqDbProfileViewBandStyleProfile::drawBandProj(ZcGiWorldDraw* draw, double bottom,
                                                  TqDbProfileView* view, TqDbProfile* profile1,
                                                  TqDbProfile* profile2, double start, double end,
                                                  const ZcArray<CString>* stationDataNames) {
    assertReadEnabled();
    if (!draw || !view) return 1;
    const Settings& s = m_settings;
    TqDbAlignment* alignment = TqMtProfile::alignmentView();
    // Declared outside the band because the band refers into it until the last row is drawn.
    TqStStationEquations equations;
    const BppBand b = bppBand(*this, draw, view, alignment, equations, bottom, start, end);
    switch (s.projectGraphicMode) {
        case kProjectGraphicStations:
            bppStations(*this, s, b);
            return 1;
        case kProjectGraphicElevations:
        case kProjectGraphicElevationDifferences:
            bppElevations(*this, s, b, profile1, profile2, stationDataNames);
            return 1;
        case kProjectGraphicDistances:
            break;
        default:
            return 1;
    }
    bool cuts = false;
    ZcArray<double> points;
    if (!bppDistancePoints(*this, b, profile1, profile2, cuts, points)) return 1;
    bppDistances(*this, s, b, points, cuts);
    // Fills the gaps that bppDistances left out, and so depends on the same flag.
    if (cuts) bppCutStations(*this, s, b);
    return 1;
}

// Reports the cells of the distances row without drawing them, through the same division points
// and fitting steps as drawBandProj. Here the alignment comes from the caller. The list is emptied
// first, so another mode, a hidden row or a missing view leaves it empty.
void TqDbProfileViewBandStyleProfile::projDistanceCells(
    TqDbAlignment* alignment, double bottom, TqDbProfileView* view, TqDbProfile* profile1,
    TqDbProfile* profile2, double start, double end, ZcArray<ProjDistanceCell>& cells) const {
    assertReadEnabled();
    cells.removeAll();
    const Settings& s = m_settings;
    if (!view || !s.useProjectGraphic || s.projectGraphicMode != kProjectGraphicDistances) return;
    TqStStationEquations equations;
    const BppBand b = bppBand(*this, nullptr, view, alignment, equations, bottom, start, end);
    bool cuts = false;
    ZcArray<double> points;
    if (!bppDistancePoints(*this, b, profile1, profile2, cuts, points)) return;
    BppText distance(textStyle(), s.projDistanceTextHeight, 0.0, true, b.middle, b.database);
    // The label component can be missing when only the borders show; the cells are then still laid
    // out, without texts.
    if (TqRsDisplayStyle* labelRow = displayProjDistanceLabel())
        labelRow->setEntityProperties(&distance.text, b.view);
    // The cell is a local of the loop that calls this, so a copy is kept.
    bppDistanceCells(*this, s, b, points, cuts, distance,
                     [&](const ProjDistanceCell& cell) { cells.append(cell); });
}
