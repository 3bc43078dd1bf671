/*
 * Translates colours to and from texts and builds selection filters from them. Names are first
 * reduced to index numbers, so the host's parsers then see one form; the filter builder goes
 * through the display text and parses it again.
 */
#include "tqutilities/tqutcolors.h"

#include "wincore/crt.h"

namespace {

struct ColourName {
    const wchar_t* english;
    const wchar_t* russian;
};

// The position is the colour index, 0 for by block to 7 for white; the last entry stands for 256.
// Reordering the rows would change the colours.
const ColourName kNames[9] = {
    {L"BYBLOCK", L"ПОБЛОКУ"},    {L"red", L"красный"},  {L"yellow", L"желтый"},
    {L"green", L"зеленый"},      {L"cyan", L"голубой"}, {L"blue", L"синий"},
    {L"magenta", L"фиолетовый"}, {L"white", L"белый"},  {L"BYLAYER", L"ПОСЛОЮ"},
};

bool sameNoCase(const wchar_t* a, const CString& b) {
    // A missing localized name counts as no match.
    return a && _wcsicmp(a, b) == 0;
}

// Appends one item to the chain that `tail` ends (or starts it at `head`).
void appendItem(resbuf*& head, resbuf*& tail, resbuf* item) {
    // A null item is skipped, so a failed build leaves the chain as it was.
    if (!item) return;
    if (!head) {
        head = item;
    } else {
        tail->rbnext = item;
    }
    tail = item;
    while (tail->rbnext) tail = tail->rbnext;
}

}  // namespace

ZcCmColor tqedStringToColor(const CString& text) {
    const ZCHAR* localized[9] = {};
    const bool haveLocalized = zccmGetLocalizedColorNames(localized);
    CString value = text;
    for (int entry = 0; entry < 9; ++entry) {
        if ((haveLocalized && sameNoCase(localized[entry], text)) ||
            sameNoCase(kNames[entry].russian, text) || sameNoCase(kNames[entry].english, text)) {
            // "Red" matches entry 1 and becomes "1"; "BYLAYER" matches entry 8 and becomes "256".
            value.Format(L"%d", entry == 8 ? 256 : entry);
            break;
        }
    }
    ZcCmColor color;
    // 257 is taken as index 0 before the index parser sees it.
    if (_wtoi(value) == 257) {
        color.setColorIndex(0);
        return color;
    }
    if (zccmGetColorFromACIName(color, value)) return color;
    if (zccmGetColorFromRGBName(color, value)) return color;
    const int bar = value.Find(L'|');
    if (bar >= 0) {
        const CString book = value.Left(bar);
        const CString name = value.Mid(bar + 1);
        if (zccmGetColorFromColorBookName(color, book, name)) return color;
    }
    ZcCmColor byLayer;
    byLayer.setColorIndex(256);
    return byLayer;
}

CString tqedColorToString(const ZcCmColor& color) {
    CString text;
    if (color.hasBookName() && color.hasColorName()) {
        text.Format(L"%s|%s", color.bookName(), color.colorName());
        return text;
    }
    return CString(color.getDescription().c_str());
}

resbuf* tqedResbufByTrueColor(const ZcCmColor& color, resbuf* pList) {
    const CString text = tqedColorToString(color);
    resbuf* head = pList;
    resbuf* tail = pList;
    while (tail && tail->rbnext) tail = tail->rbnext;

    ZcCmColor parsed;
    // The mask drops the top byte, which holds the colour method, and keeps the 24 bits of red,
    // green and blue.
    if (zccmGetColorFromRGBName(parsed, text))
        appendItem(head, tail, zcutBuildList(420, static_cast<int>(parsed.color() & 0xFFFFFF), 0));
    const int bar = text.Find(L'|');
    if (bar >= 0) {
        const CString book = text.Left(bar);
        const CString name = text.Mid(bar + 1);
        if (zccmGetColorFromColorBookName(parsed, book, name)) {
            const CString key = book + L"$" + name;
            appendItem(head, tail, zcutBuildList(430, static_cast<const ZCHAR*>(key), 0));
        }
    }
    if (zccmGetColorFromACIName(parsed, text)) {
        // The "*" test accepts any value of group 420, and the NOT around it leaves only entities
        // without one.
        appendItem(head, tail,
                   zcutBuildList(62, static_cast<int>(parsed.colorIndex()), -4, L"<NOT", -4, L"*",
                                 420, 0, -4, L"NOT>", 0));
    }
    return head;
}

ZcCmColor tqutConvertColorIndex(int nIndex) {
    ZcCmColor color;
    // The index is narrowed to 16 bits with no range check.
    color.setColorIndex(static_cast<std::int16_t>(nIndex));
    return color;
}

ZcCmColor tqedGetAcCmColor(int nIndex) {
    return tqutConvertColorIndex(nIndex);
}
