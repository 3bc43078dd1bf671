#pragma once
// What a label style's labels look like: the ordered components (drawn in
// this order), the settings of the label as a whole and the feature data
// through which the labelled object's module supplies values and anchor
// locations while a label is drawn. The layout owns its components, keeps
// their names unique, resolves names for anchors and files the list.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqstyles/tqrslabelentity.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstproperty.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"

class ZcDbDwgFiler;
class ZcDbEntity;
class ZcGiWorldDraw;

class TqRsLabelLayout : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 4;
    // Makes an empty component of a kind; the kinds enter the table when
    // their module part initialises.
    using EntityMaker = TqRsLabelEntity* (*)();

    explicit TqRsLabelLayout(ZcDbObject* ownerStyle = nullptr);
    TqRsLabelLayout(const TqRsLabelLayout& other);
    TqRsLabelLayout& operator=(const TqRsLabelLayout& other);
    ~TqRsLabelLayout() override;

    // Enters (or, with null, removes) the maker of a kind 1-4 and answers the
    // one it replaces; other kinds are not taken (null answered).
    static EntityMaker setEntityMaker(TqSt::LabelEntityType type, EntityMaker maker);
    static EntityMaker entityMaker(TqSt::LabelEntityType type);
    // A new component of the kind, or null when no maker is entered.
    static TqRsLabelEntity* createEntity(TqSt::LabelEntityType type);

    TqStPropertyTextStyle& textStyle();
    TqStPropertyBoolean& visibility();
    TqStPropertyEnum& displayMode();
    TqStPropertyBoolean& useScale();
    const TqStPropertyBoolean& useScale() const;
    TqStPropertyLayer& layer();
    const TqStPropertyLayer& layer() const;
    TqStPropertyEnum& orientationReference();
    const TqStPropertyEnum& orientationReference() const;
    TqStPropertyBoolean& planReadableText();
    TqStPropertyDouble& planReadableBias();
    TqStPropertyBoolean& planReadableFlip();
    TqStPropertyEnum& forceInsertionType();
    TqStPropertyBoolean& forceInsideCurve();

    unsigned char entityAllowedType() const;
    void setEntityAllowedType(unsigned char type);
    bool allowDisplayTag() const;
    void setAllowDisplayTag(bool allow);
    bool allowCurvedText() const;
    void setAllowCurvedText(bool allow);
    bool allowStationData() const;
    void setAllowStationData(bool allow);
    TqSt::CoordinateReferenceType coordinateReference() const;
    void setCoordinateReference(const TqSt::CoordinateReferenceType& reference);
    CString coordinateUCSName() const;
    void setCoordinateUCSName(const CString& name);

    void setViewScaleSD(double horizontal, double vertical);
    double scaleViewHorizontalSD() const { return m_dViewScaleHorizontalSD; }
    double scaleViewVerticalSD() const { return m_dViewScaleVerticalSD; }

    TqStFeatureData& featureData() { return m_featureData; }
    const TqStFeatureData& featureData() const { return m_featureData; }

    ZcDbObject* ownerStyle() const { return m_pOwnerStyle; }
    void setOwnerStyle(ZcDbObject* style);
    void setOwnerDbObject(ZcDbObject* owner) override;

    int count() const;
    // Null (or -1) outside the list.
    TqRsLabelEntity* at(int index) const;
    // Exact comparison; the first of the name.
    TqRsLabelEntity* at(const CString& name) const;
    int indexByName(const CString& name) const;
    bool isNameExist(const CString& name) const;
    // Takes the component unless its name is taken (false: the caller keeps it).
    bool append(TqRsLabelEntity* component);
    void removeAt(int index);
    int removeAt(const CString& name);
    void removeAll();
    bool moveEntityUp(int index);
    bool moveEntityDown(int index);
    // Appends the host entity of each component that builds one (the caller
    // deletes them); answers 0.
    int getAcadEntities(ZcArray<void*>& entities) const;

    CString nextName(const CString& base, const ZcArray<CString>* exclude) const;
    CString nextEntityName(TqSt::LabelEntityType type, const ZcArray<CString>* exclude) const;

    ZcGeVector2d referenceDirection(unsigned int locationNumber) const;

    void drawLayout(ZcGiWorldDraw* draw, ZcDbEntity* entity);
    void drawDragged(ZcGiWorldDraw* draw, ZcDbEntity* entity);

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    bool nameFree(const CString& name, const ZcArray<CString>* exclude) const;
    void deleteComponents();

    TqStPropertyTextStyle m_textStyle;
    TqStPropertyBoolean m_visibility{true};
    TqStPropertyEnum m_displayMode{0u};
    TqStPropertyBoolean m_useScale{true};
    TqStPropertyLayer m_layer;
    TqStPropertyEnum m_orientationReference{0u};
    TqStPropertyBoolean m_planReadableText{true};
    TqStPropertyDouble m_planReadableBias;
    TqStPropertyBoolean m_planReadableFlip{false};
    TqStPropertyEnum m_forceInsertionType{0u};
    TqStPropertyBoolean m_forceInsideCurve{false};
    double m_dViewScaleHorizontalSD = 1.0;
    double m_dViewScaleVerticalSD = 1.0;
    ZcArray<TqRsLabelEntity*> m_components;
    unsigned char m_entityAllowedType = 7;
    bool m_bAllowDisplayTag = false;
    bool m_bAllowCurvedText = false;
    bool m_bAllowStationData = false;
    TqSt::CoordinateReferenceType m_coordinateReference = TqSt::kCoordinateReferenceWorld;
    CString m_strCoordinateUCSName;
    TqStFeatureData m_featureData;
    ZcDbObject* m_pOwnerStyle = nullptr;
};
