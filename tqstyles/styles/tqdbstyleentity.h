#pragma once
// The base of the design entities that carry a style: a name, number and
// object class, authors and dates, membership of a design project, a frozen
// copy of the graphics in an anonymous block, the entities that depend on it
// and the graphics markers of its selected sub-entities. The entity keeps
// itself on its style's list of referencing entities.
#include "tqbase/tqbsrxclass.h"
#include "tqobjects/tqdbentity.h"
#include "wincore/wintypes.h"
#include "zrx/db/zdbdate.h"
#include "zrx/db/zdbfullsubentpath.h"
#include "zrx/ge/zcgearrays.h"

class TqDbStyleEntity : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbStyleEntity);

    static constexpr std::uint32_t kCurrentVersionNumber = 43;

    ~TqDbStyleEntity() override;

    virtual CString objectTypeName() const;
    virtual CString name() const;
    virtual void setName(const CString& name);
    virtual void setStyleId(const ZcDbObjectId& id);
    // The second flag is for derived classes that pass the state to their children.
    virtual void setErasedFromProject(bool erased, bool children);
    virtual bool createDrawBlock();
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
    // The two stamps as host dates, and set whole (archive forms of
    // derived entities carry them).
    ZcDbDate createdDateValue() const;
    ZcDbDate modifiedDateValue() const;
    void setCreated(const CString& userName, const ZcDbDate& date);
    void setModified(const CString& userName, const ZcDbDate& date);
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
    void updateCreatedDefault();
    void updateModifiedDefault();
    bool updateDataByStyle();

    void referenceAppend(const ZcDbObjectId& id);
    void referenceRemove(const ZcDbObjectId& id);
    bool referenceIsExist(const ZcDbObjectId& id) const;
    int referenceCount() const;
    void referenceUpdateAll() const;
    void referenceRemoveThis() const;
    // Whether `id` can be reached from this entity through links.
    bool hasCrossLink(const ZcDbObjectId& id) const;
    bool isAnyChildErasedFromProject();

    void setParentForErase(ZcDbObject* parent);
    void resetParentForErase();
    ZcDbObjectId idParenForErase() const;
    ZcDbObject* parenForErase() const;
    bool isParentForErase() const { return m_bParentForErase; }

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    TqDbStyleEntity();
    TqDbStyleEntity(const TqDbStyleEntity& other);
    TqDbStyleEntity& operator=(const TqDbStyleEntity& other);

    bool subWorldDraw(ZcGiWorldDraw* mode) override;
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
    bool m_bParentForErase = false;
    ZcDbObjectId m_idParentForErase;
    ZcDbObject* m_pParentForErase = nullptr;
};
