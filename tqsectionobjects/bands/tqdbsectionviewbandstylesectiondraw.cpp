// The drawing of a section data band: its offset steps, section points,
// projections, alignment marks and distances, each item placed in a box
// across the band that the location callback reads from layout_data.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "com/colevariant.h"
#include "../internal/tqscbandlayouts.h"
#include "tqbase/tqbsfunctions.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesection.h"
#include "tqsectionobjects/tqrscrosssectionpoint.h"
#include "tqsectionobjects/tqrssectionviewalignment.h"
#include "tqsectionobjects/tqrssectionviewalignmentset.h"
#include "tqsectionobjects/tqrssectionviewprojection.h"
#include "tqsectionobjects/tqrssectionviewprojectionset.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqstyles/tqrsstyleselector.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgetol.h"

// drawBand fills this before each drawLayout call, and the two layout callbacks read it back,
// since their arguments carry neither the view nor the item. Being static, it is shared by all
// styles of the class, so a style picked by the selector draws with the values set by the style
// that owns the band.
TqDbSectionViewBandStyleSection::LayoutData TqDbSectionViewBandStyleSection::layout_data;

namespace {

// Stands for a missing elevation. It is tested with ==, so it must stay exactly the number that
// elevationAt gives where a section has no elevation.
constexpr double kSddNoValue = -1e20;
// An offset inside the view, its ends within this much.
constexpr double kSddOffsetSlack = 1e-10;
// A span narrower than this in the drawing gets no item.
constexpr double kSddNarrowest = 0.001;

// The slack keeps an item that sits on the view's edge from being lost to rounding: with a left
// offset of -20, an offset of -20.00000000005 still counts as inside.
bool sddInsideView(TqDbSectionView* view, double offset) {
    return offset >= view->leftOffset() - kSddOffsetSlack &&
           offset <= view->rightOffset() + kSddOffsetSlack;
}

// Elevation 0 is passed because only x is used; the y of an item comes from the band, not from the
// section.
double sddX(TqDbSectionView* view, double offset) {
    return view->transToAcad(offset, 0.0, false).x;
}

// (offset, elevation) of the visible points of the section, in point order.
std::vector<ZcGePoint2d> sddVisiblePoints(TqDbCrossSection* section) {
    std::vector<ZcGePoint2d> points;
    // An absent section gives an empty list, so callers need no null test of their own.
    if (!section) return points;
    for (int i = 0; i < section->pointCount(); ++i) {
        const TqRsCrossSectionPoint* point = section->pointAt(i);
        if (point && point->visibility()) points.emplace_back(point->offset(), point->elevation());
    }
    return points;
}

// The marker is tested before rounding, because rounding could change it and the callers' == tests
// would then take it for a real elevation.
double sddRounded(TqDbCrossSection* section, double offset) {
    const double elevation = section->elevationAt(offset);
    if (elevation == kSddNoValue) return kSddNoValue;
    return tqstRoundSectionElevation(elevation, zcdbHostApplicationServices()->workingDatabase());
}

}  // namespace

// Gives the multiples of the interval strictly between left and right, going outwards from 0 and
// not sorted. Interval 5 between -12 and 12 gives 0, -5, -10, 5, 10; a multiple equal to a limit
// is left out. When 0 is not between the limits the walk still starts there, so 3 to 12 gives 0,
// 5, 10 and the caller has to drop the 0.
std::vector<double> TqDbSectionViewBandStyleSection::offsetSteps(double interval, double left,
                                                                 double right) {
    std::vector<double> steps;
    // With a zero or negative interval the multiples would never reach the limit and the loops
    // below would not end.
    if (interval <= 0.0) return steps;
    // The multiples are distinct but for 0, which both sides start from.
    if (left < 0.0)
        for (long k = 0;; ++k) {
            // Each step is multiplied out from k rather than added to the last one, so rounding
            // errors do not build up along a long view.
            const double value = -interval * static_cast<double>(k);
            if (!(value > left)) break;
            steps.push_back(value);
        }
    if (right > 0.0)
        for (long k = left < 0.0 ? 1 : 0;; ++k) {
            const double value = interval * static_cast<double>(k);
            if (!(value < right)) break;
            steps.push_back(value);
        }
    return steps;
}

