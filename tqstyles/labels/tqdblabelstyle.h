#pragma once
// How a label looks: a layout of components with the label-wide settings
// and the feature data the labelled object's module fills before each
// drawing, and the form a dragged label takes. A label style lives under a
// tree node of a module's style manager or under a parent label style,
// whose child list names it.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqrslabeldraggedstate.h"
#include "tqstyles/tqrslabellayout.h"
#include "zrx/db/zdbarrays.h"

class TqDbLabelStyle : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbLabelStyle, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 3;

    TqDbLabelStyle();
    TqDbLabelStyle(const TqDbLabelStyle& other);
    TqDbLabelStyle& operator=(const TqDbLabelStyle& other);
    ~TqDbLabelStyle() override;

    void copyData(const TqDbLabelStyle& other);

    TqRsLabelLayout& layout();
    TqRsLabelDraggedState& draggedState();
    TqStFeatureData& featureData();
    void disconnectFeatureData();

    TqStPropertyTextStyle& textStyle();
    TqStPropertyBoolean& visibility();
    TqStPropertyEnum& displayMode();
    TqStPropertyLayer& layer();
    TqStPropertyEnum& orientationReference();
    TqStPropertyBoolean& planReadableText();
    TqStPropertyDouble& planReadableBias();
    TqStPropertyEnum& forceInsertionType();
    TqStPropertyBoolean& forceInsideCurve();
    TqStPropertyBoolean& canBeDragged();

    bool useDataFromLabel() const;
    void setUseDataFromLabel(const bool& use);

    // Child label styles. A child that cannot be opened (erased, or held
    // open for write elsewhere) is passed over and its status goes to
    // `status` when given.
    ZcDbObjectId parent() const;
    int count() const;
    ZcDbObjectId at(int index) const;
    ZcDbObjectId at(int index, CString& name, ZcDbObjectId& id,
                    Zcad::ErrorStatus* status = nullptr) const;
    // Exact comparison; the null id when no child has the name.
    ZcDbObjectId at(const CString& name, Zcad::ErrorStatus* status = nullptr) const;
    bool isNameExist(const CString& name) const;
    // The child of that name, made as a copy of this style (with no children
    // of its own) when there is none; null when the copy cannot be made.
    ZcDbObjectId create(const CString& name, Zcad::ErrorStatus* status = nullptr);
    // False when the id already is a child, or when `setOwner` asks to bind
    // a child that cannot be opened for write.
    bool append(const ZcDbObjectId& id, bool setOwner);
    void remove(const ZcDbObjectId& id);
    void remove(const CString& name);
    void removeAll();

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    void bindRecords();

    TqRsLabelLayout m_layout;
    TqRsLabelDraggedState m_draggedState;
    ZcDbObjectId m_idParent;
    ZcDbObjectIdArray m_children;
    bool m_bUseDataFromLabel = false;
};
