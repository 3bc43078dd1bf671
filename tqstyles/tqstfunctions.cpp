/*
 * Finds the document of a database, reads and judges the drawing's data version, and hands out
 * settings and value objects. The version is reached in steps: named objects dictionary, root
 * dictionary, record, first item of the record. Failure at any step gives -1, which the validity
 * test rejects. Settings go through the application's settings manager, so they depend on the
 * module being initialised. Ownership differs: tqstDefaultValue gives the caller a new object,
 * tqstSettingsValue one that belongs to the settings.
 */
#include "tqstyles/tqstfunctions.h"

#include <memory>

#include "tqstyles/tqstglobals.h"
#include "tqstyles/tqststylesapp.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbxrecord.h"

namespace {

constexpr const wchar_t* kDrawingVersionKey = L"DRAWING_VERSION";

// The version held by the first item of the record; -1 when there is none.
int versionOfRecord(const ZcDbXrecord* record) {
    // rbChain returns a chain that the caller must release, so each path through the switch runs
    // on to zcutRelRb.
    resbuf* data = record->rbChain();
    int version = -1;
    if (data) {
        // Both 32-bit and 16-bit integer items count as a version; any other kind leaves -1.
        switch (zdbi::groupKind(data->restype)) {
            case zdbi::GroupKind::kInt32:
                version = data->resval.rlong;
                break;
            case zdbi::GroupKind::kInt16:
                version = data->resval.rint;
                break;
            default:
                break;
        }
    }
    zcutRelRb(data);
    return version;
}

}  // namespace

ZcApDocument* tqstGetDocument(const ZcDbDatabase* database) {
    if (!zcDocManager) return nullptr;
    if (database) {
        // The iterator belongs to the caller and is deleted on both ways out of this block.
        ZcApDocumentIterator* it = zcDocManager->newZcApDocumentIterator();
        for (; it && !it->done(); it->step()) {
            if (it->document() && it->document()->database() == database) {
                ZcApDocument* found = it->document();
                delete it;
                return found;
            }
        }
        delete it;
    }
    // A database that no open document holds ends here too, so the result need not belong to the
    // database passed in.
    return zcDocManager->curDocument();
}

int tqstDrawingVersion(ZcApDocument* document) {
    if (!document || !document->database()) return -1;
    ZcDbObjectId rootId;
    {
        // The inner scope closes this dictionary before the next object is opened; only the id is
        // carried on.
        ZcDbObjectPointer<ZcDbDictionary> named(document->database()->namedObjectsDictionaryId(),
                                                ZcDb::kForRead);
        if (named.openStatus() != Zcad::eOk ||
            named->getAt(TqSt::g_strRootKey.GetString(), rootId) != Zcad::eOk)
            return -1;
    }
    ZcDbObjectId recordId;
    {
        ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForRead);
        if (root.openStatus() != Zcad::eOk ||
            root->getAt(kDrawingVersionKey, recordId) != Zcad::eOk)
            return -1;
    }
    ZcDbObjectPointer<ZcDbXrecord> record(recordId, ZcDb::kForRead);
    if (record.openStatus() != Zcad::eOk) return -1;
    return versionOfRecord(record.object());
}

// 0 and 2 to 43 pass. Read unsigned, -2 becomes 4294967294 and fails the upper limit, so no
// separate test for negatives is needed.
bool tqstIsDrawingVersionValid(int version) {
    return version != -1 && version != 1 &&
           static_cast<unsigned>(version) <= static_cast<unsigned>(kTqStCurrentDrawingVersion);
}

int tqstIsDrawingValid(ZcApDocument* document) {
    return tqstIsDrawingVersionValid(tqstDrawingVersion(document)) ? 1 : 0;
}

TqStSettingsDrawing* tqstSettingsDrawing(const ZcDbDatabase* database) {
    TqStStylesApp* app = tqstApplication();
    if (!app || !app->settingsManager()) return nullptr;
    ZcApDocument* document = tqstGetDocument(database);
    // The document's database wins over the argument: for a database without a document, the
    // current document's settings are returned. The argument itself is used only when there is no
    // document at all.
    ZcDbDatabase* target = document ? document->database() : const_cast<ZcDbDatabase*>(database);
    return app->settingsManager()->dataForDatabase(target);
}

TqStValue* tqstDefaultValue(int type, const wchar_t* name, const wchar_t* formatString) {
    TqStValue* value = nullptr;
    switch (type) {
        case TqSt::kValueInteger:
            value = new TqStValueInteger();
            break;
        case TqSt::kValueString:
            value = new TqStValueString();
            break;
        case TqSt::kValueDouble:
            value = new TqStValueDouble();
            break;
        case TqSt::kValueDistance:
            value = new TqStValueDistance();
            break;
        case TqSt::kValueCoordinate:
            value = new TqStValueCoordinate();
            break;
        case TqSt::kValueElevation:
            value = new TqStValueElevation();
            break;
        case TqSt::kValueAngle:
            value = new TqStValueAngle();
            break;
        case TqSt::kValueDirection:
            value = new TqStValueDirection();
            break;
        case TqSt::kValueArea:
            value = new TqStValueArea();
            break;
        case TqSt::kValueVolume:
            value = new TqStValueVolume();
            break;
        case TqSt::kValueGrade:
            value = new TqStValueGrade();
            break;
        case TqSt::kValueStation:
            value = new TqStValueStation();
            break;
        default:
            // Leaves before the format and name are applied, since there is no value to apply them
            // to.
            return nullptr;
    }
    // A format the kind refuses leaves its defaults.
    if (formatString) value->setFormatString(formatString);
    // Set after the format, because a format string can carry a name as well; in this order the
    // explicit name wins.
    if (name) value->setName(name);
    return value;
}

CString tqstDefaultValueFormatString(int type, const wchar_t* name, const wchar_t* formatString) {
    // The value is needed only to normalise the format, and the smart pointer deletes it on
    // return.
    std::unique_ptr<TqStValue> value(tqstDefaultValue(type, name, formatString));
    return value ? value->formatString() : CString();
}

TqStValue* tqstSettingsValue(int type, const ZcDbDatabase* database, const wchar_t* name) {
    // The range check comes before the cast to the enumeration. It lets kValuePaper through, a
    // code for which tqstDefaultValue makes no value.
    if (type < TqSt::kValueInteger || type > TqSt::kValuePaper) return nullptr;
    TqStSettingsDrawing* settings = tqstSettingsDrawing(database);
    return settings ? settings->settingsValue(static_cast<TqSt::ValueType>(type), name) : nullptr;
}
