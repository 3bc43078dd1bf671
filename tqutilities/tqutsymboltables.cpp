/*
 * Looks up, creates and changes named records of the drawing: text, dimension and table styles,
 * linetypes, layers, block definitions and dictionaries. Apart from the functions given an id or a
 * database, they work on the host's working database and fail when there is none. Lookups write
 * the caller's id only on success. Tables are opened for the shortest time and closed before
 * returning, but functions that return an object pointer leave that object open for the caller to
 * close. A new record belongs to this code until its table accepts it, so it is deleted if refused
 * and only closed if added.
 */
#include "tqutilities/tqutsymboltables.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace {

// Null when the host offers no services or no drawing is current; callers test for it before
// opening anything.
ZcDbDatabase* workingDb() {
    return zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase()
                                         : nullptr;
}

// The table type and the database getter are passed in together, so one body serves dimension
// styles, linetypes and layers. A failed lookup returns the table's status and leaves the id
// untouched.
template <class Table, class Getter>
Zcad::ErrorStatus lookUp(Getter getTable, const ZCHAR* pszName, ZcDbObjectId& id) {
    ZcDbDatabase* db = workingDb();
    if (!db) return Zcad::eNullObjectPointer;
    Table* table = nullptr;
    Zcad::ErrorStatus es = (db->*getTable)(table, ZcDb::kForRead);
    if (es != Zcad::eOk) return es;
    ZcDbObjectId found;
    es = table->getAt(pszName, found);
    table->close();
    if (es == Zcad::eOk) id = found;
    return es;
}

// The standard-style rule shared by both drawing-standard text styles.
Zcad::ErrorStatus createStandardStyle(const ZCHAR* name, double oblique, double widthFactor,
                                      const ZCHAR* fontFile) {
    ZcDbDatabase* db = workingDb();
    if (!db) return Zcad::eNullObjectPointer;
    ZcDbTextStyleTable* table = nullptr;
    ZcDbTextStyleTableRecord* existing = nullptr;
    if (db->getTextStyleTable(table, ZcDb::kForRead) == Zcad::eOk) {
        if (table->getAt(name, existing, ZcDb::kForRead) == Zcad::eOk) {
            // A shape file record of the same name does not count as the style, so the code goes
            // on to create one. A true text style is left exactly as it is.
            const bool shape = existing->isShapeFile();
            existing->close();
            if (!shape) return table->close();
        }
        table->close();
    }
    // The read access above is closed by now; the table could not be opened for writing while
    // still open for reading.
    Zcad::ErrorStatus es = db->getTextStyleTable(table, ZcDb::kForWrite);
    if (es != Zcad::eOk) return es;
    auto* record = new ZcDbTextStyleTableRecord();
    record->setName(name);
    record->setFileName(fontFile);
    // A height of 0 means the style fixes none, so each text brings its own.
    record->setTextSize(0);
    record->setXScale(widthFactor);
    record->setObliquingAngle(oblique);
    if (table->add(record) == Zcad::eOk) {
        record->close();
    } else {
        // A record the table refused has no owner: it must not be left behind.
        delete record;
    }
    return table->close();
}

}  // namespace

// A null name gives eWrongObjectType and an empty one eKeyNotFound. A shape file record also
// counts as not found, so its id never reaches the caller.
Zcad::ErrorStatus tqdbGetTextStyleIdFromString(const ZCHAR* pszName, ZcDbObjectId& id) {
    if (!pszName) return Zcad::eWrongObjectType;
    if (!*pszName) return Zcad::eKeyNotFound;
    ZcDbDatabase* db = workingDb();
    if (!db) return Zcad::eNullObjectPointer;
    ZcDbTextStyleTable* table = nullptr;
    Zcad::ErrorStatus es = db->getTextStyleTable(table, ZcDb::kForRead);
    if (es != Zcad::eOk) return es;
    ZcDbTextStyleTableRecord* record = nullptr;
    es = table->getAt(pszName, record, ZcDb::kForRead);
    table->close();
    if (es != Zcad::eOk) return es;
    const bool shape = record->isShapeFile();
    const ZcDbObjectId found = record->objectId();
    record->close();
    if (shape) return Zcad::eKeyNotFound;
    id = found;
    return Zcad::eOk;
}

