/*
 * Converts colours to text and back, and runs the colour dialog on top of that pair. The current
 * colour goes out as the run's text and the answer comes back in its path. The caller's colour is
 * assigned last, after the answer has been parsed and its by-layer and by-block use checked.
 */
#include "zrx/ui/zcuicolordialog.h"

#include <cwctype>

#include "afx/afxmessagebox.h"
#include "afx/afxmodalscript.h"

std::wstring zcuiColorDialogText(const ZcCmColor& color) {
    // Book names are tested first, so a colour that has both names is written with them even if it
    // could also be written as RGB.
    if (color.hasBookName() && color.hasColorName())
        return std::wstring(color.bookName()) + L"|" + color.colorName();
    if (color.isByColor())
        return std::to_wstring(color.red()) + L"," + std::to_wstring(color.green()) + L"," +
               std::to_wstring(color.blue());
    return std::to_wstring(color.colorIndex());
}

bool zcuiColorFromDialogText(const std::wstring& text, ZcCmColor& color) {
    if (text.empty()) return false;
    const std::size_t bar = text.find(L'|');
    if (bar != std::wstring::npos)
        return zccmGetColorFromColorBookName(color, text.substr(0, bar).c_str(),
                                             text.substr(bar + 1).c_str());
    int parts[3] = {0, 0, 0};
    int count = 0;
    std::size_t at = 0;
    // "10,20,30" fills three parts. The condition allows at to equal the size, so "1,2," yields an
    // empty last part and is refused.
    while (at <= text.size() && count < 4) {
        std::size_t end = text.find(L',', at);
        if (end == std::wstring::npos) end = text.size();
        const std::wstring part = text.substr(at, end - at);
        // Three digits at most, together with the digit test below, keep std::stoi from throwing.
        if (part.empty() || part.size() > 3) return false;
        for (wchar_t c : part)
            if (!std::iswdigit(c)) return false;
        if (count == 3) return false;
        parts[count++] = std::stoi(part);
        at = end + 1;
        if (end == text.size()) break;
    }
    if (count == 1) {
        if (parts[0] > 256) return false;
        return color.setColorIndex(static_cast<std::int16_t>(parts[0])) == Zcad::eOk;
    }
    // Two numbers name nothing: "1,2" ends here.
    if (count != 3 || parts[0] > 255 || parts[1] > 255 || parts[2] > 255) return false;
    return color.setRGB(static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
                        static_cast<std::uint8_t>(parts[2])) == Zcad::eOk;
}

bool zcedSetColorDialogTrueColor(ZcCmColor& color, bool allowMetaColor, const ZcCmColor&,
                                 int tabs) {
    afx::ModalRun run;
    run.kind = L"TrueColorDialog";
    run.text = zcuiColorDialogText(color);
    run.style = static_cast<UINT>(tabs) | (allowMetaColor ? 0x100u : 0u);
    afx::ShownDialog shown;
    shown.kind = run.kind;
    shown.caption = run.caption = L"Выбор цвета";
    shown.text = run.text;
    shown.style = run.style;
    if (afx::runWindowlessModal(run, shown, nullptr, IDCANCEL) != IDOK) return false;
    ZcCmColor chosen;
    if (!zcuiColorFromDialogText(run.path, chosen)) return false;
    // The answer is free text, so "256" or "0" can arrive even when those choices were not
    // offered.
    if (!allowMetaColor && (chosen.isByLayer() || chosen.isByBlock())) return false;
    color = chosen;
    return true;
}
