// A geological section view's own drawing: the frame through its style,
// then its bands, each line with a marker of its own; the labels are
// entities of their own and draw themselves.
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandset.h"
#include "tqgeologyobjects/tqdbgeologysectionviewstyle.h"
#include "tqgeologyobjects/tqrsgeologysectionviewband.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi/zgiworlddraw.h"

#include "../internal/tqgosegments.h"

namespace {

// The view's style, open for read; null when it does not open.
TqDbGeologySectionViewStyle* gsvOpenStyle(const ZcDbObjectId& id) {
    TqDbGeologySectionViewStyle* style = nullptr;
    if (zcdbOpenObject(style, id, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    return style;
}

}  // namespace

bool TqDbGeologySectionView::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    m_segmentStarts.setLogicalLength(0);
    m_segmentEnds.setLogicalLength(0);
    if (!draw || !tqutIsPlanView(draw)) return true;

    if (draw->isDragging()) {
        // Labels being dragged draw themselves; the view stays as it is.
        if (gsMarkerCount() > 0 && gsMarkerFirst() < 0) {
            m_labelSet->generateLabels(draw, nullptr);
            return true;
        }
        TqDbGeologySectionViewStyle* style = gsvOpenStyle(styleId());
        if (!style) return false;
        int marker = 1;
        style->drawView(draw, this, marker, m_segmentStarts, m_segmentEnds, nullptr);
        style->close();
        tqgo::keepFiniteSegments(m_segmentStarts, m_segmentEnds);
        return true;
    }

    TqDbGeologySectionViewStyle* style = gsvOpenStyle(styleId());
    if (!style) return false;
    int marker = 1;
    style->drawView(draw, this, marker, m_segmentStarts, m_segmentEnds, nullptr);
    style->close();
    for (std::uint16_t location : {std::uint16_t{0}, std::uint16_t{1}})
        for (int i = 0; i < m_bandSet->count(location); ++i)
            if (TqRsGeologySectionViewBand* band = m_bandSet->at(i, location))
                band->worldDraw(draw, marker, m_segmentStarts, m_segmentEnds);
    tqgo::keepFiniteSegments(m_segmentStarts, m_segmentEnds);
    m_labelSet->generateLabels(draw, nullptr);
    return true;
}