Zcad::ErrorStatus tqdbGetDimStyleIdFromString(const ZCHAR* pszName, ZcDbObjectId& id) {
    return lookUp<ZcDbDimStyleTable>(&ZcDbDatabase::getDimStyleTable, pszName, id);
}

Zcad::ErrorStatus tqdbGetLinetypeIdFromString(const ZCHAR* pszName, ZcDbObjectId& id) {
    return lookUp<ZcDbLinetypeTable>(&ZcDbDatabase::getLinetypeTable, pszName, id);
}

Zcad::ErrorStatus tqdbGetLayerIdFromString(const ZCHAR* pszName, ZcDbObjectId& id) {
    return lookUp<ZcDbLayerTable>(&ZcDbDatabase::getLayerTable, pszName, id);
}

// Table styles are kept in a dictionary under the named objects dictionary, not in a symbol table,
// so this takes two steps instead of lookUp.
bool tqdbGetTableStyleIdFromString(const ZCHAR* pszName, ZcDbObjectId& id) {
    ZcDbDatabase* db = workingDb();
    if (!db || !pszName) return false;
    ZcDbDictionary* named = nullptr;
    if (zcdbOpenObject(named, db->namedObjectsDictionaryId(), ZcDb::kForRead) != Zcad::eOk)
        return false;
    ZcDbDictionary* styles = nullptr;
    const Zcad::ErrorStatus es = named->getAt(L"ACAD_TABLESTYLE", styles, ZcDb::kForRead);
    named->close();
    if (es != Zcad::eOk) return false;
    ZcDbObjectId found;
    const bool ok = styles->getAt(pszName, found) == Zcad::eOk;
    styles->close();
    if (ok) id = found;
    return ok;
}

