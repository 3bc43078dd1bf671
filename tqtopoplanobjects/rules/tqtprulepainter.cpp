/*
 * Lays the lines of a rule view along a composite curve as separate drawn curves and placed signs.
 * The constructor splits the composite into segments and works out the sideways shift and width
 * factor. For each line, walkLine goes through the segments: walkSegment turns the pattern into
 * signed lengths, carrying a WalkState over the corners, and curvesFromEntries turns the drawn
 * runs into curves. All this happens on the axis; the result is then moved to the line's parallel
 * through m_offset, whose distance is set anew for each line. tqtpChainRuleLine joins the finished
 * curves into polylines.
 */
#include "../internal/tqtprulepainter.h"

#include <algorithm>
#include <cmath>

#include "tqtopoplanobjects/ctpdatarule.h"
#include "tqtopoplanobjects/tqtcobdatacache.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtopoplanobjects/tqtpcurvefunctions.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgeline3d.h"
#include "zrx/ge/zcgelineseg3d.h"

namespace {

TqTcObDataCache* rulePainterCache() {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    return app ? app->dataCache() : nullptr;
}

}  // namespace

// One signed length of a segment (positive drawn, zero or negative not)
// with what made it.
struct TqTpRulePainter::Entry {
    enum Kind { kStroke, kSign, kStretch };
    double length = 0.0;
    Kind kind = kStroke;
    // Held by kSign entries, whose own length is 0: they mark a spot between the undrawn halves
    // around the sign.
    std::unique_ptr<TqTpGiTrait> sign;
    // Used by kStretch entries, whose length is unknown until the segment's fixed elements are
    // laid: +1 becomes a stroke, -1 a gap.
    int direction = 1;
};

// Carried from segment to segment: the element index, the pen (+1 drawn,
// -1 not) and the distance used of the segment (at a change of segment
// what is carried into the next one).
struct TqTpRulePainter::WalkState {
    int k = 0;
    int p = 1;
    double t = 0.0;
    // Set when a whole cycle of the pattern advanced by nothing.
    bool stalled = false;
};

CTpDataRuleView* TqTpRulePainter::findView(const ZcDbObjectId& ruleId, int graphView,
                                           ZcDbDatabase* database) {
    TqTcObDataCache* cache = rulePainterCache();
    CTpDataRule* rule = nullptr;
    // A missing application or cache, a null id and a rule that cannot be fetched all end in the
    // same null answer.
    if (!cache || ruleId.isNull() || !cache->GetDataRule(rule, ruleId, database) || !rule)
        return nullptr;
    return rule->GetView(graphView);
}

TqTpRulePainter::TqTpRulePainter(CTpDataRuleView& view, const TqTpRuleInput& input,
                                 const ZcGeCompositeCurve3d& composite)
    : m_view(view), m_input(input), m_offset(composite, 0.0) {
    ZcGeVoidPointerArray pieces;
    composite.getCurveList(pieces);
    for (void* p : pieces) {
        // The painter takes ownership of each piece. m_segments and m_lengths grow together, so
        // one index serves both.
        std::unique_ptr<ZcGeCurve3d> curve(static_cast<ZcGeCurve3d*>(p));
        ZcGeInterval range;
        curve->getInterval(range);
        m_lengths.push_back(curve->length(range.lowerBound(), range.upperBound()));
        m_segments.push_back(std::move(curve));
    }
    const double s = m_input.scale;
    // Space kept free of signs near the segment ends, in drawing units.
    m_vertexGap = view.GetPlinegen() != 0 ? view.GetVertexBorder() * s : 0.0;
    if (view.GetOffsetRequest() != 0) {
        // Lines all on the axis span nothing: the asked width cannot be
        // shared out, so the offsets stay as the rule has them.
        const double span = view.width();
        // A user width of 0 counts as 1. An asked width of 6 over a span of 3 gives a factor of 2,
        // which walkLine applies to offsets but not to line widths.
        const double asked = m_input.userWidth != 0.0 ? m_input.userWidth : 1.0;
        m_widthFactor = span != 0.0 ? asked / span : 1.0;
    }
    double left = 0.0, right = 0.0;
    view.getWidthLeft(left);
    view.getWidthRight(right);
    // The shift is in rule units, since walkLine scales it together with the offset. With left 2
    // and right 4 the cases give -2, 1 and 4: case 1 brings a line at offset 2 onto the axis, case
    // 3 one at offset -4.
    switch (m_input.justification) {
        case 1:
            m_shift = -left;
            break;
        case 2:
            m_shift = (right - left) / 2.0;
            break;
        case 3:
            m_shift = right;
            break;
        default:
            m_shift = 0.0;
            break;
    }
}

