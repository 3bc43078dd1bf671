#pragma once
// The curve twin of TqDbStyleCurve: the base of the design entities that
// must behave as host curves and still carry a style, a name, a number,
// project membership, a draw block, dependents, links, children and
// graphics markers.
#include "tqbase/tqbsrxclass.h"
#include "tqobjects/tqdbcurve.h"
#include "wincore/wintypes.h"
#include "zrx/db/zdbdate.h"
#include "zrx/db/zdbfullsubentpath.h"
#include "zrx/ge/zcgearrays.h"

class TqDbStyleCurve : public TqDbCurve {
public:
    TQBS_DECLARE_RX_CLASS(TqDbStyleCurve);

    static constexpr std::uint32_t kCurrentVersionNumber = 43;

    ~TqDbStyleCurve() override;

    virtual CString objectTypeName() const;
    virtual CString name() const;
    virtual void setName(const CString& name);
    virtual void setStyleId(const ZcDbObjectId& id);
    // The second flag is for derived classes that pass the state to their children.
    virtual void setErasedFromProject(bool erased, bool children);
    virtual bool createDrawBlock();
    virtual bool updateDataByStyle();
    // Child objects of a kind 0..12; false when the entity has none.
    virtual bool getChildObjects(int kind, ZcDbObjectIdArray& ids);
    virtual bool isChildObjectsOnLockedLayer() const;
    virtual bool isDrawingOnlyObject() const;
    virtual void updateData();
    // The objects this entity depends on; false when it has no links.
    virtual bool getLinkArray(ZcDbObjectIdArray& ids) const;
    virtual void linkErased(const ZcDbObjectId& id);
    virtual bool appendStyleReferences() const;
    virtual bool removeStyleReferences() const;
    virtual bool modelLabels(ZcDbVoidPtrArray& entities, int kind);
    virtual int gsMarkerCount() const;
    virtual bool gsMarkerAppend(int marker);
    virtual int gsMarkerFirst() const;
    virtual int gsMarkerAt(int index) const;
    virtual void gsMarkerRemoveAll();
    virtual void gsMarkerSubentPaths(ZcArray<ZcDbFullSubentPath>& paths) const;

    ZcDbObjectId styleId() const override;
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;

    CString description() const;
    CString createdName() const;
    CString modifiedName() const;
    // "dd.mm.yyyy hh:mm:ss".
    CString createdDate() const;
    CString modifiedDate() const;
    std::uint32_t objectClass() const;
    int number() const;
    bool hasProject() const;
    GUID projectGUID() const;
    bool autoUpdate() const;
    bool isErasedFromProject() const;
    ZcDbObjectId drawBlockId() const;

    void setDescription(const CString& description);
    void setObjectClass(std::uint32_t objectClass);
    void setNumber(int number);
    void setHasProject(bool hasProject);
    void setProjectGUID(const GUID& guid);
    void setAutoUpdate(bool autoUpdate);
    void setDrawBlockId(const ZcDbObjectId& id);
    void updateCreated();
    void updateModified();

    void referenceAppend(const ZcDbObjectId& id);
    void referenceRemove(const ZcDbObjectId& id);
    bool referenceIsExist(const ZcDbObjectId& id) const;
    int referenceCount() const;
    void referenceUpdateAll() const;
    void referenceRemoveThis() const;
    // Whether `id` can be reached from this entity through links.
    bool hasCrossLink(const ZcDbObjectId& id) const;
    bool isAnyChildErasedFromProject();

    // Set by the object that erases the curve together with itself, so that
    // the derived class's erase handler does not notify it.
    bool m_bErasingWithParent = false;
    // Read and cleared by the alignment module's reactor to skip one notification.
    bool m_bSkipNotification = false;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    TqDbStyleCurve();
    TqDbStyleCurve(const TqDbStyleCurve& other);
    TqDbStyleCurve& operator=(const TqDbStyleCurve& other);

    Zcad::ErrorStatus subErase(bool erasing) override;
    Zcad::ErrorStatus subDeepClone(ZcDbObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                   bool isPrimary) const override;
    Zcad::ErrorStatus subWblockClone(ZcRxObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                     bool isPrimary) const override;
    void subDragStatus(ZcDb::DragStat status) override;
    void subList() const override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;
    Zcad::ErrorStatus subGetSubentPathsAtGsMarker(ZcDb::SubentType type, ZcGsMarker gsMark,
                                                  const ZcGePoint3d& pickPoint,
                                                  const ZcGeMatrix3d& viewXform, int& numPaths,
                                                  ZcDbFullSubentPath*& subentPaths, int numInserts,
                                                  ZcDbObjectId* entAndInsertStack) const override;
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& subPath,
                                                  ZcArray<ZcGsMarker>& gsMarkers) const override;

private:
    friend struct TqStStyledAccess;

    std::uint32_t m_nObjectClass = 0;
    CString m_strName;
    CString m_strDescription;
    CString m_strCreatedName;
    ZcDbDate m_dateCreated;
    CString m_strModifiedName;
    ZcDbDate m_dateModified;
    bool m_bHasProject = false;
    GUID m_guidProject{};
    std::int32_t m_nNumber = -1;
    bool m_bAutoUpdate = true;
    bool m_bErasedFromProject = false;
    ZcDbObjectId m_idStyle;
    ZcDbObjectId m_idDrawBlock;
    ZcDbObjectIdArray m_arrReferences;
    ZcGeIntArray m_arrGsMarkers;
    ZcGeIntArray m_arrMarkerData;
};
