#pragma once
// Labels one geological section along its boreholes in one view: one kind
// of label (borehole mouths, probes, aquifers or the layers' elements)
// through one label style. Nothing is kept: each drawing walks the
// boreholes and draws a temporary label per borehole, probe, aquifer or
// layer, the values read by the style through static callbacks.
#include <cstdint>

#include "wincore/cstring.h"
#include "tqobjects/tqrsobject.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zrxerrorstatus.h"

class COleVariant;
class TqDbBaseView;
class TqDbGeologySection;
class TqDbLabelStyle;
class TqRsLabelEntity;
class TqStValue;
class ZcDbDwgFiler;
class ZcGiWorldDraw;

class TqRsGeologySectionGenerator : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    enum GeneratorType : std::uint8_t {
        kBorehole = 0,
        kProbe = 1,
        kAquifer = 2,
        kElementLeft = 3,
        kElementUpper = 4,
        kElementBottom = 5,
        kElementRight = 6,
    };

    // The location numbers the label styles anchor to.
    static constexpr unsigned int kLocationProbe = 60;
    static constexpr unsigned int kLocationAquifer = 70;
    static constexpr unsigned int kLocationBorehole = 80;
    static constexpr unsigned int kLocationElement = 90;
    static constexpr unsigned int kLocationElementLeader = 91;

    // What the callbacks read: the values of the label being drawn. They
    // persist between labels and drawings.
    struct LayoutData {
        TqDbGeologySection* section = nullptr;
        CString boreholeName;
        ZcGePoint2d boreholeLocation;
        ZcGePoint2d boreholeCoordinate;
        double boreholeElevation = 0.0;
        double boreholeDepth = 0.0;
        CString boreholeStartDate;
        CString boreholeEndDate;
        ZcGePoint2d probeLocation;
        double probeElevationAbsolute = 0.0;
        double probeElevationRelative = 0.0;
        int probeNumber = 0;
        ZcGePoint2d aquiferLocation;
        double aquiferElevationAbsolute = 0.0;
        double aquiferElevationRelative = 0.0;
        double aquiferDepth = 0.0;
        CString aquiferDate;
        CString elementNumber;
        CString elementDescription;
        ZcGePoint2d elementLocation;
        double elementUpperAbsolute = 0.0;
        double elementBottomAbsolute = 0.0;
        double elementUpperRelative = 0.0;
        double elementBottomRelative = 0.0;
        double elementPower = 0.0;
    };
    static LayoutData layout_data;

    explicit TqRsGeologySectionGenerator(ZcDbObject* owner = nullptr);
    TqRsGeologySectionGenerator(const TqRsGeologySectionGenerator& other);
    TqRsGeologySectionGenerator& operator=(const TqRsGeologySectionGenerator& other);
    ~TqRsGeologySectionGenerator() override;

    GeneratorType generatorType() const;
    void setGeneratorType(GeneratorType type, const ZcDbObjectId& labelStyle);
    ZcDbObjectId labelStyle() const;
    void setLabelStyle(const ZcDbObjectId& id);

    // The feature table of the generator's kind; a kind above 6 connects
    // nothing.
    void connectToLabelStyle(TqDbLabelStyle* style) const;
    static void connectToLabelStyleBorehole(TqDbLabelStyle* style);
    static void connectToLabelStyleProbe(TqDbLabelStyle* style);
    static void connectToLabelStyleAquifer(TqDbLabelStyle* style);
    static void connectToLabelStyleElement(TqDbLabelStyle* style);
    static void disconnectFromLabelStyle(TqDbLabelStyle* style);

    // Draws the labels of the generator's kind for the section in the view;
    // a kind above 6 draws nothing.
    void generateLabels(ZcGiWorldDraw* draw, TqDbGeologySection* section, TqDbBaseView* view) const;

    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* valueObject);
    static int layout_FeatureGetLocation(unsigned int location, ZcGePoint2d& point,
                                         const TqRsLabelEntity* entity);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

    // A date as the labels show it: the short date form, empty for a day
    // before 1970 or one that is no date.
    static CString shortDateText(int year, int month, int day);

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    void generateLabelBorehole(ZcGiWorldDraw* draw, TqDbGeologySection* section,
                               TqDbBaseView* view) const;
    void generateLabelProbe(ZcGiWorldDraw* draw, TqDbGeologySection* section,
                            TqDbBaseView* view) const;
    void generateLabelAquifer(ZcGiWorldDraw* draw, TqDbGeologySection* section,
                              TqDbBaseView* view) const;
    void generateLabelElement(ZcGiWorldDraw* draw, TqDbGeologySection* section,
                              TqDbBaseView* view) const;
    void generateLabelElementUpper(ZcGiWorldDraw* draw, TqDbGeologySection* section,
                                   TqDbBaseView* view) const;
    void generateLabelElementBottom(ZcGiWorldDraw* draw, TqDbGeologySection* section,
                                    TqDbBaseView* view) const;
    void generateLabelsOfKind(ZcGiWorldDraw* draw, TqDbGeologySection* section,
                              TqDbBaseView* view) const;

    GeneratorType m_generatorType = kBorehole;
    ZcDbObjectId m_labelStyle;
};
