// How a topographic line is filed and listed.
#include <cmath>

#include "../internal/tqtprulepainter.h"
#include "tqbase/tqbsfiling.h"
#include "tqtopoplanobjects/ctpdatarule.h"
#include "tqtopoplanobjects/tqdb3dpolylineparam.h"
#include "tqtopoplanobjects/tqtcobdatacache.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

// The rule and its view as the line names them, from the working drawing's
// cache; null when either is missing.
CTpDataRuleView* ruleLineFilingView(const ZcDbObjectId& ruleId, int view) {
    // Looks in the working drawing even when the line belongs to another one, as DrawAuto does.
    return TqTpRulePainter::findView(ruleId, view,
                                     zcdbHostApplicationServices()->workingDatabase());
}

// The drawing's LUPREC setting, or 4 decimals when no drawing is open.
int ruleLinePrecision() {
    const ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    return db ? static_cast<int>(db->luprec()) : 4;
}

}  // namespace

// The order here is the file format and dwgInFields must read it in step: base, version, rule,
// view, normal, flag, width if bit 0 of the flag is set, justification. A change of this order
// needs a new version number and a branch for it in the reader.
Zcad::ErrorStatus TqDb3dPolylineParam::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDb3dPolyline::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeHardPointerId(m_ruleId);
    filer->writeUInt8(m_graphView);
    ZcGeDwgIO::outFields(filer, m_normal);
    const CTpDataRuleView* view = ruleLineFilingView(m_ruleId, m_graphView);
    // Bit 0 tells the reader whether a width follows. With the rule missing and a width of 2.5 the
    // flag becomes 1 and the width is written; with a width of 0 it stays 0 and the justification
    // comes right after the flag.
    std::int32_t flag = view ? view->GetOffsetRequest() : 0;
    // Without its rule the line cannot tell whether the width matters: a
    // width that was set travels, so that saving and undo do not lose it.
    if (!view && m_userWidth != 0.0) flag |= 1;
    filer->writeInt32(flag);
    if (flag & 1) filer->writeDouble(m_userWidth);
    filer->writeUInt8(m_justification);
    return filer->filerStatus();
}

// Mirrors dwgOutFields, with a branch for the older layout. The view and the justification are
// stored as read, without a range check, so code that indexes by them has to test them itself.
Zcad::ErrorStatus TqDb3dPolylineParam::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDb3dPolyline::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 0 has no fields of this class to read, so the members keep their values.
    if (version == 0) return filer->filerStatus();
    ZcDbHardPointerId ruleId;
    filer->readHardPointerId(&ruleId);
    m_ruleId = ruleId;
    filer->readUInt8(&m_graphView);
    ZcGeDwgIO::inFields(filer, m_normal);
    std::int32_t flag = 0;
    filer->readInt32(&flag);
    // Up to version 2 the justification was filed only together with the width; from version 3 on
    // it is there whatever the flag says. Reading it under the wrong rule would shift everything
    // after it by a byte.
    if (version <= 2) {
        if (flag & 1) {
            filer->readDouble(&m_userWidth);
            filer->readUInt8(&m_justification);
        }
    } else {
        if (flag & 1) filer->readDouble(&m_userWidth);
        filer->readUInt8(&m_justification);
    }
    return filer->filerStatus();
}

// Only the version follows the subclass marker. The rule, view, width, justification and normal
// are not written here, and dxfInFields expects none of them.
Zcad::ErrorStatus TqDb3dPolylineParam::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDb3dPolyline::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeString(100, L"TqDb3dPolylineParam")) != Zcad::eOk) return es;
    if ((es = filer->writeInt16(70, static_cast<std::int16_t>(kCurrentVersionNumber))) != Zcad::eOk)
        return es;
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDb3dPolylineParam::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDb3dPolyline::dxfInFields(filer);
    if (es != Zcad::eOk || !filer->atSubclassData(L"TqDb3dPolylineParam"))
        return filer->filerStatus();
    ZcDbDxfFiler::Item item;
    // The version must be the first group after the marker. Any other group is pushed back before
    // the error is set.
    if (filer->readItem(item) != Zcad::eOk || item.code != 70) {
        filer->pushBackItem();
        filer->setError(static_cast<Zcad::ErrorStatus>(50),
                        L"\nError: expected group code %d (version #)", 70);
        return filer->filerStatus();
    }
    // The cast to unsigned makes a negative version a huge number, so it is turned into a proxy
    // just like one above the current number.
    if (static_cast<std::uint64_t>(item.integer) > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    return filer->filerStatus();
}

// Prints from the general to the particular and stops at the first thing that cannot be found:
// without a rule there is no view to ask, and without a view no telling whether width and
// justification matter.
void TqDb3dPolylineParam::subList() const {
    assertReadEnabled();
    TqDb3dPolyline::subList();
    zcutPrintf(L"\nПараметры тополинии:\n");
    const int precision = ruleLinePrecision();
    CString number;
    // The format is built in two steps, where a doubled percent sign survives as a single one.
    // With a precision of 4 this gives "%-12.4f", which the next Format puts in after X, Y and Z,
    // leaving "%16s" for the label.
    number.Format(L"%%-12.%df", precision);
    CString normalLine;
    normalLine.Format(L"\n%%16s  X= %s  Y= %s  Z= %s", number.GetString(), number.GetString(),
                      number.GetString());
    ads_point world = {m_normal.x, m_normal.y, m_normal.z};
    ads_point user = {m_normal.x, m_normal.y, m_normal.z};
    // The last argument marks the value as a vector, so the normal is only turned into the UCS and
    // not shifted by its origin.
    zcdbWcs2Ucs(world, user, true);
    zcutPrintf(normalLine.GetString(), L"Нормаль:", user[0], user[1], user[2]);
    TqTcObDataCache* cache = tqtcGetObjectApp() ? tqtcGetObjectApp()->dataCache() : nullptr;
    CTpDataRule* rule = nullptr;
    if (!cache || m_ruleId.isNull() ||
        !cache->GetDataRule(rule, m_ruleId, zcdbHostApplicationServices()->workingDatabase()) ||
        !rule) {
        zcutPrintf(L"\n%16s  %s", L"Правило:", L"неопределено");
        return;
    }
    zcutPrintf(L"\n%16s  %s", L"Правило:", rule->GetName().GetString());
    zcutPrintf(L"\n%16s  %i", L"Тип:", static_cast<int>(m_graphView));
    const CTpDataRuleView* view = rule->GetView(m_graphView);
    if (!view) return;
    // The width is listed only when the view asks for an offset, the same answer that decides in
    // dwgOutFields whether it is filed.
    if (view->GetOffsetRequest() != 0) {
        CString widthLine;
        widthLine.Format(L"\n%%16s  %%.%df", precision);
        zcutPrintf(widthLine.GetString(), L"Ширина:", m_userWidth);
    }
    // The justification is listed only for a view of more than one line. The test against 3 keeps
    // the index inside the four texts, since the filed byte is not checked on reading.
    if (view->GetCountLine() > 1) {
        static const wchar_t* const kJustifyTexts[] = {L"по умолчанию", L"слева", L"центр",
                                                       L"справо"};
        if (m_justification <= 3)
            zcutPrintf(L"\n%16s  %s", L"Выравнивание:", kJustifyTexts[m_justification]);
    }
}