// The record comes back open in the requested mode and the caller must close it. Every failure,
// from a missing drawing to an unknown name, gives null.
ZcDbLayerTableRecord* tqdbGetLayerObject(const ZCHAR* pszName, ZcDb::OpenMode mode) {
    ZcDbDatabase* db = workingDb();
    ZcDbLayerTable* table = nullptr;
    if (!db || !pszName || db->getLayerTable(table, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    ZcDbLayerTableRecord* record = nullptr;
    if (table->getAt(pszName, record, mode) != Zcad::eOk) record = nullptr;
    table->close();
    return record;
}

// Same contract as tqdbGetLayerObject: null on failure, otherwise an open record that the caller
// closes.
ZcDbBlockTableRecord* tqdbGetBlockDefinition(const ZCHAR* pszName, ZcDb::OpenMode mode) {
    ZcDbDatabase* db = workingDb();
    ZcDbBlockTable* table = nullptr;
    if (!db || !pszName || db->getBlockTable(table, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    ZcDbBlockTableRecord* record = nullptr;
    if (table->getAt(pszName, record, mode) != Zcad::eOk) record = nullptr;
    table->close();
    return record;
}

// A layer that cannot be opened also gives false, so false does not prove that the layer exists.
bool tqdbIsLayerLocked(ZcDbObjectId layerId) {
    ZcDbLayerTableRecord* layer = nullptr;
    if (zcdbOpenObject(layer, layerId, ZcDb::kForRead) != Zcad::eOk) return false;
    const bool locked = layer->isLocked();
    layer->close();
    return locked;
}

bool tqdbIsEntityLayerLocked(ZcDbObjectId entityId) {
    ZcDbEntity* entity = nullptr;
    if (zcdbOpenObject(entity, entityId, ZcDb::kForRead) != Zcad::eOk) return false;
    // The layer id is taken while the entity is open, so the entity can be closed before its layer
    // is opened.
    const ZcDbObjectId layerId = entity->layerId();
    entity->close();
    return tqdbIsLayerLocked(layerId);
}

// Creates the layer or, if the name is taken, makes the existing one usable. Either way the id is
// set on success.
Zcad::ErrorStatus tqdbAddLayer(const ZCHAR* pszName, ZcDbObjectId& id, int nColorIndex,
                               ZcDb::LineWeight lineWeight) {
    const std::wstring given = pszName ? pszName : L"";
    // A null, empty or all-space name means layer "0". Spaces around other text are kept, so "  A"
    // stays as given.
    const bool blank = given.find_first_not_of(L' ') == std::wstring::npos;
    const std::wstring name = blank ? std::wstring(L"0") : given;
    ZcDbDatabase* db = workingDb();
    if (!db) return Zcad::eNullObjectPointer;
    ZcDbLayerTable* table = nullptr;
    Zcad::ErrorStatus es = db->getLayerTable(table, ZcDb::kForWrite);
    if (es != Zcad::eOk) return es;
    auto* record = new ZcDbLayerTableRecord();
    record->setName(name.c_str());
    ZcCmColor color;
    color.setColorIndex(static_cast<std::int16_t>(nColorIndex));
    record->setColor(color);
    record->setLineWeight(lineWeight);
    ZcDbObjectId newId;
    es = table->add(newId, record);
    if (es == Zcad::eOk) {
        record->close();
        table->close();
        id = newId;
        return Zcad::eOk;
    }
    // Deleted for every refusal, a duplicate name included, since the table did not take it over.
    delete record;
    if (es != Zcad::eDuplicateRecordName) {
        table->close();
        return es;
    }
    ZcDbLayerTableRecord* existing = nullptr;
    es = table->getAt(name.c_str(), existing, ZcDb::kForWrite);
    table->close();
    if (es != Zcad::eOk) return es;
    // The existing layer is switched on, thawed and unlocked, but keeps its own colour and line
    // weight; the values passed in apply to new layers only.
    existing->setIsOff(false);
    existing->setIsFrozen(false);
    existing->setIsLocked(false);
    id = existing->objectId();
    existing->close();
    return Zcad::eOk;
}

Zcad::ErrorStatus tqdbAddTextStyle(ZcDbObjectId& id, const ZCHAR* pszName, const ZCHAR* pszFontFile,
                                   double dHeight, double dWidthFactor, double dObliqueDegrees,
                                   int nFlagBits) {
    ZcDbObjectId existing;
    // An existing text style is returned as it stands, and the font, height, width, angle and
    // flags passed in are ignored.
    if (tqdbGetTextStyleIdFromString(pszName, existing) == Zcad::eOk) {
        id = existing;
        return Zcad::eOk;
    }
    ZcDbDatabase* db = workingDb();
    if (!db) return Zcad::eNullObjectPointer;
    ZcDbTextStyleTable* table = nullptr;
    Zcad::ErrorStatus es = db->getTextStyleTable(table, ZcDb::kForWrite);
    if (es != Zcad::eOk) return es;
    auto* record = new ZcDbTextStyleTableRecord();
    // The tests run in order and stop at the first setter that fails, whose status is then
    // returned. The record is not yet in the table, so deleting it undoes everything.
    if ((es = record->setName(pszName)) != Zcad::eOk ||
        (es = record->setFileName(pszFontFile)) != Zcad::eOk ||
        (es = record->setTextSize(dHeight)) != Zcad::eOk ||
        (es = record->setXScale(dWidthFactor)) != Zcad::eOk ||
        (es = record->setObliquingAngle(dObliqueDegrees * std::numbers::pi / 180.0)) != Zcad::eOk ||
        (es = record->setFlagBits(static_cast<std::int16_t>(nFlagBits))) != Zcad::eOk) {
        delete record;
        table->close();
        return es;
    }
    ZcDbObjectId newId;
    es = table->add(newId, record);
    if (es != Zcad::eOk) {
        delete record;
        table->close();
        return es;
    }
    table->close();
    record->close();
    id = newId;
    return Zcad::eOk;
}

Zcad::ErrorStatus tqutCreateTextStyleESKD1() {
    // The angle is already in radians here, unlike in tqdbAddTextStyle; 0.2617 is about 15
    // degrees.
    return createStandardStyle(L"ESKD1", 0.2617, 1.2, L"eskd1.shx");
}

Zcad::ErrorStatus tqutCreateTextStyleGost2304() {
    return createStandardStyle(L"ГОСТ 2.304", 0, 1.0, L"CS_Gost2304.shx");
}

Zcad::ErrorStatus tqedSetCurrentDimStyle(const ZCHAR* pszName) {
    ZcDbDatabase* db = workingDb();
    if (!db) return Zcad::eNullObjectPointer;
    ZcDbDimStyleTable* table = nullptr;
    Zcad::ErrorStatus es = db->getDimStyleTable(table, ZcDb::kForRead);
    if (es != Zcad::eOk) return es;
    // Both the id and the open record are needed: the id names the current style, the record
    // supplies its settings.
    ZcDbObjectId id;
    es = table->getAt(pszName, id);
    if (es != Zcad::eOk) {
        table->close();
        return es;
    }
    ZcDbDimStyleTableRecord* record = nullptr;
    es = table->getAt(pszName, record, ZcDb::kForRead);
    if (es == Zcad::eOk && !id.isNull()) {
        // The style's settings are loaded into the drawing and then the style is made current. The
        // status returned is that of the second call.
        db->setDimstyleData(record);
        es = db->setDimstyle(id);
    }
    if (record) record->close();
    table->close();
    return es;
}

// Returns the dictionary open for writing, creating it when missing. The caller must close it.
ZcDbDictionary* tqutGetDictionary(const ZCHAR* pszName) {
    ZcDbDatabase* db = workingDb();
    if (!db || !pszName) return nullptr;
    ZcDbDictionary* named = nullptr;
    if (zcdbOpenObject(named, db->namedObjectsDictionaryId(), ZcDb::kForWrite) != Zcad::eOk)
        return nullptr;
    ZcDbDictionary* entry = nullptr;
    const Zcad::ErrorStatus es = named->getAt(pszName, entry, ZcDb::kForWrite);
    // Only a missing key leads to creation. Any other error, such as an entry that is not a
    // dictionary, gives null and leaves the entry in place.
    if (es == Zcad::eKeyNotFound) {
        entry = new ZcDbDictionary();
        ZcDbObjectId newId;
        if (named->setAt(pszName, entry, newId) != Zcad::eOk) {
            delete entry;
            entry = nullptr;
        }
    } else if (es != Zcad::eOk) {
        entry = nullptr;
    }
    named->close();
    return entry;
}

// Fills in the marks of the pattern and returns the layer of that name, adding it if needed. When
// the layer can be neither found nor added, the result is layer "0"; only a null database gives a
// null id.
ZcDbObjectId tqdbLayerIdByPattern(ZcDbDatabase* db, const ZCHAR* pszPattern,
                                  const ZCHAR* pszStarText, const ZCHAR* pszHashText) {
    if (!db) return ZcDbObjectId::kNull;
    ZcDbObjectId result = db->layerZero();
    // The search resumes after the inserted text, so a replacement that contains the mark itself
    // cannot loop forever. A null replacement removes the mark.
    auto replaceAll = [](std::wstring& text, wchar_t mark, const ZCHAR* by) {
        const std::wstring with = by ? by : L"";
        for (std::size_t at = text.find(mark); at != std::wstring::npos;
             at = text.find(mark, at + with.size()))
            text.replace(at, 1, with);
    };
    std::wstring name = pszPattern ? pszPattern : L"";
    // The star goes first, so a "#" inside its text is replaced as well: "A*#" with "X#" and "1"
    // becomes "AX##" and then "AX11".
    replaceAll(name, L'*', pszStarText);
    replaceAll(name, L'#', pszHashText);
    ZcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, ZcDb::kForRead) != Zcad::eOk) return result;
    ZcDbObjectId found;
    if (table->getAt(name.c_str(), found) == Zcad::eOk) {
        result = found;
    } else if (table->upgradeOpen() == Zcad::eOk) {
        auto record = std::make_unique<ZcDbLayerTableRecord>();
        ZcDbObjectId added;
        if (record->setName(name.c_str()) == Zcad::eOk &&
            table->add(added, record.get()) == Zcad::eOk) {
            // Once the table has accepted the record, the pointer must let go of it, or it would
            // delete an object the drawing owns. On failure the pointer still holds the record and
            // deletes it.
            record.release()->close();
            result = added;
        }
    }
    table->close();
    return result;
}
