/*
 * Turns four argument texts into values, writes each back as text for the report, then puts two of
 * the results into the drawing. The number and the angle are parsed first, because a bad one ends
 * the run before anything changes. The drawing is touched only after the reporting, under a
 * document lock. There the layer and the text styles are made before the texts, which refer to
 * them.
 */
#include "dozuvconversionsdemo.h"

#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutlockdocument.h"
#include "tqutilities/tqutnumberfactory.h"
#include "tqutilities/tqutnumbers.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db.h"
#include "zrx/ed.h"

namespace {

// Copies into a standard string so that the report lines can be joined with +.
std::wstring str(const CString& text) {
    return static_cast<const wchar_t*>(text);
}

// Adds one text of height 2.5 to the current space. Returns false, with nothing added or leaked,
// when the style is not found, the space cannot be opened or the space refuses the text.
bool addText(ZcDbDatabase* db, const ZcGePoint3d& at, const CString& text, const ZCHAR* style,
             ZcDbObjectId layer) {
    ZcDbObjectId styleId;
    // The style is looked up before the text is allocated, so this early return has nothing to
    // free.
    if (tqdbGetTextStyleIdFromString(style, styleId) != Zcad::eOk) return false;
    auto* entity = new ZcDbText(at, text, styleId, 2.5);
    entity->setLayer(layer);
    ZcDbBlockTableRecord* ms = nullptr;
    if (zcdbOpenObject(ms, db->currentSpaceId(), ZcDb::kForWrite) != Zcad::eOk) {
        delete entity;
        return false;
    }
    const bool ok = ms->appendZcDbEntity(entity) == Zcad::eOk;
    // Once appended, the text belongs to the drawing and is only closed; a refused one still
    // belongs to this function and is deleted.
    if (ok) {
        entity->close();
    } else {
        delete entity;
    }
    ms->close();
    return ok;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvConversionsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db || run.args.size() != 4) return -1;
    const CString range = run.args[0].c_str();
    double number = 0, degrees = 0;
    if (!tqutStringToDouble(run.args[1].c_str(), number) ||
        !tqutStringToDouble(run.args[3].c_str(), degrees)) {
        run.report.push_back(L"  the number and the angle must be numbers");
        return -1;
    }

    // A bad range is only reported and the run goes on, unlike a bad number or angle, which ends
    // it with -1.
    if (TqUtNumberFactory::isHasError(range)) {
        run.report.push_back(L"  range \"" + str(range) + L"\": not a range text");
    } else {
        // The numbers 1 to 100 are the stock the range text picks from; `named` receives the
        // picked ones, which are listed and then turned back into a range text.
        ZcArray<int> all;
        for (int i = 1; i <= 100; ++i) all.append(i);
        TqUtNumberFactory set(all), named;
        set.getFactoryFromString(range, named);
        CString listed;
        for (int i = 0; i < named.count(); ++i) listed.AppendFormat(i ? L",%d" : L"%d", named[i]);
        run.report.push_back(L"  range \"" + str(range) + L"\" over 1..100: " + str(listed));
        run.report.push_back(L"  written back: " + str(named.stringOfUsedNumbers()));
    }
    run.report.push_back(L"  number " + run.args[1] + L": " + str(tqutDoubleToStr(number, 2)) +
                         L" (2 decimals), " + str(tqutSignificantDoubleToStr(number)) +
                         L" (significant)");
    const ZcCmColor color = tqedStringToColor(run.args[2].c_str());
    run.report.push_back(L"  colour \"" + run.args[2] + L"\": " + str(tqedColorToString(color)));
    int d = 0, m = 0;
    double s = 0;
    // Splits decimal degrees into whole degrees, whole minutes and decimal seconds: 12.5 gives 12,
    // 30 and 0.
    tqutDgrToDgrMntSnd(degrees, &d, &m, &s);
    CString dms;
    dms.Format(L"%d° %d' %s\"", d, m, static_cast<const wchar_t*>(tqutDoubleToStr(s, 2)));
    run.report.push_back(L"  angle " + run.args[3] + L"°: " + str(dms) + L", grade " +
                         str(tqutDoubleToStr(tqutConvertAngle(degrees, 2, 0), 2)) + L" %");

    // Held until the function returns, so it covers the layer, the styles and both texts.
    TqUtLockDocument lock(zcDocManager->document(db), ZcAp::kWrite, L"CONVERT");
    ZcDbObjectId layer;
    // The styles must exist before `addText` looks them up by name. The calls stop at the first
    // failure, which returns -1 before a text is added.
    if (tqdbAddLayer(L"Преобразования", layer, color.colorIndex(), ZcDb::kLnWtByLayer) !=
            Zcad::eOk ||
        tqutCreateTextStyleESKD1() != Zcad::eOk || tqutCreateTextStyleGost2304() != Zcad::eOk)
        return -1;
    int added = 0;
    added += addText(db, ZcGePoint3d(0, 5, 0), L"ESKD1: " + dms, L"ESKD1", layer) ? 1 : 0;
    added += addText(db, ZcGePoint3d(0, 0, 0), L"ГОСТ 2.304: " + tqutDoubleToStr(number, 2),
                     L"ГОСТ 2.304", layer)
                 ? 1
                 : 0;
    return added;
}
