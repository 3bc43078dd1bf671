#pragma once
// The labels a user placed on a geological section, owned and filed by the
// section. A copy of a set starts empty: placed labels belong to one
// section only.
#include <cstdint>

#include "tqgeologyobjects/tqrsgeologysectiongenerator.h"
#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class COleVariant;
class TqDbBaseView;
class TqDbGeologySection;
class TqDbLabelStyle;
class TqDbProfile;
class TqRsGeologySectionLabel;
class TqRsLabelEntity;
class TqStValue;
class ZcDbDwgFiler;
class ZcGiWorldDraw;

class TqRsGeologySectionLabelSet : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsGeologySectionLabelSet(ZcDbObject* owner = nullptr);
    TqRsGeologySectionLabelSet(const TqRsGeologySectionLabelSet& other);
    // Keeps the set's own labels out: only the owner binding is taken.
    TqRsGeologySectionLabelSet& operator=(const TqRsGeologySectionLabelSet& other);
    ~TqRsGeologySectionLabelSet() override;

    int labelCount() const;
    TqRsGeologySectionLabel* labelAt(int index) const;
    // The set owns the label from now on.
    void labelAppend(TqRsGeologySectionLabel* label);
    void labelRemoveAt(int index);
    void labelRemoveAll();
    // The set and every label to the new owner.
    void setOwnerDbObject(ZcDbObject* owner) override;

    // What the callbacks read while a placed label is drawn.
    struct LayoutData {
        TqDbGeologySection* section = nullptr;
        TqDbBaseView* view = nullptr;
        TqRsGeologySectionLabel* label = nullptr;
    };
    static LayoutData layout_data;

    static constexpr unsigned int kLocationElement = 90;
    static constexpr unsigned int kLocationElementLeader = 91;

    // Draws the visible labels whose point lies in the view's range, each
    // with the selection marker -1 - its index; a label whose style does
    // not open is passed over. The array is not used.
    void generateLabels(ZcGiWorldDraw* draw, TqDbGeologySection* section, TqDbBaseView* view,
                        ZcArray<int>* markers = nullptr) const;
    void drawAll(ZcGiWorldDraw* draw, TqDbGeologySection* section, TqDbBaseView* view,
                 TqDbProfile* profile) const;
    static void connectToLabelStylePoint(TqDbLabelStyle* style);
    static void disconnectFromLabelStyle(TqDbLabelStyle* style);

    // The generators of the section's labels along its boreholes. The
    // borehole labels take their style from the section's style, not from
    // the id passed; nothing is drawn when that style does not open.
    void drawGeneratorSectionBorehole(ZcGiWorldDraw* draw, TqDbGeologySection* section,
                                      TqDbBaseView* view, const ZcDbObjectId& labelStyle) const;
    void drawGeneratorSectionProbe(ZcGiWorldDraw* draw, TqDbGeologySection* section,
                                   TqDbBaseView* view, const ZcDbObjectId& labelStyle) const;
    void drawGeneratorSectionAquifer(ZcGiWorldDraw* draw, TqDbGeologySection* section,
                                     TqDbBaseView* view, const ZcDbObjectId& labelStyle) const;
    void drawGeneratorSectionElementUpper(ZcGiWorldDraw* draw, TqDbGeologySection* section,
                                          TqDbBaseView* view, const ZcDbObjectId& labelStyle) const;
    void drawGeneratorSectionElementBottom(ZcGiWorldDraw* draw, TqDbGeologySection* section,
                                           TqDbBaseView* view,
                                           const ZcDbObjectId& labelStyle) const;
    void drawGeneratorSectionElement(ZcGiWorldDraw* draw, TqDbGeologySection* section,
                                     TqDbBaseView* view, const ZcDbObjectId& labelStyle,
                                     TqRsGeologySectionGenerator::GeneratorType type) const;

    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* valueObject);
    static int layout_FeatureGetLocation(unsigned int location, ZcGePoint2d& point,
                                         const TqRsLabelEntity* entity);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // A count the filer cannot hold fails the read; the labels read are
    // kept only when all of them were.
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    ZcArray<TqRsGeologySectionLabel*> m_labels;
};
