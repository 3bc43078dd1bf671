#pragma once
// The style module's registration texts: the application text the host shows
// for a proxy of one of the module's classes.
#include <string>

namespace tqstyles {

// The maker's web address inside the application texts.
extern const wchar_t* const kWebAddress;

// "\"TqStyles" + space + "|Product Desc:     " ... as the host shows it; the
// runs of blanks after each label are the module's own.
std::wstring applicationText(const wchar_t* description, const wchar_t* space);
// The same with another spelling of the description's label ("ProductDesc:"
// in some classes).
std::wstring applicationText(const wchar_t* description, const wchar_t* space,
                             const wchar_t* descriptionLabel);
// The maker is "ТАРВИНА" in most texts; some classes name the product
// instead (kProductCompany).
extern const wchar_t* const kProductCompany;
std::wstring applicationText(const wchar_t* description, const wchar_t* space,
                             const wchar_t* descriptionLabel, const wchar_t* company);

}  // namespace tqstyles
