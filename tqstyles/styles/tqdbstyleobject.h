#pragma once
// The base of every style and style-like object: a name that is also its key
// in the owning tree node, a description, a type text, who made and last
// changed it and when, and the entities that use it, so that a change of the
// style can redraw them. Abstract to the host: only derived classes are filed.
#include "tqbase/tqbsrxclass.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbdate.h"
#include "zrx/db/zdbobject.h"
#include "tqstyles/tqstreferencelist.h"

class TqDbStyleObject : public ZcDbObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbStyleObject);

    static constexpr std::uint32_t kCurrentVersionNumber = 43;

    ~TqDbStyleObject() override;

    // The status of the rename: when the owner cannot be opened for write
    // (someone holds it open) name and key stay as they were.
    virtual Zcad::ErrorStatus setName(const CString& name);
    virtual void referenceEntityAppend(const ZcDbObjectId& id);
    // A batch in one write: the new ids, each once, in their order.
    void referenceEntityAppendAll(const ZcDbObjectIdArray& ids);
    virtual void referenceEntityRemove(const ZcDbObjectId& id);
    virtual void referenceEntityRemoveAll();
    virtual void referenceUpdate() const;
    virtual bool cleanupAfterDeepClone();

    CString name() const;
    CString description() const;
    CString typeString() const;
    CString createdName() const;
    CString modifiedName() const;
    // "dd.mm.yyyy hh:mm:ss".
    CString createdDate() const;
    CString modifiedDate() const;

    void setDescription(const CString& description);
    void setTypeString(const CString& type);
    void updateCreated(bool factory);
    void updateModified(bool factory);
    void updateCreatedDefault();
    void updateModifiedDefault();

    int referenceEntityCount() const;
    void referenceEntityGetArray(ZcDbObjectIdArray& ids) const;
    int referenceCount() const;

    void setParentForErase(ZcDbObject* parent);
    void resetParentForErase();
    ZcDbObjectId idParenForErase() const;
    ZcDbObject* parenForErase() const;

    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj) override;

    // Set only while the owning node erases this object.
    bool m_bErasingWithNode = false;

protected:
    TqDbStyleObject();
    TqDbStyleObject(const TqDbStyleObject& other);
    TqDbStyleObject& operator=(const TqDbStyleObject& other);

    Zcad::ErrorStatus subErase(bool erasing) override;
    // Partial undo of appended ids, for lists that grow with the drawing:
    // recorded under the class that applies them, and read back there.
    void recordAppendedIds(ZcRxClass* classObj, const ZcDbObjectIdArray& ids);
    static Zcad::ErrorStatus readAppendedIds(ZcDbDwgFiler* undoFiler, ZcDbObjectIdArray& ids);

private:
    void stampModified(const CString& author);
    void dropEntitiesOfOtherStyles(ZcDbObjectIdArray& ids) const;

    CString m_name;
    CString m_description;
    CString m_createdName;
    ZcDbDate m_createdDate;
    CString m_modifiedName;
    ZcDbDate m_modifiedDate;
    CString m_typeString;
    TqStReferenceList m_referenceEntities;
    ZcDbObjectId m_idParentForErase;
    ZcDbObject* m_pParentForErase = nullptr;
};

// The author of factory styles.
inline constexpr const wchar_t* kTqStFactoryAuthor = L"TARVINA";
