#pragma once
// TqRsCorridorGenerator: what the labels of corridor points, links and
// shapes may show and where they may be anchored. Its static operations
// connect a label style to the features of one kind of element, and its
// callbacks answer from one module-wide record, `layout_data`, which the
// drawing by code fills for each label just before drawing it. A generator
// record also remembers which kind it labels and with which label style,
// for the outside command modules that keep such records.
#include <cstdint>

#include "tqstyles/tqrslabelgenerator.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"

class COleVariant;
class TqDbLabelStyle;
class TqRsLabelEntity;
class TqStValue;

class TqRsCorridorGenerator : public TqRsLabelGenerator {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 0;

    enum GeneratorType : std::uint8_t { kPoints = 0, kLinks = 1, kShapes = 2 };

    // The values the labels of one element answer; the drawing by code
    // fills it (one label at a time, on the host's thread).
    struct LayoutData {
        CString currentCode;
        CString allCodes;
        CString codeDescription;
        double pointOffset = 0.0;
        CString pointSide;
        double pointRelElev = 0.0;
        double baseElevation = 0.0;
        ZcGePoint2d anchorStart;
        ZcGePoint2d anchorEnd;
        ZcGeVector2d direction{1.0, 0.0};
        ZcGePoint2d linkStart;
        ZcGePoint2d linkEnd;
        int viewKnown = 0;
        double viewLower = 0.0;
        double viewUpper = 0.0;
        double shapeArea = 0.0;
        int edgeUsed = 0;
    };
    static LayoutData layout_data;

    explicit TqRsCorridorGenerator(ZcDbObject* owner = nullptr);
    TqRsCorridorGenerator(const TqRsCorridorGenerator& other);
    TqRsCorridorGenerator& operator=(const TqRsCorridorGenerator& other);
    ~TqRsCorridorGenerator() override;

    GeneratorType generatorType() const;
    void setGeneratorType(GeneratorType type, const ZcDbObjectId& labelStyleId);

    // The features of the record's kind; another kind connects nothing.
    void connectToLabelStyle(TqDbLabelStyle* style) const;
    // The style's feature data emptied and given the callbacks, values and
    // locations of the kind.
    static void connectToLabelStylePoint(TqDbLabelStyle* style);
    static void connectToLabelStyleLink(TqDbLabelStyle* style);
    static void connectToLabelStyleShape(TqDbLabelStyle* style);
    static void disconnectFromLabelStyle(TqDbLabelStyle* style);

    // The base, version 0 and the kind; a newer version answers
    // eMakeMeProxy.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    // The callbacks of the connected feature data; 1 always.
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* entity);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

private:
    GeneratorType m_generatorType = kPoints;
};
