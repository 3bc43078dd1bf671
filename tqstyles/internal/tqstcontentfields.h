#pragma once
// The fields ("<[name]>" and their formatted forms) a content or column
// text holds, as report columns and text contents find them.
#include <vector>

#include "wincore/cstring.h"

namespace tqstyles {

struct ContentField {
    CString name;
    CString text;
};

// The well-formed fields in text order. The search for the next field
// starts at the "]>" that closed the last candidate, taken or not, so a
// field hidden inside a rejected one is not found.
std::vector<ContentField> contentFields(const CString& text);

}  // namespace tqstyles
