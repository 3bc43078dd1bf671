#pragma once
// TqCvObjectManager: finds the site-plan objects of the current drawing by
// kind, gives the layer of each kind and has the objects of a kind drawn
// again. Stateless: every operation reads or writes the drawing.
#include "tqsiteplanobjects/tqcvglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class ZcDbDatabase;

class TqCvObjectManager {
public:
    static TqCvObjectManager& instance();

    TqCvObjectManager(const TqCvObjectManager&) = default;
    TqCvObjectManager& operator=(const TqCvObjectManager&) = default;
    virtual ~TqCvObjectManager();

    // Nothing to build: 1.
    int createDatabase(ZcDbDatabase* database) const;
    void testBD() const {}

    // "Civli_Root" under the drawing's objects root (the spelling drawings
    // keep); null when missing.
    ZcDbObjectId root(ZcDbDatabase* database) const;

    // The settings' layer of kinds 20 to 22; "0" for others or without
    // settings.
    CString objectLayer(int type, ZcDbDatabase* database) const;
    void setObjectLayer(int type, const CString& name, ZcDbDatabase* database) const;
    // The kind's layer in the working drawing, made when missing.
    ZcDbObjectId objectLayerId(int type) const;
    // The layer named by the template with "*" replaced by starText, then
    // "#" by hashText, made when missing; layer "0" when it cannot be made.
    ZcDbObjectId objectLayerId(int type, const CString& layerTemplate, const CString& starText,
                               const CString& hashText, ZcDbDatabase* database) const;

    // The kind of a statement by its exact class; -1 for anything else.
    TqCv::ObjectType objectType(const ZcDbObjectId& id) const;

    // The objects of a kind in the current drawing; false when there are none.
    bool getObjectArray(int type, ZcArray<ZcDbObjectId>& ids, ZcDbDatabase* database) const;
    void updateObjects(int type, ZcDbDatabase* database) const;
    int isNameExists(int type, const CString& name, ZcDbDatabase* database) const;

private:
    TqCvObjectManager() = default;
};
