#pragma once
// What the module's reactor and object manager ask of an alignment, a plan
// corridor and an alignment label beyond the style layer's bases. The
// classes are known by name (the reactor handles an object only when its
// class is exactly the one of that name) and the alignment's own members are
// reached through the functions below, which answer for TqDbAlignment and
// TqDbAlignmentErrorStyle; a function left null answers as an alignment
// without that member would (no survey object, no design check, no labels).
// The current alignment is the one of the drawing's alignment settings
// unless a stand-in is given. Tests put stand-in classes in their place.
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgearrays.h"

class TqDbAlignment;
class ZcDbDatabase;
class ZcDbObject;

struct TqAgAlignmentAccess {
    const wchar_t* alignmentClass = L"TqDbAlignment";
    const wchar_t* corridorClass = L"TqDbCorridor";
    const wchar_t* labelClass = L"TqDbAlignmentLabel";
    const wchar_t* errorStyleClass = L"TqDbAlignmentErrorStyle";

    // The survey object an alignment was made from (null id: none).
    ZcDbObjectId (*surveyObjectId)(const ZcDbObject* alignment) = nullptr;
    // The design check: its switch, its style, the style's border layer and
    // the alignment's border-error points the border hook fills.
    bool (*checkError)(const ZcDbObject* alignment) = nullptr;
    ZcDbObjectId (*errorStyleId)(const ZcDbObject* alignment) = nullptr;
    ZcDbObjectId (*borderLayerId)(const ZcDbObject* errorStyle) = nullptr;
    TqDbAlignment* (*asAlignment)(ZcDbObject* alignment) = nullptr;
    ZcGePoint3dArray* (*errorBorderArray)(ZcDbObject* alignment) = nullptr;
    // The alignment's sections container (null id: none).
    ZcDbObjectId (*sectionsId)(const ZcDbObject* alignment) = nullptr;
    // The label entities of the alignment's label set, in index order.
    void (*labelIds)(const ZcDbObject* alignment, ZcDbObjectIdArray& ids) = nullptr;
    // Stand-ins for the current alignment of the drawing's alignment settings.
    ZcDbObjectId (*currentAlignment)(ZcDbDatabase* database) = nullptr;
    void (*setCurrentAlignment)(const ZcDbObjectId& id, ZcDbDatabase* database) = nullptr;
};

// The module's one description, read at every use.
TqAgAlignmentAccess& tqagAlignmentAccess();
