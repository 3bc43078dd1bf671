#pragma once
// TqDbSampleLineStyle: how a sample line is drawn. Four display components
// (the line, its vertices, its station point and its sample points), each
// with a hidden copy for the views that are not plan views, and four
// switches of its grips and width dimension, which the style stores and
// files for the editors that offer them.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"

class ZcGiWorldDraw;

class TqDbSampleLineStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSampleLineStyle, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The components' positions in both lists.
    enum Component : int {
        kLine = 0,
        kVertex = 1,
        kPosition = 2,
        kPoint = 3,
    };
    static constexpr int kComponentCount = 4;

    // The four switches on; only the line shown in plan views.
    TqDbSampleLineStyle();
    TqDbSampleLineStyle(const TqDbSampleLineStyle& other);
    TqDbSampleLineStyle& operator=(const TqDbSampleLineStyle& other);
    ~TqDbSampleLineStyle() override;

    ZcRxObject* clone() const override;
    // Another sample line style's state; any other object answers
    // eWrongObjectType and changes nothing.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    bool gripInsertion() const;
    void setGripInsertion(bool on);
    bool gripEndPoint() const;
    void setGripEndPoint(bool on);
    bool gripExtension() const;
    void setGripExtension(bool on);
    bool showDimExtension() const;
    void setShowDimExtension(bool on);

    // The component of the plan list in a plan view, of the other list
    // elsewhere; null where a style read from a drawing lacks it.
    TqRsDisplayStyle* displayLine(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayVertex(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayPosition(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayPoint(ZcGiWorldDraw* draw) const;

    // Version 1: the object style, then the four switches. Version 0 is
    // read alike; a newer one answers eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    TqRsDisplayStyle* componentOf(ZcGiWorldDraw* draw, int index) const;

    bool m_gripInsertion = true;
    bool m_gripEndPoint = true;
    bool m_gripExtension = true;
    bool m_showDimExtension = true;
};
