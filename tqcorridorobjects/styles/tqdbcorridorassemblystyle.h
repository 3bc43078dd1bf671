#pragma once
// TqDbCorridorAssemblyStyle: how an assembly shows in the plan: the marker
// of its insertion point (the corridor point style's marker), the base line
// through it, the markers and lines of its offsets, and a title of value
// fields written beside the assembly and, when asked, beside each design
// section that applies it.
#include <cstdint>

#include "tqbase/tqbskeptfields.h"
#include "tqbase/tqbsrxclass.h"
#include "tqcorridorobjects/tqcrglobals.h"
#include "tqcorridorobjects/tqcrmarker.h"
#include "tqstyles/tqdbbaseview.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgescale3d.h"

class COleVariant;
class TqDbAssembly;
class TqDbRedSection;
class TqDbSectionView;
class TqStFeatureData;
class TqStValue;
class ZcDbMText;
class ZcGiWorldDraw;

class TqDbCorridorAssemblyStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbCorridorAssemblyStyle, TqBsAppNameCallback);

    // 1 files the title but for its text style and height, which the style
    // keeps in its extended data under kTitleTextApplication (TqBsKeptFields),
    // where a reader of version 1 does not look; a style without them reads
    // back the defaults. 0 has no title. Some builds wrote version 2, which
    // files the two after the title; it still reads, and where the drawing
    // knows no kTitleTextApplication they wait for the drawing's load.
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr const wchar_t* kTitleTextApplication = L"TQCR_ASSEMBLY_TITLE";

    // Component indexes of both lists.
    enum Component : int {
        kInsertionPoint = 0,
        kBaseLine = 1,
        kOffsetPoint = 2,
        kOffsetLine = 3,
        kTitle = 4,
    };

    // The assembly whose title values are being read.
    struct LayoutData {
        TqDbAssembly* assembly = nullptr;
    };
    static LayoutData layout_data;

    TqDbCorridorAssemblyStyle();
    TqDbCorridorAssemblyStyle(const TqDbCorridorAssemblyStyle& other);
    TqDbCorridorAssemblyStyle& operator=(const TqDbCorridorAssemblyStyle& other);
    ~TqDbCorridorAssemblyStyle() override;

    ZcRxObject* clone() const override;
    // eNullObjectPointer for null, nothing for itself, 46 for another class.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // ---- Title
    // The drawing's standard text style where the style holds none of its
    // drawing.
    ZcDbObjectId titleTextStyle() const;
    void setTitleTextStyle(const ZcDbObjectId& id);
    double titleTextHeight() const;
    void setTitleTextHeight(double height);
    CString titleContent() const;
    void setTitleContent(const CString& content);
    TqSt::AnchorLocationType titleLocation() const;
    void setTitleLocation(TqSt::AnchorLocationType location);
    TqSt::TextAttachmentType titleAttachment() const;
    void setTitleAttachment(TqSt::TextAttachmentType attachment);
    double titleOffsetX() const;
    void setTitleOffsetX(double offset);
    double titleOffsetY() const;
    void setTitleOffsetY(double offset);
    bool titleUseForRedSection() const;
    void setTitleUseForRedSection(bool use);

    // ---- Marker
    TqCr::MarkerType markerType() const;
    void setMarkerType(TqCr::MarkerType type);
    unsigned char additionalMarkerType() const;
    void setAdditionalMarkerType(unsigned char bits);
    TqCr::MarkerRotationType markerRotationType() const;
    bool setMarkerRotationType(TqCr::MarkerRotationType type);
    double markerRotation() const;
    void setMarkerRotation(double rotation);
    bool useIndividualMarkerRotation() const;
    void setUseIndividualMarkerRotation(bool use);
    TqCr::MarkerSizeType markerSizeType() const;
    void setMarkerSizeType(TqCr::MarkerSizeType type);
    double markerSize() const;
    // A negative size is refused (false, nothing changed); 0 is taken.
    [[nodiscard]] bool setMarkerSize(double size);
    ZcGeScale3d markerScale() const;
    void setMarkerScale(double x, double y, double z);
    TqCr::MarkerFormType markerForm() const;
    void setMarkerForm(TqCr::MarkerFormType form);
    ZcDbObjectId markerBlock() const;
    // Only a block of the working drawing's block table is taken.
    bool setMarkerBlock(const ZcDbObjectId& id);

    // ---- Display components: the plan list's in a plan view; null when a
    // damaged list lacks the component.
    TqRsDisplayStyle* displayMarker(ZcGiWorldDraw* draw, int index) const;
    TqRsDisplayStyle* displayView3d(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* display2dMarker(int index) const;
    TqRsDisplayStyle* display3dMarker(int index) const;
    TqRsDisplayStyle* display2dView3d() const;
    TqRsDisplayStyle* display3dView3d() const;
    TqRsDisplayStyle* displayTitleText(ZcGiWorldDraw* draw) const;

    // ---- Drawing
    // Insertion marker, base line and title of the assembly at the point.
    void drawBasePoint(ZcGiWorldDraw* draw, TqDbAssembly* assembly, const ZcGePoint2d& point);
    // Marker and line of one offset at the point.
    void drawOffsetPoint(ZcGiWorldDraw* draw, TqDbAssembly* assembly, const ZcGePoint2d& point);
    // The assembly's title beside a design section, scaled by the view
    // (none: 1); only when the title is used for sections.
    void drawTitleInRedSetion(ZcGiWorldDraw* draw, TqDbAssembly* assembly, TqDbRedSection* section,
                              TqDbSectionView* view);

    // ---- Title values
    static void connectToTitleData(TqStFeatureData& data);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // A title text that waits for its application is kept as the style is
    // closed in a drawing.
    Zcad::ErrorStatus subClose() override;
    virtual bool drawBaseMarker(const ZcGePoint3d& point, double angle, ZcGiWorldDraw* draw) const;
    virtual bool drawAdditionalMarker(const ZcGePoint3d& point, double angle,
                                      ZcGiWorldDraw* draw) const;
    bool getMarkerSize(double& halfHeight, double& halfWidth) const;
    bool drawMarker(const ZcGePoint2d& point, double angle, ZcGiWorldDraw* draw) const;
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

private:
    // The title's text style; where the style holds none that its drawing
    // knows (none was known while the drawing was read, or a copy holds
    // another drawing's), the drawing's standard text style.
    ZcDbObjectId titleTextStyleHere() const;
    // The title text at the anchor, height and contents filled.
    void drawTitle(ZcGiWorldDraw* draw, ZcDbEntity* entity, const ZcGePoint2d& at, double height);
    // A list of four gains its title component.
    static void repairTitleComponent(ZcArray<TqRsDisplayStyle*>& list, ZcDbObject* owner);

    TqCrMarker m_marker;
    CString m_titleContent;
    TqSt::AnchorLocationType m_titleLocation{};
    TqSt::TextAttachmentType m_titleAttachment{};
    double m_titleOffsetX = 0.0;
    double m_titleOffsetY = 1.5;
    bool m_titleUseForRedSection = false;
    // The title's text style and height as the style keeps them beside version 1.
    struct KeptTitleText {
        struct Values {
            ZcDbObjectId textStyle;
            double height = 0.3;
        };
        static constexpr const wchar_t* kApplication = kTitleTextApplication;
        static TqBsKeptXData::Items items(const TqDbCorridorAssemblyStyle& style,
                                          const Values& values);
        static bool areDefaults(const TqDbCorridorAssemblyStyle& style, const Values& values);
        // The defaults where the items have none.
        static Values take(const TqDbCorridorAssemblyStyle& style, const resbuf* items);
        static void write(const Values& values, ZcDbDwgFiler* filer);
        static Zcad::ErrorStatus read(Values& values, ZcDbDwgFiler* filer);
    };
    // Last: copied after the fields above.
    TqBsKeptFields<TqDbCorridorAssemblyStyle, KeptTitleText> m_keptTitle;
};
