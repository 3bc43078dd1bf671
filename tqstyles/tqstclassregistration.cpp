/*
 * Builds the quoted, '|'-separated application text that classes hand over at registration. The
 * shorter overloads only supply a default label and company and end in the four-argument one.
 */
#include "internal/tqstclassregistration.h"

namespace tqstyles {

const wchar_t* const kWebAddress = L"www.tarvina.ru";
const wchar_t* const kProductCompany = L"Velmora";

std::wstring applicationText(const wchar_t* description, const wchar_t* space) {
    return applicationText(description, space, L"Product Desc:");
}

std::wstring applicationText(const wchar_t* description, const wchar_t* space,
                             const wchar_t* descriptionLabel) {
    return applicationText(description, space, descriptionLabel, L"ТАРВИНА");
}

std::wstring applicationText(const wchar_t* description, const wchar_t* space,
                             const wchar_t* descriptionLabel, const wchar_t* company) {
    // Every argument must be a null-terminated string, not null. The caller's spacing is repeated
    // after the title, the description and the company.
    std::wstring text = L"\"TqStyles";
    text += space;
    text += L"|";
    text += descriptionLabel;
    text += L"     ";
    text += description;
    text += space;
    text += L"|Company:          ";
    text += company;
    text += space;
    text += L"|WEB Address:      ";
    text += kWebAddress;
    text += L"\"";
    return text;
}

}  // namespace tqstyles