// Thins the list in place, measuring each value from the last one kept and not from its neighbour.
// With a weeding of 0.5, the values 0, 0.4, 0.8, 1.2 become 0, 0.8. The first value is always
// kept, a weeding of 0 changes nothing, and the values should come in sorted.
void TqDbSectionViewBandStyleSection::weed(std::vector<double>& values, double weeding) {
    if (weeding == 0.0 || values.empty()) return;
    std::size_t kept = 1;
    for (std::size_t i = 1; i < values.size(); ++i)
        if (std::fabs(values[i] - values[kept - 1]) >= weeding) values[kept++] = values[i];
    values.resize(kept);
}

// Because the comparison runs from neighbour to neighbour, a chain of close values shrinks to its
// first one: with a tolerance of 0.1, the values 0, 0.06, 0.12 leave only 0, although 0.12 is
// further than the tolerance from it.
void TqDbSectionViewBandStyleSection::sortAndMerge(std::vector<double>& values, double tolerance) {
    std::sort(values.begin(), values.end());
    if (values.empty()) return;
    const ZcGeTol tol(tolerance, tolerance);
    std::size_t kept = 1;
    // Each entry is compared with the one before it in the sorted list.
    double previous = values[0];
    for (std::size_t i = 1; i < values.size(); ++i) {
        const double value = values[i];
        if (!isEqual(value, previous, tol)) values[kept++] = value;
        previous = value;
    }
    values.resize(kept);
}

// Collects the offsets at which distance spans start and end, from each source whose switch is on,
// and returns them in rising order. drawBand pairs neighbours into spans. Offsets outside the view
// may be among them; drawBand drops or clips those spans.
std::vector<double> TqDbSectionViewBandStyleSection::boundingOffsets(
    TqDbSectionView* view, TqDbCrossSection* section1, TqDbCrossSection* section2, double weeding,
    const std::vector<double>& majors, const std::vector<double>& minors) const {
    std::vector<double> bounds;
    // Catches only exactly equal offsets, such as a major and a minor step on the same multiple.
    // Nearly equal ones are left to sortAndMerge at the end.
    std::unordered_set<double> seen;
    const auto add = [&](double value) {
        if (seen.insert(value).second) bounds.push_back(value);
    };
    if (m_centerlineUse) add(0.0);
    if (m_alignmentExistingUse || m_alignmentDesignedUse) {
        const TqRsSectionViewAlignmentSet& marks = view->alignmentSet();
        for (int i = 0; i < marks.count(); ++i) {
            const TqRsSectionViewAlignment* mark = marks.at(i);
            if (!mark) continue;
            // A mark of type 0 counts under the existing switch, type 1 under the designed one,
            // and type 2 under either.
            const int type = mark->alignmentType();
            if ((m_alignmentExistingUse && (type == 0 || type == 2)) ||
                (m_alignmentDesignedUse && (type == 1 || type == 2)))
                add(mark->offset());
        }
    }
    if (m_majorOffsetUse && m_majorOffsetInterval > 0.0)
        for (double value : majors) add(value);
    if (m_minorOffsetUse && m_minorOffsetInterval > 0.0)
        for (double value : minors) add(value);
    // A surface that is switched off goes into the list as null, so the one test below skips it
    // and an absent section alike.
    for (TqDbCrossSection* section :
         {m_surface1UsePoint ? section1 : nullptr, m_surface2UsePoint ? section2 : nullptr}) {
        if (!section) continue;
        ZcGeDoubleArray offsets;
        section->getPointOffset(offsets, weeding, true);
        for (int i = 0; i < offsets.length(); ++i) add(offsets[i]);
    }
    if (m_projectionUse) {
        const TqRsSectionViewProjectionSet& projections = view->projectionSet();
        std::vector<double> offsets;
        for (int i = 0; i < projections.count(); ++i)
            if (const TqRsSectionViewProjection* projection = projections.at(i))
                offsets.push_back(projection->offset());
        // Sorting has to come first: unique removes only adjacent duplicates, and weed measures
        // each offset from the last one kept.
        std::sort(offsets.begin(), offsets.end());
        offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
        weed(offsets, weeding);
        for (double value : offsets) add(value);
    }
    // The tolerance is the one drawBand derives from the precision, so drawBand must set it before
    // calling this method.
    sortAndMerge(bounds, layout_data.tolerance);
    return bounds;
}

