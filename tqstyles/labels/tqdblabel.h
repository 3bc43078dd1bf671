#pragma once
// The label entity: one label attached to a labelled object, drawn by its
// label style at a placement on that object. The user may drag it away (an
// offset from its location, or a fixed position), turn its marker and texts,
// flip it, show or hide leader, indent and shelf, and replace or hide text
// components of the style for this label alone. Object modules derive their
// labels from it and fill the style's feature data in the drawing hooks.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqstyles/tqdblabeling.h"
#include "tqstyles/tqstplacement.h"
#include "afx/cstringarray.h"

class TqDbLabel : public TqDbLabeling {
public:
    TQBS_DECLARE_RX_CLASS(TqDbLabel, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    TqDbLabel();
    TqDbLabel(const ZcDbObjectId& style, const ZcDbObjectId& labelled);
    TqDbLabel(const ZcDbObjectId& style, const ZcDbObjectId& markerStyle,
              const ZcDbObjectId& labelled);
    TqDbLabel(const TqDbLabel& other);
    TqDbLabel& operator=(const TqDbLabel& other);
    ~TqDbLabel() override;

    double markerAngle() const override;
    virtual void setName(const CString& name);
    virtual CString labelTypeString() const;
    virtual CString labeledObjectString() const;
    virtual ZcDbEntity* virtualEntity() const;
    virtual bool gripInsertionVisibility() const;

    CString name() const;
    CString description() const;
    void setDescription(const CString& description);
    TqStPlacement& placement() { return m_placement; }
    const TqStPlacement& placement() const { return m_placement; }

    ZcGeVector2d offset() const;
    void setOffset(const ZcGeVector2d& offset);
    void setMarkerAngle(double angle);
    double textAngle() const;
    void setTextAngle(double angle);
    bool isFliped() const;
    void setIsFliped(bool flipped);
    bool isFixed() const;
    void setFixed(bool fixed);
    ZcGePoint2d fixedPosition() const;
    void setFixedPosition(const ZcGePoint2d& position);
    void setDraggedPosition(bool fixed, const ZcGePoint2d& position);
    bool isDragged() const;
    TqSt::ElementVisibility isLeaderVisible() const;
    void setLeaderVisible(TqSt::ElementVisibility visible);
    TqSt::ElementVisibility isLeaderIndentVisible() const;
    void setLeaderIndentVisible(TqSt::ElementVisibility visible);
    TqSt::ElementVisibility isLeaderShelfVisible() const;
    void setLeaderShelfVisible(TqSt::ElementVisibility visible);

    bool isAnyComponentOverriden() const;
    bool isComponentOverriden(const CString& name) const;
    CString componentOverridenText(const CString& name) const;
    void setComponentOverridenText(const CString& name, const CString& text);
    void removeComponentOverride(const CString& name);
    void removeAllComponentOverride();
    int getComponentOverridens(CStringArray& names, CStringArray& texts) const;
    bool isAnyComponentErased() const;
    bool isComponentErased(const CString& name) const;
    void componentErase(const CString& name);
    void removeComponentErase(const CString& name);
    void removeAllComponentErase();
    int getComponentsErased(CStringArray& names) const;
    bool isOverridenByAnyParam() const;
    void removeOverriding();

    // Draws the label for an already opened labelled entity (null when none).
    void generateLabel(ZcGiWorldDraw* draw, ZcDbEntity* labelled);
    static void disconnectFromLabelStyle(TqDbLabelStyle* style);
    static ZcDbGripOperations::ReturnValue hotGripfunc(ZcDbGripData* grip,
                                                       const ZcDbObjectId& entity, int flags);

    // The snaps of the label, for a graphics-system marker of 32 bits.
    virtual Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, int gsSelectionMark,
                                                const ZcGePoint3d& pickPoint,
                                                const ZcGePoint3d& lastPoint,
                                                const ZcGeMatrix3d& viewXform,
                                                ZcGePoint3dArray& snapPoints,
                                                ZcDbIntArray& geomIds) const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    virtual void initLabelDraw(TqDbLabelStyle* style, ZcDbEntity* labelled);
    virtual void endLabelDraw(TqDbLabelStyle* style, ZcDbEntity* labelled);
    virtual void setupCurrentLabelStyle();
    void connectToLabelStyle(TqDbLabelStyle* style) override;
    // The style to draw with: the stored one open for read (opened = 1,
    // the caller closes it) or a temporary copy with this label's overrides
    // (opened = 0, the caller deletes it); null when the style cannot be opened.
    TqDbLabelStyle* activeStyle(int& opened) const;

    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                       int gripSize, const ZcGeVector3d& curViewDir,
                                       int bitflags) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                          const ZcGeVector3d& offset, int bitflags) override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subDeepClone(ZcDbObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                   bool isPrimary) const override;
    Zcad::ErrorStatus subWblockClone(ZcRxObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                     bool isPrimary) const override;

private:
    // The location L of the label on its labelled object.
    ZcGePoint2d labelLocation() const;
    int overrideIndex(const CString& name) const;
    int erasedIndex(const CString& name) const;

    CString m_strName;
    CString m_strDescription;
    TqStPlacement m_placement;
    ZcGeVector2d m_offset;
    double m_dMarkerAngle = 0.0;
    double m_dTextAngle = 0.0;
    bool m_bFlipped = false;
    bool m_bFixed = false;
    ZcGePoint2d m_fixedPosition;
    TqSt::ElementVisibility m_leaderVisible = TqSt::kElementByStyle;
    TqSt::ElementVisibility m_leaderIndentVisible = TqSt::kElementByStyle;
    TqSt::ElementVisibility m_leaderShelfVisible = TqSt::kElementByStyle;
    CStringArray m_overridenNames;
    CStringArray m_overridenTexts;
    CStringArray m_erasedNames;
};
