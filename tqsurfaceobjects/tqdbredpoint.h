#pragma once
// The design point of grading work ("Опорная точка"): a marker at a plan
// position carrying a design ("red") and an existing-ground ("black")
// elevation, their difference (the work elevation, not stored), a number, a
// point kind, the name of its surface and a description. Up to four texts
// stand on a board anchored at a separate text position, each at an offset
// of its own, and a leader joins the marker to the board. Setters that change
// a text's width keep the offsets consistent with the layout; everything
// that places a text goes through calcData.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqobjects/tqdbentity.h"
#include "wincore/cstring.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/gi/zgitextstyle.h"

class ZcDbDxfFiler;

// What calcData computes: the four texts' insertion points, the text frame
// and the texts as measured. Built empty (numbers 0, matrices identity).
struct tagDataForDraw {
    ZcGePoint3d redTextPoint;
    ZcGePoint3d workTextPoint;
    ZcGePoint3d blackTextPoint;
    ZcGePoint3d descriptionTextPoint;
    ZcGeVector3d textDirection;
    ZcGeVector3d frameNormal;
    ZcGeVector3d boardDirection;
    double markGap = 0.0;
    double lineGap = 0.0;
    double boardWidth = 0.0;
    ZcGePoint2d redTextExtents;
    ZcGePoint2d blackTextExtents;
    ZcGePoint2d workTextExtents;
    ZcGePoint2d descriptionTextExtents;
    CString redText;
    CString blackText;
    CString workText;
    CString descriptionText;
    ZcGiTextStyle textStyle;
    ZcGeMatrix3d worldToFrame;
    ZcGeMatrix3d frameToWorld;
    int flipped = 0;
};

class TqDbRedPoint : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbRedPoint, TqBsAppNameChange);

    static constexpr std::uint16_t kCurrentVersionNumber = 7;

    // Where the texts stand around the board point: red and work above it,
    // black and description below (0); all above it (1); all below it (2).
    enum BoardLocation : std::uint8_t {
        kBoardAround = 0,
        kBoardBelowTexts = 1,
        kBoardAboveTexts = 2,
    };
    // Bits of the visibility mask; a set bit shows the item.
    enum Visibility : std::uint8_t {
        kShowLeader = 1,
        kShowDescription = 2,
        kShowRed = 4,
        kShowBlack = 8,
        kShowWork = 16,
    };
    // calcData's modes.
    enum LayoutMode : int {
        kDrawingLayout = 0,
        kDefaultLayout = 1,
    };
    // The application data of the grips.
    enum GripKind : int {
        kGripBoard = 1,
        kGripRed = 2,
        kGripBlack = 3,
        kGripWork = 4,
        kGripDescription = 5,
    };

    TqDbRedPoint();
    TqDbRedPoint(const TqDbRedPoint&) = delete;
    TqDbRedPoint& operator=(const TqDbRedPoint&) = delete;
    ~TqDbRedPoint() override;

    int number() const;
    Zcad::ErrorStatus setNumber(int number);
    double redElevation() const;
    // The three elevation setters trim the value to the module's design-point
    // precision and keep the texts whose width changes in place.
    Zcad::ErrorStatus setRedElevation(double elevation);
    double blackElevation() const;
    Zcad::ErrorStatus setBlackElevation(double elevation);
    // Red − black.
    double workElevation() const;
    // Red = the work elevation + the black one.
    Zcad::ErrorStatus setWorkElevation(double elevation);
    CString description() const;
    Zcad::ErrorStatus setDescription(const wchar_t* text);
    ZcGePoint3d position() const;
    // The text position takes the new z.
    Zcad::ErrorStatus setPosition(const ZcGePoint3d& point);
    ZcGePoint3d textPosition() const;
    ZcGePoint2d textPosition2d() const;
    // The offsets stay: the texts move with the board.
    Zcad::ErrorStatus setTextPosition(const ZcGePoint2d& point);
    unsigned char pointType() const;
    Zcad::ErrorStatus setPointType(unsigned char kind);
    unsigned char type() const;
    Zcad::ErrorStatus setType(unsigned char markerType);
    bool markerTurn() const;
    Zcad::ErrorStatus setMarkerTurn(bool on);
    double markerDirAngle() const;
    Zcad::ErrorStatus setMarkerDirAngle(double angle);
    CString textStyleName() const;
    // 163 (nothing changed) without a working drawing, a readable text style
    // table or a style of that name.
    Zcad::ErrorStatus setTextStyleName(const wchar_t* name);
    double textHeight() const;
    Zcad::ErrorStatus setTextHeight(double height);
    double textDirAngle() const;
    // Also zeroes the text frame's axis angle.
    Zcad::ErrorStatus setTextDirAngle(double angle);
    bool textTurn() const;
    Zcad::ErrorStatus setTextTurn(bool on);
    ZcCmColor descriptionColor() const;
    Zcad::ErrorStatus setDescriptionColor(const ZcCmColor& color);
    ZcCmColor redElevationColor() const;
    Zcad::ErrorStatus setRedElevationColor(const ZcCmColor& color);
    ZcCmColor blackElevationColor() const;
    Zcad::ErrorStatus setBlackElevationColor(const ZcCmColor& color);
    ZcCmColor workElevationColor() const;
    Zcad::ErrorStatus setWorkElevationColor(const ZcCmColor& color);
    unsigned char visibilityMask() const;
    // All five bits at once; no text moves.
    Zcad::ErrorStatus setVisibilityMask(unsigned char mask);
    Zcad::ErrorStatus setLeaderVisibility(bool on);
    // These four put every text back at its default place.
    Zcad::ErrorStatus setDescriptionVisibility(bool on);
    Zcad::ErrorStatus setRedElevationVisibility(bool on);
    Zcad::ErrorStatus setBlackElevationVisibility(bool on);
    Zcad::ErrorStatus setWorkElevationVisibility(bool on);
    CString surfaceName() const;
    Zcad::ErrorStatus setSurfaceName(const wchar_t* name);
    bool ColumnIndicator() const;
    Zcad::ErrorStatus setColumnIndicator(bool on);
    // Text position + the stored offset (unrotated).
    ZcGePoint3d RedPosition() const;
    ZcGePoint3d BlackPosition() const;
    ZcGePoint3d WorkPosition() const;
    ZcGePoint3d DescriptPosition() const;
    // The offset becomes the point − the text position.
    Zcad::ErrorStatus setRedPosition(const ZcGePoint3d& point);
    Zcad::ErrorStatus setBlackPosition(const ZcGePoint3d& point);
    Zcad::ErrorStatus setWorkPosition(const ZcGePoint3d& point);
    Zcad::ErrorStatus setDescriptPosition(const ZcGePoint3d& point);
    bool isTextOrientByAxisX() const;
    // Turning it off keeps the UCS frame in force as the point's own.
    void setTextOrientByAxisX(bool on);
    ZcGeVector3d normal() const;
    // 3 (nothing changed) for a zero-length normal; `xAxis` of zero length
    // leaves the axis angle 0.
    [[nodiscard]] Zcad::ErrorStatus setNormal(const ZcGeVector3d& normal,
                                              const ZcGeVector3d& xAxis);
    double textAxisAngle() const;
    double koefMarkerText() const;
    Zcad::ErrorStatus setKoefMarkerText(double factor);
    bool isEndLeader() const;
    Zcad::ErrorStatus setEndLeader(bool on);
    bool isVerticalLine() const;
    Zcad::ErrorStatus setVerticalLine(bool on);
    BoardLocation boardLocation() const;
    // 3 (nothing changed) above 2; the same location keeps the offsets.
    [[nodiscard]] Zcad::ErrorStatus setBoardLocation(BoardLocation location);

    // Mode 0 the drawing layout, mode 1 the default layout (relative to the
    // text position, unrotated, world axes).
    void calcData(tagDataForDraw& layout, int mode) const;

    // The point kind's text of the statements ("1 - Планировки" …); false
    // for a kind above 3, the text untouched.
    static bool pointTypeText(unsigned char kind, CString& text);

    CString typeString() const override;
    TqSt::EntityType entityType() const override;
    ZcGePoint3d tableDataFieldPosition() const override;
    bool tableDataFieldRedPointData(int& number, CString& surfaceName, CString& pointKind,
                                    double& red, double& work, double& black,
                                    CString& description) const override;
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

