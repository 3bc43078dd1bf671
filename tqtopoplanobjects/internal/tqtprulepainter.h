#pragma once
// The walk of a conventional-sign rule along a topographic line, shared by
// the 2D and the 3D rule-drawn polylines: each line of the rule's view
// becomes a parallel of the drawn curve, cut by the line's pattern of
// dashes, gaps, stretch slots and point signs into drawn pieces and sign
// drawers, and the pieces are chained into wide polylines for drawing.
#include <functional>
#include <memory>
#include <vector>

#include "tqtopoplanobjects/tqgeoffsetcurve3d.h"
#include "tqtopoplanobjects/tqtpgitrait.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgecompositecurve3d.h"
#include "zrx/ge/zcgeplane.h"

class CTpDataRuleLine;
class CTpDataRuleSign;
class CTpDataRuleView;
class ZcDbDatabase;
class ZcDbPolyline;

// What one rule line left after its walk, on its parallel.
struct TqTpRuleLine {
    std::vector<std::unique_ptr<ZcGeCurve3d>> curves;
    std::vector<std::unique_ptr<TqTpGiTrait>> signs;
    // The line's width times the scale.
    double width = 0.0;
    int colorIndex = 0;
};

// What the walk takes from the entity.
struct TqTpRuleInput {
    int justification = 0;
    double userWidth = 0.0;
    // The drawing's line type scale times the entity's.
    double scale = 1.0;
    ZcDbDatabase* database = nullptr;
    // Signs stand at z = 0 (the 3D line draws in its plane's coordinates).
    bool flattenSigns = false;
    // The plane on which a sign's direction angle is measured, and the
    // normal the sign is drawn about.
    ZcGePlane anglePlane = ZcGePlane::kXYPlane;
    ZcGeVector3d signNormal = ZcGeVector3d::kZAxis;
};

class TqTpRulePainter {
public:
    // The view under the number of the rule cached for the id; null when
    // the drawing has no such rule or the rule no such view.
    static CTpDataRuleView* findView(const ZcDbObjectId& ruleId, int graphView,
                                     ZcDbDatabase* database);

    // `composite` is the drawn curve (line segments and circular arcs).
    TqTpRulePainter(CTpDataRuleView& view, const TqTpRuleInput& input,
                    const ZcGeCompositeCurve3d& composite);
    TqTpRulePainter(const TqTpRulePainter&) = delete;
    TqTpRulePainter& operator=(const TqTpRulePainter&) = delete;
    ~TqTpRulePainter();

    // False when the curve has no piece to walk.
    bool hasSegments() const { return !m_segments.empty(); }
    int lineCount() const;
    // Walks line `index` of the view. A line without elements gets one dash
    // of 1.0 in the cached rule, so that it draws solid. False when a point
    // sign's payload is missing (the line then holds nothing).
    bool walkLine(int index, TqTpRuleLine& line);

    double vertexGap() const { return m_vertexGap; }
    double widthFactor() const { return m_widthFactor; }
    double justificationShift() const { return m_shift; }

private:
    struct Entry;
    struct WalkState;
    // The segment's entries after the pattern walk; false on a missing payload.
    bool walkSegment(const CTpDataRuleLine& ruleLine, int segment, WalkState& state,
                     std::vector<Entry>& entries);
    void curvesFromEntries(int segment, std::vector<Entry>& entries, TqTpRuleLine& line) const;
    ZcGePoint3d pointAt(int segment, double distance) const;
    std::unique_ptr<TqTpGiTrait> makeSign(const CTpDataTrait& payload,
                                          const CTpDataRuleSign& element, int segment,
                                          double distance) const;
    void placeSign(TqTpGiTrait& sign, int segment, double distance) const;

    CTpDataRuleView& m_view;
    TqTpRuleInput m_input;
    std::vector<std::unique_ptr<ZcGeCurve3d>> m_segments;
    std::vector<double> m_lengths;
    TqGeOffsetCurve3d m_offset;
    double m_vertexGap = 0.0;
    double m_widthFactor = 1.0;
    double m_shift = 0.0;
};

// Chains the line's pieces into wide polylines: a piece starting where the
// chain ends continues it, any other starts a new one. `chain` is emptied
// and reused; `flush` draws each finished chain.
void tqtpChainRuleLine(const TqTpRuleLine& line, double width, ZcDbPolyline& chain,
                       const std::function<void(ZcDbPolyline&)>& flush);
