#pragma once
// The fields ("<[name]>" and their formatted forms) a content or column
// text holds, as report columns and text contents find them.
#include <vector>

#include "wincore/cstring.h"

namespace tqstyles {

struct ContentField {
    CString name;
    CString text;
    int start = 0;  // where the field's "<[" stands in the scanned text
};

// The well-formed fields in text order. The search for the next field
// starts at the "]>" that closed the last candidate, taken or not, so a
// field hidden inside a rejected one is not found.
std::vector<ContentField> contentFields(const CString& text);

// The scanned text with each field's own span replaced by shown[i]. A field
// is replaced where it was found, never looked up again by its name: blanks
// inside the brackets or a like-named text elsewhere change nothing.
CString replaceFieldSpans(const CString& text, const std::vector<ContentField>& fields,
                          const std::vector<CString>& shown);

}  // namespace tqstyles