TqTpRulePainter::~TqTpRulePainter() = default;

int TqTpRulePainter::lineCount() const {
    return m_view.GetCountLine();
}

ZcGePoint3d TqTpRulePainter::pointAt(int segment, double distance) const {
    const ZcGeCurve3d& curve = *m_segments[static_cast<std::size_t>(segment)];
    ZcGeInterval range;
    curve.getInterval(range);
    // An arc's parameter is an angle, so the distance is divided by the radius: 1 along a radius
    // of 2 advances 0.5 radians.
    if (curve.type() == ZcGe::kCircArc3d) {
        const auto& arc = static_cast<const ZcGeCircArc3d&>(curve);
        return arc.evalPoint(range.lowerBound() + distance / arc.radius());
    }
    const double length = m_lengths[static_cast<std::size_t>(segment)];
    // Other curves take the distance as a share of the parameter range, which suits straight
    // segments: 2.5 of length 10 is a quarter of the range. A segment of no length answers its
    // start.
    const double u = length > 0.0 ? distance / length : 0.0;
    return curve.evalPoint(range.lowerBound() + u * (range.upperBound() - range.lowerBound()));
}

// Called when a sign is made, and again by walkSegment once stretch slots have pushed it along.
void TqTpRulePainter::placeSign(TqTpGiTrait& sign, int segment, double distance) const {
    const ZcGeCurve3d& curve = *m_segments[static_cast<std::size_t>(segment)];
    ZcGePoint3d position = pointAt(segment, distance);
    ZcGeVector3d direction = ZcGeVector3d::kXAxis;
    if (curve.type() == ZcGe::kCircArc3d) {
        ZcGeLine3d tangent;
        if (static_cast<const ZcGeCircArc3d&>(curve).tangent(position, tangent))
            direction = -tangent.direction();
    } else {
        ZcGeInterval range;
        ZcGePoint3d start, end;
        curve.getInterval(range, start, end);
        // Coinciding ends have no direction to normalise, so the X axis stays.
        if (!start.isEqualTo(end)) direction = (end - start).normal();
    }
    if (m_input.flattenSigns) position.z = 0.0;
    sign.setPosition(position);
    sign.setDirectionAngle(direction.angleOnPlane(m_input.anglePlane));
}

std::unique_ptr<TqTpGiTrait> TqTpRulePainter::makeSign(const CTpDataTrait& payload,
                                                       const CTpDataRuleSign& element, int segment,
                                                       double distance) const {
    // The owner is left unset here; worldDraw draws nothing until setOwner has been called.
    auto sign = std::make_unique<TqTpGiTrait>(payload);
    placeSign(*sign, segment, distance);
    sign->setSignAngle(element.GetAngle());
    sign->setScale(element.GetScale() * m_input.scale);
    sign->setOutputScale(m_input.scale);
    sign->setShift(ZcGeVector2d(element.GetShiftX(), element.GetShiftY()));
    sign->setNormal(m_input.signNormal);
    return sign;
}

