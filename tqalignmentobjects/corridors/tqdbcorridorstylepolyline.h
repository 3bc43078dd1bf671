#pragma once
// The style of a plan corridor's strings: its lines through their points,
// a cross at each point, and its design points (which plan corridors do not
// draw), one set of components for plan views and one for the others.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"

class TqDbCorridorStylePolyline : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbCorridorStylePolyline, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The components' fixed indexes in both sets.
    enum Component : int {
        kLine = 0,
        kVertex = 1,
        kPoint = 2,
    };
    static constexpr int kComponentCount = 3;

    TqDbCorridorStylePolyline();
    TqDbCorridorStylePolyline(const TqDbCorridorStylePolyline& other);
    TqDbCorridorStylePolyline& operator=(const TqDbCorridorStylePolyline& other);
    ~TqDbCorridorStylePolyline() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // A style filed with only its lines gets the vertices and design points,
    // hidden.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // A referenced style's change redraws the project's plan corridors.
    void referenceUpdate() const override;

    TqRsDisplayStyle* display2dLine() const;
    TqRsDisplayStyle* display2dVertex() const;
    TqRsDisplayStyle* display2dPoint() const;
    TqRsDisplayStyle* display3dLine() const;
    TqRsDisplayStyle* display3dVertex() const;
    TqRsDisplayStyle* display3dPoint() const;
    // The component of the set the drawing context asks for.
    TqRsDisplayStyle* displayLine(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayVertex(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayPoint(ZcGiWorldDraw* draw) const;
};
