/*
 * Stores the drawing settings of geological sections and hands them to drawing code by named
 * accessors. Display components and consistency hatches are kept in lists and found by fixed
 * index, so the two enumerations tie accessors, lists and stored drawings together. A caller that
 * passes its draw context gets the entry for the current view, while the 2d and 3d forms name the
 * list directly. Label styles, widths and switches are plain fields with getters and setters and
 * hold for both views. Reading and writing go through the two dwg methods, and lists from older
 * drawings must reach the present layout before the indices fit them.
 */
#pragma once
// The style of geological sections: how the section's borders, its
// elements' borders and hatches, the aquifer borders and the columns and
// labels at each borehole are drawn (one set of components for plan views,
// one for other views), a hatch per soil consistency, the label styles of
// the borehole labels, the widths of the borehole columns, the probe sign,
// how far the section is extended beyond its outer boreholes and which
// grips a section offers. Changing a style that sections use recomputes
// them.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "zrx/db/zdbobjectid.h"

// Used only as a pointer here, so the declaration is enough; code that calls into the draw context
// needs its full header.
class ZcGiWorldDraw;

// No component or hatch list is declared among the fields below, so a copy of these fields alone
// is not a copy of the whole style; the base part has to be copied as well.
class TqDbGeologySectionStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySectionStyle, TqBsAppNameCallback);

    // Belongs to the class and not to an object, so it cannot tell which version a particular
    // drawing was stored with.
    static constexpr std::uint32_t kCurrentVersionNumber = 3;

    // The components' places in both lists.
    enum Component : int {
        // The numbers are positions in a list, so renumbering an entry makes its accessors return
        // a different component from lists that already exist. Both lists use the same order.
        kSectionTopBorder = 0,
        kSectionBottomBorder = 1,
        kSectionLeftBorder = 2,
        kSectionRightBorder = 3,
        kElementBorder = 4,
        kElementHatch = 5,
        kAquiferBorder = 6,
        kBoreholeRightElementColumn = 7,
        kBoreholeLeftElementColumn = 8,
        kBoreholeConsistencyElementColumn = 9,
        kBoreholeLabel = 10,
        kBoreholeUpperBoundaryLabel = 11,
        kBoreholeBottomBoundaryLabel = 12,
        kBoreholeLeftElementLabel = 13,
        // This is the entry that a list of 21 lacks. It sits in the middle, so adding it moves the
        // later ones up by one: with the order otherwise unchanged, the probe sign goes from 14 to
        // 15 and the right element hatch from 20 to 21. Appending it at the end would leave the
        // places from 14 on wrong.
        kBoreholeRightElementLabel = 14,
        kBoreholeProbeSign = 15,
        kBoreholeProbeLabel = 16,
        kBoreholeAquiferLabel = 17,
        kBoreholeElementBorder = 18,
        kBoreholeConsistencyHatch = 19,
        kBoreholeLeftElementHatch = 20,
        kBoreholeRightElementHatch = 21,
        // One past the last index, 21, so it is the length of a complete list and not a valid
        // place in it.
        kComponentCount = 22,
    };
    // The hatches' places in both hatch lists: consistency + 1.
    enum Hatch : int {
        // The shift by one exists because the unknown consistency is -1, which cannot be a list
        // index: -1 becomes 0 and solid, consistency 0, becomes 1.
        kHatchUnknown = 0,
        kHatchSolid = 1,
        kHatchHalfsolid = 2,
        kHatchHardplastic = 3,
        kHatchPlastic = 4,
        kHatchSoftplastic = 5,
        kHatchRunplastic = 6,
        kHatchRun = 7,
        // The highest consistency, 6, lands on 7. A consistency of 7 would give 8, which is
        // already outside the list.
        kHatchCount = 8,
    };

    // The initializers at the fields supply the starting values wherever the constructor does not
    // set its own.
    TqDbGeologySectionStyle();
    // Copying is declared by hand, here and in the assignment, so a new field must be checked in
    // both and in copyFrom. No move operations are generated either, and moving a style therefore
    // copies it.
    TqDbGeologySectionStyle(const TqDbGeologySectionStyle& other);
    TqDbGeologySectionStyle& operator=(const TqDbGeologySectionStyle& other);
    ~TqDbGeologySectionStyle() override;

    // The copy comes back as a new object under its base type; the caller owns it and has to cast
    // it to reach the style's own members.
    ZcRxObject* clone() const override;
    // Null gives eNullObjectPointer; any class but this one is refused.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // A component of the 2D list in a plan view, else of the 3D list; the
    // 2d and 3d forms answer from their list whatever the view.
    TqRsDisplayStyle* displaySectionTopBorder(ZcGiWorldDraw* draw) const;
    // These accessors are const yet return non-const pointers, so holding a const style does not
    // protect its components from being changed.
    TqRsDisplayStyle* displaySectionBottomBorder(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displaySectionLeftBorder(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displaySectionRightBorder(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayElementBorder(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayElementHatch(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayAquiferBorder(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBoreholeRightElementColumn(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBoreholeLeftElementColumn(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBoreholeConsistencyElementColumn(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBoreholeLabel(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBoreholeUpperBoundaryLabel(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBoreholeBottomBoundaryLabel(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBoreholeLeftElementLabel(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBoreholeRightElementLabel(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBoreholeProbeSign(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBoreholeProbeLabel(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBoreholeAquiferLabel(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBoreholeElementBorder(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBoreholeConsistencyHatch(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBoreholeLeftElementHatch(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBoreholeRightElementHatch(ZcGiWorldDraw* draw) const;
    // No draw context is needed from here on, so these can be called outside drawing.
    TqRsDisplayStyle* display2dSectionTopBorder() const;
    TqRsDisplayStyle* display2dSectionBottomBorder() const;
    TqRsDisplayStyle* display2dSectionLeftBorder() const;
    TqRsDisplayStyle* display2dSectionRightBorder() const;
    TqRsDisplayStyle* display2dElementBorder() const;
    TqRsDisplayStyle* display2dElementHatch() const;
    TqRsDisplayStyle* display2dAquiferBorder() const;
    TqRsDisplayStyle* display2dBoreholeRightElementColumn() const;
    TqRsDisplayStyle* display2dBoreholeLeftElementColumn() const;
    TqRsDisplayStyle* display2dBoreholeConsistencyElementColumn() const;
    TqRsDisplayStyle* display2dBoreholeLabel() const;
    TqRsDisplayStyle* display2dBoreholeUpperBoundaryLabel() const;
    TqRsDisplayStyle* display2dBoreholeBottomBoundaryLabel() const;
    TqRsDisplayStyle* display2dBoreholeLeftElementLabel() const;
    TqRsDisplayStyle* display2dBoreholeRightElementLabel() const;
    TqRsDisplayStyle* display2dBoreholeProbeSign() const;
    TqRsDisplayStyle* display2dBoreholeProbeLabel() const;
    TqRsDisplayStyle* display2dBoreholeAquiferLabel() const;
    // The context is optional for this and the next three, and it does not choose the list: with
    // or without it the answer is a 2D component.
    TqRsDisplayStyle* display2dBoreholeElementBorder(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayStyle* display2dBoreholeConsistencyHatch(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayStyle* display2dBoreholeLeftElementHatch(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayStyle* display2dBoreholeRightElementHatch(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayStyle* display3dSectionTopBorder() const;
    TqRsDisplayStyle* display3dSectionBottomBorder() const;
    TqRsDisplayStyle* display3dSectionLeftBorder() const;
    TqRsDisplayStyle* display3dSectionRightBorder() const;
    TqRsDisplayStyle* display3dElementBorder() const;
    TqRsDisplayStyle* display3dElementHatch() const;
    TqRsDisplayStyle* display3dAquiferBorder() const;
    TqRsDisplayStyle* display3dBoreholeRightElementColumn() const;
    TqRsDisplayStyle* display3dBoreholeLeftElementColumn() const;
    TqRsDisplayStyle* display3dBoreholeConsistencyElementColumn() const;
    TqRsDisplayStyle* display3dBoreholeLabel() const;
    TqRsDisplayStyle* display3dBoreholeUpperBoundaryLabel() const;
    TqRsDisplayStyle* display3dBoreholeBottomBoundaryLabel() const;
    TqRsDisplayStyle* display3dBoreholeLeftElementLabel() const;
    TqRsDisplayStyle* display3dBoreholeRightElementLabel() const;
    TqRsDisplayStyle* display3dBoreholeProbeSign() const;
    TqRsDisplayStyle* display3dBoreholeProbeLabel() const;
    TqRsDisplayStyle* display3dBoreholeAquiferLabel() const;
    // As with the 2D counterparts, passing a context here does not switch to the other list.
    TqRsDisplayStyle* display3dBoreholeElementBorder(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayStyle* display3dBoreholeConsistencyHatch(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayStyle* display3dBoreholeLeftElementHatch(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayStyle* display3dBoreholeRightElementHatch(ZcGiWorldDraw* draw = nullptr) const;

    // The hatch of a soil consistency, from the 2D hatch list in a plan
    // view, else from the 3D one.
    TqRsDisplayHatchStyle* displayHatchConsistencyUnknown(ZcGiWorldDraw* draw) const;
    // These return hatch styles from the hatch lists, not the component at
    // kBoreholeConsistencyHatch, which is a display style from the component lists. Both kinds
    // concern the consistency column's hatching but have different types and indices.
    TqRsDisplayHatchStyle* displayHatchConsistencySolid(ZcGiWorldDraw* draw) const;
    TqRsDisplayHatchStyle* displayHatchConsistencyHalfsolid(ZcGiWorldDraw* draw) const;
    TqRsDisplayHatchStyle* displayHatchConsistencyHardplastic(ZcGiWorldDraw* draw) const;
    TqRsDisplayHatchStyle* displayHatchConsistencyPlastic(ZcGiWorldDraw* draw) const;
    TqRsDisplayHatchStyle* displayHatchConsistencySoftplastic(ZcGiWorldDraw* draw) const;
    TqRsDisplayHatchStyle* displayHatchConsistencyRunplastic(ZcGiWorldDraw* draw) const;
    TqRsDisplayHatchStyle* displayHatchConsistencyRun(ZcGiWorldDraw* draw) const;
    // The hatch of a consistency from -1 (unknown) to 6; null for any other.
    TqRsDisplayHatchStyle* displayHatchConsistency(int consistency, ZcGiWorldDraw* draw) const;

    // Label styles are referred to by object id, not by pointer. An id can be null or name an
    // erased object, so the caller has to open it and check the result before use.
    ZcDbObjectId boreholeLabelStyle() const;
    void setBoreholeLabelStyle(const ZcDbObjectId& id);
    ZcDbObjectId upperBoundaryLabelStyle() const;
    void setUpperBoundaryLabelStyle(const ZcDbObjectId& id);
    ZcDbObjectId bottomBoundaryLabelStyle() const;
    void setBottomBoundaryLabelStyle(const ZcDbObjectId& id);
    ZcDbObjectId leftElementLabelStyle() const;
    void setLeftElementLabelStyle(const ZcDbObjectId& id);
    ZcDbObjectId probeLabelStyle() const;
    void setProbeLabelStyle(const ZcDbObjectId& id);
    ZcDbObjectId aquiferLabelStyle() const;
    void setAquiferLabelStyle(const ZcDbObjectId& id);
    bool useElementColor() const;
    void setUseElementColor(bool value);
    double leftElementColumnWidth() const;
    void setLeftElementColumnWidth(double value);
    double rightElementColumnWidth() const;
    void setRightElementColumnWidth(double value);
    double consistencyColumnWidth() const;
    void setConsistencyColumnWidth(double value);
    double probeSignOffsetX() const;
    void setProbeSignOffsetX(double value);
    double probeSignOffsetY() const;
    void setProbeSignOffsetY(double value);
    double probeSignSize() const;
    void setProbeSignSize(double value);
    // The switch and the width of a side are separate values. Turning the switch on without
    // setting a width leaves the width as it was, 0.5 by default.
    bool extrapolateLeftSide() const;
    void setExtrapolateLeftSide(bool value);
    bool extrapolateRightSide() const;
    void setExtrapolateRightSide(bool value);
    double sectionLeftSideWidth() const;
    void setSectionLeftSideWidth(double value);
    double sectionRightSideWidth() const;
    void setSectionRightSideWidth(double value);
    bool showGripBoreholeElement() const;
    void setShowGripBoreholeElement(bool value);
    bool showGripThinning() const;
    void setShowGripThinning(bool value);
    bool showGripThinningLens() const;
    void setShowGripThinningLens(bool value);
    ZcDbObjectId rightElementLabelStyle() const;
    void setRightElementLabelStyle(const ZcDbObjectId& id);

    // Sections that use the style are computed and drawn again; nothing
    // happens while no entity uses it.
    void referenceUpdate() const override;

    // A dwg filer delivers values in sequence without names, so this must read the same items in
    // the same order as dwgOutFields writes them. An item added to one has to be added to the
    // other, and drawings written before it existed must still be readable.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    // Expects a Component value. Both enumerations pass as a plain int, so the compiler does not
    // catch a mix-up: 5 is the element hatch here but the softplastic hatch in hatchOf.
    TqRsDisplayStyle* componentOf(ZcGiWorldDraw* draw, int index) const;
    // Static, since the list is handed in; the same lookup can serve the 2D and the 3D list.
    static TqRsDisplayStyle* componentIn(const ZcArray<TqRsDisplayStyle*>& list, int index);
    // Expects a Hatch value, not the raw consistency. Hardplastic is consistency 2 and index 3;
    // passing 2 unshifted would select the halfsolid hatch.
    TqRsDisplayHatchStyle* hatchOf(ZcGiWorldDraw* draw, int index) const;
    // A list of 21 components, from before the right column's label, gets it.
    void repairOldComponents();

    // Ids start out null, so a style has no label styles until the constructor, a setter, a copy
    // or a read supplies them.
    ZcDbObjectId m_boreholeLabelStyle;
    ZcDbObjectId m_upperBoundaryLabelStyle;
    ZcDbObjectId m_bottomBoundaryLabelStyle;
    ZcDbObjectId m_leftElementLabelStyle;
    ZcDbObjectId m_probeLabelStyle;
    ZcDbObjectId m_aquiferLabelStyle;
    bool m_useElementColor = true;
    double m_leftElementColumnWidth = 3.0;
    double m_rightElementColumnWidth = 3.0;
    double m_consistencyColumnWidth = 1.0;
    double m_probeSignOffsetX = 0.5;
    double m_probeSignOffsetY = 0.5;
    double m_probeSignSize = 1.0;
    bool m_extrapolateLeftSide = false;
    bool m_extrapolateRightSide = false;
    double m_sectionLeftSideWidth = 0.5;
    double m_sectionRightSideWidth = 0.5;
    // Of the three grip switches only this one starts off; both thinning grips are offered by
    // default.
    bool m_showGripBoreholeElement = false;
    bool m_showGripThinning = true;
    bool m_showGripThinningLens = true;
    ZcDbObjectId m_rightElementLabelStyle;
};