// Fills entries with the signed lengths for one segment and answers false when a sign's payload
// cannot be fetched. On entry st.t is the part already taken by an element that ran over the last
// corner, and must be less than the segment's length.
bool TqTpRulePainter::walkSegment(const CTpDataRuleLine& ruleLine, int segment, WalkState& st,
                                  std::vector<Entry>& entries) {
    const double l = m_lengths[static_cast<std::size_t>(segment)];
    const double s = m_input.scale;
    const double h = m_vertexGap;
    const int count = ruleLine.GetCountSubObject();
    auto add = [&entries](double length, Entry::Kind kind = Entry::kStroke) {
        entries.push_back(Entry{length, kind, nullptr, 1});
    };
    if (st.t != 0.0) add(st.p * st.t);
    bool stretch = false;
    int q = 1;
    bool wrapped = false;
    double tAtWrap = 0.0;
    for (;;) {
        if (st.k >= count) {
            // A pattern with a stretch runs through once and does not repeat within the segment.
            // st.k stays past the end, so the next segment starts the pattern afresh.
            if (stretch) break;
            // A whole cycle that used nothing of the segment would repeat for ever.
            if (wrapped && st.t <= tAtWrap) {
                st.stalled = true;
                return true;
            }
            wrapped = true;
            tAtWrap = st.t;
            st.k = 0;
        }
        const CTpDataRuleSign* element = ruleLine.GetSubObject(st.k);
        // A null element counts as unset and is stepped over.
        const int type = element ? element->GetType() : CTpDataRuleSign::kUnset;
        if (type == CTpDataRuleSign::kDash) {
            const double d = element->GetLength() * s;
            st.p = d >= 0.0 ? 1 : -1;
            // The entry is cut at the segment's end but st.t is not, so the excess carries on. On
            // a length of 9, dashes 4, -2, 4 give entries 4, -2, 3 and st.t 10; the missing 1
            // opens the next segment.
            add(l > std::fabs(d) + st.t ? d : (l - st.t) * st.p);
            ++st.k;
            st.t += std::fabs(d);
        } else if (type == CTpDataRuleSign::kPointSign) {
            TqTcObDataCache* cache = rulePainterCache();
            CTpDataTrait* payload = nullptr;
            if (!cache || !cache->GetDataTrait(payload, element->GetID(), m_input.database) ||
                !payload)
                return false;
            const double m = element->GetScale() * s;
            const double left = m * payload->getBoundLeftBottom().x;
            const double right = m * payload->getBoundRightTop().x;
            const double len = std::fabs(left) + std::fabs(right);
            // What is still missing to reach the vertex gap: st.t 0.5 and a gap of 2 give 1.5, and
            // a position beyond the gap gives 0.
            const double lead = st.t > h ? 0.0 : std::fabs(st.t - h);
            if (l >= std::max(lead, st.t) + len + h) {
                if (lead != 0.0) {
                    add(st.p * lead);
                    st.t += lead;
                }
                // The sign's bounds leave a hole in the line. Bounds from -1 to 2 at a factor of 1
                // give the entries -1, sign, -2, with the sign's origin 1 further along.
                if (left != 0.0) add(left);
                entries.push_back(
                    Entry{0.0, Entry::kSign,
                          makeSign(*payload, *element, segment, std::fabs(left) + st.t), 1});
                if (right != 0.0) add(-right);
                ++st.k;
                st.t += len;
            } else {
                // Tried again on the next segment; this one is filled with the pen.
                add((l - st.t) * st.p);
                st.t = l;
            }
        } else if (type == CTpDataRuleSign::kStretch) {
            // Just the sign of the length counts; its size is replaced by the slot's share below.
            q = element->GetLength() * s >= 0.0 ? 1 : -1;
            entries.push_back(Entry{0.0, Entry::kStretch, nullptr, q});
            ++st.k;
            stretch = true;
        } else {
            ++st.k;
        }
        if (st.t >= l) {
            if (!stretch) return true;
            break;
        }
    }
    // The stretch slots share what the fixed elements leave of the segment.
    const double rest = l - st.t;
    if (rest >= 0.0) {
        const auto slots = std::count_if(entries.begin(), entries.end(),
                                         [](const Entry& e) { return e.kind == Entry::kStretch; });
        double walked = 0.0;
        for (Entry& e : entries) {
            if (e.kind == Entry::kStretch)
                e.length = rest / static_cast<double>(slots) * e.direction;
            // The position given when the sign was made did not count the slots before it.
            if (e.kind == Entry::kSign) placeSign(*e.sign, segment, walked);
            walked += std::fabs(e.length);
        }
    } else {
        // The fixed elements overran the segment: they are dropped, signs included, for one length
        // that is drawn or not as the last stretch directs.
        entries.clear();
        entries.push_back(Entry{q * l, Entry::kStroke, nullptr, 1});
    }
    // Nothing is carried past a segment that had a stretch.
    st.t = l;
    return true;
}

void TqTpRulePainter::curvesFromEntries(int segment, std::vector<Entry>& entries,
                                        TqTpRuleLine& line) const {
    const ZcGeCurve3d& curve = *m_segments[static_cast<std::size_t>(segment)];
    const double l = m_lengths[static_cast<std::size_t>(segment)];
    auto piece = [&](double from, double to) {
        if (curve.type() == ZcGe::kCircArc3d) {
            line.curves.push_back(std::make_unique<ZcGeCircArc3d>(
                pointAt(segment, from), pointAt(segment, (from + to) / 2.0), pointAt(segment, to)));
        } else {
            line.curves.push_back(
                std::make_unique<ZcGeLineSeg3d>(pointAt(segment, from), pointAt(segment, to)));
        }
    };
    double run = 0.0, walked = 0.0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double e = entries[i].length;
        // Neighbouring positive lengths merge into one curve, and a zero or negative one ends it.
        // On a length of 10, entries 3, 2, -1, 4 give curves from 0 to 5 and from 6 to 10.
        if (e > 0.0) {
            run += e;
        } else if (run > 0.0) {
            piece(walked - run, walked);
            run = 0.0;
        }
        walked += std::fabs(e);
        // The last run is measured back from the segment's end, so rounding in the sum leaves no
        // gap at the corner.
        if (i + 1 == entries.size() && run > 0.0) piece(l - run, l);
    }
    for (Entry& e : entries)
        if (e.sign) line.signs.push_back(std::move(e.sign));
    // walkLine reuses the same vector for the next segment.
    entries.clear();
}

