/*
 * Describes the custom classes in one constant table and registers them from it. A caller names a
 * row, and registerClass takes the class name, parent, proxy flags and texts from there. Rows
 * without a description are bases registered without a constructor; for the others applicationText
 * assembles the application string.
 */
#include "internal/tqobclasstable.h"

namespace tqobjects {

namespace {

constexpr const wchar_t* kTab = L"\t";
constexpr const wchar_t* kSixTabs = L"\t\t\t\t\t\t";
constexpr const wchar_t* kSixTabsBlank = L"\t\t\t\t\t\t ";

// Rows are found by position, so their order must agree with the row constants that callers pass.
// A missing row would leave a zero-filled entry at the end.
constexpr ClassRow kRows[kRowCount] = {
    {L"TqGiWorldDraw", L"AcGiWorldDraw", 0, nullptr, nullptr, nullptr},
    {L"TqDbEntity", L"AcDbEntity", 0, nullptr, nullptr, nullptr},
    {L"TqDbCurve", L"AcDbCurve", 0, nullptr, nullptr, nullptr},
    {L"TqDbPoint", L"TqDbEntity", 3071, L"TQDBPOINT", L"Object of TqDbPoint", kTab},
    {L"TqDb3dPolyline", L"TqDbCurve", 3071, L"TQDB3DPOLYLINE", L"Class for 3D polylines with arc",
     kTab},
    {L"TqDbLeader", L"TqDbEntity", 3071, L"TQDBLEADER", L"Object of TqDbLeader", kSixTabsBlank},
    {L"TqDbLine", L"TqDbCurve", 3071, L"TQDBLINE", L"Базовый примитив - Тангенс", kSixTabs},
    {L"TqDbArc", L"TqDbCurve", 3071, L"TQDBARC", L"Базовый примитив - Кривая", kTab},
    {L"TqDbSpiral", L"TqDbCurve", 3071, L"TQDBSPIRAL", L"Базовый примитив - Спираль", kSixTabs},
    {L"TqDbBreak", L"TqDbEntity", 3071, L"TQDBBREAK", L"Железнодорожный излом", kSixTabs},
    {L"TqDbSwitch", L"TqDbEntity", 3071, L"TQDBSWITCH", L"Железнодорожная стрелка", kSixTabsBlank},
    {L"TqDbEntities", L"AcDbEntity", 3071, L"TQDBENTITIES", L"Object of TqDbEntities", kSixTabs},
    {L"TqDbPolyline", L"TqDbCurve", 3071, L"TQDBPOLYLINE", L"Class for TqDbPolyline",
     kSixTabsBlank},
};

}  // namespace

const wchar_t* const kWebAddress = L"www.tarvina.ru";

// The row is not range checked; it must lie from 0 to kRowCount - 1.
const ClassRow& classRow(int row) {
    return kRows[row];
}

// The row's spacing string follows the application name, the description and the company, but not
// the address. The quotation marks are part of the text.
std::wstring applicationText(int row) {
    const ClassRow& r = kRows[row];
    if (!r.description) return {};
    std::wstring text = L"\"TqObjects";
    text += r.space;
    text += L"|Product Desc:     ";
    text += r.description;
    text += r.space;
    text += L"|Company:          ТАРВИНА";
    text += r.space;
    text += L"|WEB Address:      ";
    text += kWebAddress;
    text += L"\"";
    return text;
}

void registerClass(ZcRxClass*& slot, int row, ZcRxPseudoConstructor constructor) {
    const ClassRow& r = kRows[row];
    // A constructor passed for such a row is ignored, so the class cannot be instantiated through
    // its runtime class.
    if (!r.description) {
        zrx::registerClassOnce(slot, r.name, r.parent, 0, 0, r.proxyFlags, nullptr, nullptr,
                               nullptr);
        return;
    }
    // The named local keeps the character pointer valid until the registration call returns.
    const std::wstring app = applicationText(row);
    zrx::registerClassOnce(slot, r.name, r.parent, 33, 55, r.proxyFlags, constructor, r.dxfName,
                           app.c_str());
}

}  // namespace tqobjects
