// A section view's own drawing (frame by its style, then its bands), its
// labels and bands as plain entities, its extents and its transformation.
#include <cstdlib>
#include <memory>

#include "tqbase/tqbsfunctions.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewbandset.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqsectionobjects/tqrssectionviewalignmentset.h"
#include "tqsectionobjects/tqrssectionviewband.h"
#include "tqsectionobjects/tqrssectionviewintertrackset.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqsectionobjects/tqrssectionviewprojectionset.h"
#include "tqstyles/tqdblabel.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// The view's style, open for read; null when it does not open.
TqDbSectionViewStyle* svOpenStyle(const ZcDbObjectId& id) {
    // The caller must close the style it gets; subWorldDraw does so as soon as drawView has
    // returned.
    TqDbSectionViewStyle* style = nullptr;
    if (zcdbOpenObject(style, id, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    return style;
}

}  // namespace

bool TqDbSectionView::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    // Emptied before any early return, so that after a drawing that stops short no marker finds a
    // segment left from the one before.
    m_segmentStarts.setLogicalLength(0);
    m_segmentEnds.setLogicalLength(0);
    if (!draw || !tqutIsPlanView(draw)) return true;

    if (draw->isDragging()) {
        // A drag of intertrack grips moves those dimensions alone; they draw
        // themselves through their set (the window stays as it was).
        if (gsMarkerCount() > 0 && gsMarkerFirst() < 0) {
            const int labels = m_labelSet->count();
            ZcArray<int> dragged;
            for (int i = 0; i < gsMarkerCount(); ++i) {
                // Label and intertrack markers are negative and share one numbering, labels first.
                // With 3 labels, marker -5 gives 5 - 1 = 4, which is not below 3, so it means
                // intertrack 4 - 3 = 1; marker -2 gives 1, a label, and is not collected.
                const int c = std::abs(static_cast<int>(gsMarkerAt(i))) - 1;
                if (c >= labels) dragged.append(c - labels);
            }
            m_labelSet->generateLabels(draw, nullptr);
            m_intertrackSet->generateIntertracks(draw, &dragged);
            return true;
        }
        // Any other drag draws through the style alone: the dynamic ranges are not recomputed and
        // the bands, labels and marks are left out.
        TqDbSectionViewStyle* style = svOpenStyle(styleId());
        if (!style) return false;
        int marker = 1;
        style->drawView(draw, this, marker, m_segmentStarts, m_segmentEnds, nullptr);
        style->close();
        return true;
    }

    // The ranges must be brought up to date before anything is drawn, since the frame, the bands
    // and the sets all place themselves by the view's current window.
    if (m_offsetDynamic) updateOffsetDynamic();
    if (m_elevationDynamic) updateElevationDynamic();
    TqDbSectionViewStyle* style = svOpenStyle(styleId());
    if (!style) return false;
    // One counter and one pair of segment arrays pass from the style to every band, so that marker
    // - 1 remains the index of a segment across the frame and the bands.
    int marker = 1;

    // The grids keep out of the clip section, drawn whole in a preview.
    ZcGePolyline2d outline;
    // Stays false when the style clips neither grid, when the sample line or the clip section does
    // not open, or when the section gives no boundary. The style then gets a null outline.
    bool clipped = false;
    if (style->clipVerticalGrid() || style->clipHorizontalGrid()) {
        ZcDbObjectPointer<TqDbSampleLine> line(m_sampleLineId, ZcDb::kForRead);
        if (line.openStatus() == Zcad::eOk) {
            ZcDbObjectPointer<TqDbCrossSection> section(m_clipSection, ZcDb::kForRead);
            if (section.openStatus() == Zcad::eOk)
                clipped = section->getBoundaryForClip(outline, this);
        }
    }
    style->drawView(draw, this, marker, m_segmentStarts, m_segmentEnds,
                    clipped && !tqbsIsDrawPreview() ? &outline : nullptr);
    style->close();

    for (int i = 0; i < m_bandSet->bandTopCount(); ++i)
        if (TqRsSectionViewBand* band = m_bandSet->bandTopAt(i))
            band->worldDraw(draw, marker, m_segmentStarts, m_segmentEnds);
    for (int i = 0; i < m_bandSet->bandBottomCount(); ++i)
        if (TqRsSectionViewBand* band = m_bandSet->bandBottomAt(i))
            band->worldDraw(draw, marker, m_segmentStarts, m_segmentEnds);
    // These four sets draw without the counter and the segment arrays, so what they draw is not
    // among the view's marked segments.
    m_labelSet->generateLabels(draw, nullptr);
    m_alignmentSet->generateAlignments(draw);
    m_intertrackSet->generateIntertracks(draw, nullptr);
    m_projectionSet->generateProjections(draw);
    return true;
}