protected:
    bool subWorldDraw(ZcGiWorldDraw* wd) override;
    void subList() const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                       int gripSize, const ZcGeVector3d& curViewDir,
                                       int bitFlags) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                          const ZcGeVector3d& offset, int bitFlags) override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subDeepClone(ZcDbObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                   bool isPrimary) const override;
    Zcad::ErrorStatus subWblockClone(ZcRxObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                     bool isPrimary) const override;
    using TqDbEntity::subGetGripPoints;
    using TqDbEntity::subMoveGripPointsAt;

private:
    static bool GripWorldDraw(ZcDbGripData* grip, ZcGiWorldDraw* wd, const ZcDbObjectId& entityId,
                              ZcDbGripOperations::DrawType type, ZcGePoint3d* imageGripPoint,
                              double gripSize);

    // The offsets rules of the setters.
    void resetOffsets();
    enum class ElevationText { kRed, kBlack, kWork };
    void storeElevation(ElevationText which, double value);
    // The text frame of the point's own normal and axis angle.
    void ownFrame(ZcGeVector3d& xAxis, ZcGeVector3d& yAxis, ZcGeVector3d& zAxis) const;
    void copyMembersFrom(const TqDbRedPoint& other);
    Zcad::ErrorStatus readFields(ZcDbDwgFiler* filer, std::uint16_t version,
                                 const ZcGeMatrix3d& ucs);
    Zcad::ErrorStatus readVersion3Places(ZcDbDwgFiler* filer, const ZcGeVector3d& ucsXAxis);

    std::int32_t m_number = 0;
    double m_redElevation = 0.0;
    double m_blackElevation = 0.0;
    CString m_description;
    ZcGePoint3d m_position;
    ZcGePoint3d m_textPosition;
    unsigned char m_pointType = 0;
    unsigned char m_type = 1;
    bool m_markerTurn = true;
    double m_markerDirAngle = 0.0;
    CString m_textStyleName = L"STANDARD";
    double m_textHeight = 2.6;
    double m_textDirAngle = 0.0;
    bool m_textTurn = true;
    ZcCmColor m_descriptionColor;
    ZcCmColor m_redElevationColor;
    ZcCmColor m_blackElevationColor;
    ZcCmColor m_workElevationColor;
    unsigned char m_visibilityMask = 0;
    CString m_surfaceName;
    bool m_columnIndicator = false;
    ZcGeVector3d m_redTextOffset;
    ZcGeVector3d m_blackTextOffset;
    ZcGeVector3d m_workTextOffset;
    ZcGeVector3d m_descriptionTextOffset;
    bool m_textOrientByAxisX = false;
    double m_textAxisAngle = 0.0;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    double m_koefMarkerText = 1.0;
    bool m_endLeader = false;
    bool m_verticalLine = false;
    unsigned char m_boardLocation = kBoardAround;
};