bool TqTpRulePainter::walkLine(int index, TqTpRuleLine& line) {
    line = TqTpRuleLine();
    CTpDataRuleLine* ruleLine = m_view.GetLine(index);
    if (!ruleLine) return true;
    const double s = m_input.scale;
    const double offset = (ruleLine->GetOffset() + m_shift) * s * m_widthFactor;
    line.width = ruleLine->GetWidth() * s;
    line.colorIndex = ruleLine->GetColorIndex();
    const double indent = ruleLine->GetIndent() * s;
    if (ruleLine->GetCountSubObject() == 0) {
        // A line without elements is given one dash, which repeats into a solid stroke. It is
        // added to the view's own line and so is still there on the next call; it is deleted here
        // just when the line refuses it.
        auto* dash = new CTpDataRuleSign(1.0, CTpDataRuleSign::kDash);
        if (!ruleLine->AddSubObject(dash)) delete dash;
    }
    m_offset.SetOffsetDistance(offset);
    WalkState st;
    st.p = indent >= 0.0 ? 1 : -1;
    // The indent enters as if carried from an earlier segment: drawn when positive, a gap when
    // negative.
    st.t = std::fabs(indent);
    std::vector<Entry> entries;
    for (int i = 0; i < static_cast<int>(m_segments.size()) && !st.stalled; ++i) {
        const double l = m_lengths[static_cast<std::size_t>(i)];
        if (l > st.t) {
            if (!walkSegment(*ruleLine, i, st, entries)) {
                // Without a payload for one of its signs the line comes back empty, not half
                // drawn.
                line = TqTpRuleLine();
                return false;
            }
        } else {
            // The carried part covers the whole segment: 5 carried into a length of 3 fills it and
            // leaves 2.
            entries.push_back(Entry{st.p * l, Entry::kStroke, nullptr, 1});
        }
        curvesFromEntries(i, entries, line);
        // Unless the walk stalled, which ends the loop, st.t has reached or passed l, so this is
        // the overrun.
        st.t = std::fabs(l - st.t);
    }
    // Onto the parallel: what has no image there is dropped.
    std::vector<std::unique_ptr<ZcGeCurve3d>> shifted;
    for (const auto& curve : line.curves) {
        ZcGeCurve3d* image = nullptr;
        // The image is a new curve, and the unique_ptr takes it over.
        if (m_offset.shift_translate(*curve, image) && image) shifted.emplace_back(image);
    }
    line.curves = std::move(shifted);
    std::vector<std::unique_ptr<TqTpGiTrait>> kept;
    for (auto& sign : line.signs) {
        ZcGePoint3d image;
        if (!m_offset.shift_translate(sign->position(), image)) continue;
        // The shifted point is a new one, so its height is cleared again. The sign keeps the
        // direction found on the axis.
        if (m_input.flattenSigns) image.z = 0.0;
        sign->setPosition(image);
        kept.push_back(std::move(sign));
    }
    line.signs = std::move(kept);
    return true;
}

// Joins curves that meet end to start, compared in XY alone. Pieces A-B, B-C and D-E lead to two
// flushes, ABC and DE. The same chain is emptied after a flush and refilled, so the callback must
// use or copy it before returning.
void tqtpChainRuleLine(const TqTpRuleLine& line, double width, ZcDbPolyline& chain,
                       const std::function<void(ZcDbPolyline&)>& flush) {
    chain.reset(false, 0);
    for (const auto& curve : line.curves) {
        ZcGeInterval range;
        ZcGePoint3d start3d, end3d;
        curve->getInterval(range, start3d, end3d);
        const ZcGePoint2d start(start3d.x, start3d.y), end(end3d.x, end3d.y);
        double bulge = 0.0;
        bulgeOfArc(*curve, bulge);
        const unsigned n = chain.numVerts();
        ZcGePoint2d last;
        if (n > 0) chain.getPointAt(n - 1, last);
        if (n > 0 && start.isEqualTo(last)) {
            // A bulge belongs to the vertex where its arc starts, so the former end point, added
            // with 0, receives it now.
            chain.setBulgeAt(n - 1, bulge);
            chain.setWidthsAt(n - 1, width, width);
            chain.addVertexAt(n, end, 0.0, width, width);
            continue;
        }
        if (n > 0) {
            flush(chain);
            chain.reset(false, 0);
        }
        chain.addVertexAt(0, start, bulge, width, width);
        chain.addVertexAt(1, end, 0.0, width, width);
    }
    // Hands over the last chain; a line without curves causes no flush at all.
    if (chain.numVerts() > 0) flush(chain);
}