// Draws the kinds of item one after another, each time setting layout_data and then letting a
// layout ask the callbacks for its places and values. Returns 0 when there is nothing to draw on
// or the view is not a plan view, and 1 otherwise, even if no item was drawn.
int TqDbSectionViewBandStyleSection::drawBand(ZcGiWorldDraw* draw, double bandBottom,
                                              TqDbSectionView* view, TqDbCrossSection* section1,
                                              TqDbCrossSection* section2, double weeding,
                                              const TqRsStyleSelector* selector) {
    assertReadEnabled();
    if (!draw || !view || !isView2D(draw)) return 0;
    LayoutData& d = layout_data;
    // This comes to 10 to the power of minus the precision: precision 2 gives 10 / 1000 = 0.01. It
    // serves both to merge span ends and to compare a distance with the muted one.
    d.tolerance = 10.0 / std::pow(10.0, m_precision + 1);
    d.section1 = section1;
    d.section2 = section2;
    // The value callback answers projection and alignment names only while these pointers are set,
    // so pointers left from an earlier band must not remain.
    d.projection = nullptr;
    d.alignment = nullptr;
    // With no stored elevation, the value callback asks the section for its elevation at the
    // current offset.
    d.elevation1 = d.elevation2 = kSddNoValue;
    d.topY = bandBottom + height();
    d.bottomY = bandBottom;
    // An item at a single offset gets a box of no width, so its left, centre and right places
    // share one x, and its distance is 0.
    const auto atPoint = [&](double offset) {
        d.offset = d.startOffset = d.endOffset = offset;
        d.leftX = d.rightX = sddX(view, offset);
    };

    // Both step lists are built even if their items are hidden, because boundingOffsets uses them
    // for the distance spans.
    const std::vector<double> majors =
        offsetSteps(m_majorOffsetInterval, view->leftOffset(), view->rightOffset());
    const std::vector<double> minors =
        offsetSteps(m_minorOffsetInterval, view->leftOffset(), view->rightOffset());
    const struct {
        int component;
        const std::vector<double>* steps;
        TqRsLabelLayout* layout;
    } stepKinds[2] = {{3, &majors, &layoutMajorOffset()}, {4, &minors, &layoutMinorOffset()}};
    // A shared multiple is drawn by both layouts when both are shown: with intervals 10 and 5,
    // offset 10 gets a major and a minor item.
    for (const auto& kind : stepKinds) {
        if (!shows(kind.component, view)) continue;
        for (double value : *kind.steps) {
            // Needed because offsetSteps starts from 0 even when the view does not contain it.
            if (!sddInsideView(view, value)) continue;
            atPoint(value);
            kind.layout->drawLayout(draw, view);
        }
    }

    const struct {
        int component;
        TqDbCrossSection* section;
        TqRsLabelLayout* layout;
        bool first;
    } pointKinds[2] = {{5, section1, &layoutSurface1Point(), true},
                       {6, section2, &layoutSurface2Point(), false}};
    for (const auto& kind : pointKinds) {
        if (!kind.section || !shows(kind.component, view)) continue;
        std::vector<ZcGePoint2d> points = sddVisiblePoints(kind.section);
        // The same rule as weed, applied to whole points so that each kept offset stays with its
        // own elevation.
        if (weeding != 0.0 && !points.empty()) {
            std::size_t kept = 1;
            for (std::size_t i = 1; i < points.size(); ++i)
                if (std::fabs(points[i].x - points[kept - 1].x) >= weeding)
                    points[kept++] = points[i];
            points.resize(kept);
        }
        for (const ZcGePoint2d& point : points) {
            if (!sddInsideView(view, point.x)) continue;
            atPoint(point.x);
            // Only the elevation of the point's own surface is stored. For the other surface the
            // value callback falls back on elevationAt at this offset, so a label can show both.
            d.elevation1 = kind.first ? point.y : kSddNoValue;
            d.elevation2 = kind.first ? kSddNoValue : point.y;
            kind.layout->drawLayout(draw, view);
        }
        // Clears the last point's elevations so that later items do not show them as their own.
        d.elevation1 = d.elevation2 = kSddNoValue;
    }

    if (shows(8, view)) {
        const TqRsSectionViewProjectionSet& projections = view->projectionSet();
        for (int i = 0; i < projections.count(); ++i) {
            TqRsSectionViewProjection* projection = projections.at(i);
            if (!projection || !projection->visibility() ||
                !sddInsideView(view, projection->offset()))
                continue;
            // The value callback reads the projection's data through this pointer; the location
            // callback needs only the x values.
            d.projection = projection;
            d.leftX = d.rightX = sddX(view, projection->offset());
            layoutProjection().drawLayout(draw, view);
        }
        // Cleared so that projection names give no value in the items drawn after this.
        d.projection = nullptr;
    }

    if (shows(9, view)) {
        const TqRsSectionViewAlignmentSet& marks = view->alignmentSet();
        for (int i = 0; i < marks.count(); ++i) {
            TqRsSectionViewAlignment* mark = marks.at(i);
            if (!mark || !mark->visibility() || !sddInsideView(view, mark->offset())) continue;
            d.alignment = mark;
            d.leftX = d.rightX = sddX(view, mark->offset());
            layoutAlignment().drawLayout(draw, view);
        }
        // Cleared for the same reason: distance items must not answer alignment names.
        d.alignment = nullptr;
    }

    if (shows(7, view)) {
        // The muted distance is that of the style drawing the band, and it also holds for spans
        // drawn by a style from the selector.
        d.muteDistance = m_muteDistance;
        const std::vector<double> bounds =
            boundingOffsets(view, section1, section2, weeding, majors, minors);
        // Written as i + 1 < size because size - 1 would wrap round to a huge number for an empty
        // list.
        for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
            const double a = bounds[i], b = bounds[i + 1];
            // Measured in the drawing between the unclipped ends; the selector also chooses its
            // style by this width.
            const double width = std::fabs(sddX(view, b) - sddX(view, a));
            if (width <= kSddNarrowest) continue;
            if (!sddInsideView(view, a) && !sddInsideView(view, b)) continue;
            // A span with one end in view is cut at the edge, and its distance is that of the
            // visible part: in a view from -20 to 20, the span 15 to 25 becomes 15 to 20 and reads
            // 5.
            d.startOffset = a < view->leftOffset() ? view->leftOffset() : a;
            d.endOffset = b > view->rightOffset() ? view->rightOffset() : b;
            d.leftX = sddX(view, d.startOffset);
            d.rightX = sddX(view, d.endOffset);
            ZcDbObjectId chosen;
            if (selector && selector->useSelector() && selector->getStyleId(width, chosen)) {
                // The selector's style draws its distance item; one that is
                // no data band style leaves the span unlabelled.
                ZcDbObjectPointer<TqDbSectionViewBandStyleSection> other(chosen, ZcDb::kForRead);
                if (other.openStatus() == Zcad::eOk) other->layoutDistance().drawLayout(draw, view);
                continue;
            }
            layoutDistance().drawLayout(draw, view);
        }
    }
    return 1;
}