// Entities are appended group by group: labels, alignment marks, intertracks, bands. The frame and
// the projection marks are not among them.
bool TqDbSectionView::modelLabels(ZcDbVoidPtrArray& entities, int hide) {
    // The label entities draw into one collector.
    {
        TqGiWorldDraw collector;
        for (int i = 0; i < m_labelSet->count(); ++i) {
            TqDbLabel* label = nullptr;
            // Opened for write because hiding changes the label itself; a label that does not open
            // is skipped and the rest go on.
            if (zcdbOpenObject(label, m_labelSet->at(i), ZcDb::kForWrite) != Zcad::eOk) continue;
            // Drawn before it is hidden, so that turning it invisible cannot keep it out of the
            // collector. The marks, intertracks and bands below follow the same order.
            label->generateLabel(&collector, this);
            if (hide) label->setVisibility(ZcDb::kInvisible);
            label->close();
        }
        collector.entityArray(entities);
    }
    // The marks into a second collector, the intertracks into a third.
    {
        TqGiWorldDraw collector;
        m_alignmentSet->generateAlignments(&collector);
        if (hide)
            for (int i = 0; i < m_alignmentSet->count(); ++i)
                m_alignmentSet->at(i)->setVisibility(false);
        collector.entityArray(entities);
    }
    {
        TqGiWorldDraw collector;
        m_intertrackSet->generateIntertracks(&collector, nullptr);
        if (hide)
            for (int i = 0; i < m_intertrackSet->count(); ++i)
                m_intertrackSet->at(i)->setVisibility(false);
        collector.entityArray(entities);
    }
    // Each band into a collector of its own, the bottom list first.
    for (std::uint16_t location : {std::uint16_t(1), std::uint16_t(0)}) {
        for (int i = 0; i < m_bandSet->count(location); ++i) {
            TqRsSectionViewBand* band = m_bandSet->at(i, location);
            if (!band) continue;
            TqGiWorldDraw collector;
            int marker = 1;
            // Throwaway marker and arrays: passing the view's own would add segments to those of
            // the last drawing and upset their numbering.
            ZcArray<ZcGePoint2d> starts, ends;
            band->worldDraw(&collector, marker, starts, ends);
            if (hide) band->setVisibility(false);
            collector.entityArray(entities);
        }
    }
    return true;
}

namespace {

// A view without a project always counts as inside. Otherwise a project must be active and its
// GUID must equal the view's.
bool svExtentsInProject(const TqDbSectionView& view) {
    if (!view.hasProject()) return true;
    int active = 0;
    GUID project{};
    tqutGetProjectData(active, project);
    return active && project == view.projectGUID();
}

}  // namespace

Zcad::ErrorStatus TqDbSectionView::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    // A view of another project reports a failure and leaves the extents as they came in, so it
    // does not widen them.
    if (!svExtentsInProject(*this)) return static_cast<Zcad::ErrorStatus>(1);
    // The cast is needed because acadDiagonal is not const in the base view's interface. Its two
    // ends are added at elevation 0, whatever the z of the position.
    const ZcGeLineSeg2d diagonal = const_cast<TqDbSectionView*>(this)->acadDiagonal();
    extents.addPoint(ZcGePoint3d(diagonal.startPoint().x, diagonal.startPoint().y, 0.0));
    extents.addPoint(ZcGePoint3d(diagonal.endPoint().x, diagonal.endPoint().y, 0.0));
    return Zcad::eOk;
}

// Scaling by 2 about the origin moves a position of (10, 5) to (20, 10), while a window 60 wide
// stays 60 wide; a rotation likewise moves the view without turning it.
Zcad::ErrorStatus TqDbSectionView::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    m_position.transformBy(xform);
    return Zcad::eOk;
}

void TqDbSectionView::subList() const {
    TqDbBaseView::subList();
}
