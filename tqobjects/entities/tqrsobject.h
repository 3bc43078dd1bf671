#pragma once
// The base of every record that lives inside a database object: the record
// reaches its owner for the host's open-mode checks, so that reading or
// changing a record inside an object not open in the right mode fails as
// the object's own fields would, and changes are recorded for undo by the
// owner. A record without owner checks nothing.
class ZcDbObject;

class TqRsObject {
public:
    explicit TqRsObject(ZcDbObject* pOwner = nullptr);
    // A copy keeps the owner of its source until it is rebound.
    TqRsObject(const TqRsObject& that);
    TqRsObject& operator=(const TqRsObject& that);
    virtual ~TqRsObject();

    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
    virtual void setOwnerDbObject(ZcDbObject* pOwner);

    ZcDbObject* ownerDbObject() const { return m_pOwner; }

private:
    ZcDbObject* m_pOwner;
};