// Turns one of nine box codes into a point. The codes must be consecutive, row by row from the top
// and left to right within a row: kBoxTopLeft + 5 gives column 2, row 1, the middle of the right
// side. Any other code returns 0 and leaves the point alone.
int TqDbSectionViewBandStyleSection::layout_FeatureGetLocation(unsigned int code,
                                                               ZcGePoint2d& point,
                                                               const TqRsLabelEntity*) {
    const LayoutData& d = layout_data;
    // The range is tested first because the subtraction below is unsigned and would wrap for a
    // smaller code.
    if (code < tqsc::kBoxTopLeft || code > tqsc::kBoxBottomRight) return 0;
    const unsigned int column = (code - tqsc::kBoxTopLeft) % 3;
    const unsigned int row = (code - tqsc::kBoxTopLeft) / 3;
    const double x = column == 0   ? d.leftX
                     : column == 1 ? d.leftX + std::fabs(d.rightX - d.leftX) * 0.5
                                   : d.rightX;
    const double y = row == 0   ? d.topY
                     : row == 1 ? d.bottomY + std::fabs(d.topY - d.bottomY) * 0.5
                                : d.bottomY;
    point.set(x, y);
    return 1;
}

// Looks up a value by its field name for the item now in layout_data. Returns 1 with the value
// set, or 0 when the name is unknown or the item has no such value.
int TqDbSectionViewBandStyleSection::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                            const TqStValue*) {
    const LayoutData& d = layout_data;
    const auto elevation = [&](TqDbCrossSection* section, double stored) {
        if (!section) return 0;
        const double found = stored != kSddNoValue ? stored : section->elevationAt(d.offset);
        if (found == kSddNoValue) return 0;
        value = found;
        return 1;
    };
    // Subtracts elevations that are already rounded, so the result agrees with the rounded
    // figures. If rounding keeps two decimals, 10.004 and 9.996 both become 10.00 and the
    // difference is 0, not 0.008.
    const auto difference = [&](TqDbCrossSection* from, TqDbCrossSection* less) {
        if (!from || !less) return 0;
        const double e1 = sddRounded(from, d.offset), e2 = sddRounded(less, d.offset);
        if (e1 == kSddNoValue || e2 == kSddNoValue) return 0;
        value = e1 - e2;
        return 1;
    };
    if (name == L"Значение смещения") {
        value = d.offset;
    } else if (name == L"Отметка Сечения 1") {
        return elevation(d.section1, d.elevation1);
    } else if (name == L"Отметка Сечения 2") {
        return elevation(d.section2, d.elevation2);
    } else if (name == L"Разность отметок Сечение 1 - Сечение 2") {
        return difference(d.section1, d.section2);
    } else if (name == L"Разность отметок Сечение 2 - Сечение 1") {
        return difference(d.section2, d.section1);
    } else if (name == L"Смещение начала") {
        value = d.startOffset;
    } else if (name == L"Смещение конца") {
        value = d.endOffset;
    } else if (name == L"Расстояние") {
        const double distance = d.endOffset - d.startOffset;
        // A span as long as the muted distance gets no distance value: with precision 2 and a
        // muted distance of 5, a span of 5.004 stays without one.
        if (isEqual(distance, d.muteDistance, ZcGeTol(d.tolerance, d.tolerance))) return 0;
        value = distance;
    } else if (d.alignment && name == L"Смещение оси") {
        // This and the following alignment names count only while an alignment mark is being
        // drawn; for other items they fall through to the final 0.
        value = d.alignment->offset();
    } else if (d.alignment && name == L"Отметка профиля") {
        value = d.alignment->elevation();
    } else if (d.alignment && name == L"Отметка другого профиля") {
        value = d.alignment->profileOtherElevation();
    } else if (d.alignment && name == L"Разность отметок") {
        value = d.alignment->elevationDifference();
    } else if (d.alignment && name == L"Трасса - Название") {
        value = d.alignment->name();
    } else if (d.alignment && name == L"Трасса - Описание") {
        value = d.alignment->description();
    } else if (d.alignment && name == L"Профиль - Название") {
        value = d.alignment->profileName();
    } else if (d.alignment && name == L"Другой профиль - Название") {
        value = d.alignment->profileOtherName();
    } else if (d.projection && name == L"Смещение") {
        value = d.projection->offset();
    } else if (d.projection && name == L"Отметка") {
        value = d.projection->elevation();
    } else if (d.projection && name == L"Название проекции") {
        value = d.projection->name();
    } else if (d.projection && name == L"Описание проекции") {
        value = d.projection->description();
    } else if (d.projection && name == TqSc::kFeatureProjectedObjectType) {
        // A type the list does not know is shown as the user's own.
        const CString known = TqSc::projectedObjectName(d.projection->objectType());
        value = known.IsEmpty() ? CString(TqSc::kProjectedObjectNames[0]) : known;
    } else if (d.projection && name == L"Семантика - Материал") {
        value = d.projection->semanticMaterial();
    } else if (d.projection && name == L"Семантика - Диаметр") {
        value = d.projection->semanticDiameter();
    } else if (d.projection && name == L"Семантика - Количество") {
        // The cast gives the variant an integer of one definite type.
        value = static_cast<long>(d.projection->semanticCount());
    } else if (d.projection && name == L"Семантика - Примечание") {
        value = d.projection->semanticNote();
    } else if (d.projection && name == L"Название слоя") {
        value = d.projection->objectLayerName();
    } else {
        return 0;
    }
    return 1;
}
