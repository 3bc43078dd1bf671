/*
 * Turns a text with value fields into the text to show: contentFields lists the fields with their
 * positions, tqstContentToDisplay works out a replacement for each, and replaceFieldSpans puts the
 * replacements in. Fields and replacements run in parallel by index, so each field must yield
 * exactly one entry, even an empty one.
 */
#include "tqstyles/tqstcontent.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "com/colevariant.h"
#include "../internal/tqstcontentfields.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstvalue.h"

namespace tqstyles {

// In "Sta <[Name(P)]>" the field starts at 4, its closing mark is found at 13, and the text taken
// is 11 characters, both marks included. An opening mark without a closing one ends the search; a
// span that getNameValue refuses is not listed and so stays as written.
std::vector<ContentField> contentFields(const CString& text) {
    std::vector<ContentField> fields;
    int from = 0;
    for (;;) {
        const int start = text.Find(L"<[", from);
        if (start < 0) break;
        const int end = text.Find(L"]>", start);
        if (end < 0) break;
        ContentField field;
        field.text = text.Mid(start, end + 2 - start);
        field.start = start;
        if (TqStValue::getNameValue(field.text, field.name)) fields.push_back(field);
        from = end;
    }
    return fields;
}

// Replacing by position rather than by searching keeps a shown value that itself looks like a
// field from being replaced again.
CString replaceFieldSpans(const CString& text, const std::vector<ContentField>& fields,
                          const std::vector<CString>& shown) {
    CString result;
    int from = 0;
    for (std::size_t i = 0; i < fields.size() && i < shown.size(); ++i) {
        const ContentField& field = fields[i];
        // Passes over a field that overlaps the one just replaced, for which Mid would get a
        // negative length.
        if (field.start < from) continue;
        result += text.Mid(from, field.start - from);
        result += shown[i];
        from = field.start + field.text.GetLength();
    }
    return result + text.Mid(from);
}

}  // namespace tqstyles

CString tqstContentToDisplay(const CString& contents, const TqStFeatureData* data) {
    if (!data) return contents;
    const std::vector<tqstyles::ContentField> fields = tqstyles::contentFields(contents);
    std::vector<CString> shown;
    shown.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const tqstyles::ContentField& field = fields[i];
        // A field written again shows the value of its first copy.
        const auto first =
            std::find_if(fields.begin(), fields.begin() + i,
                         [&](const tqstyles::ContentField& f) { return f.text == field.text; });
        if (first != fields.begin() + i) {
            shown.push_back(shown[first - fields.begin()]);
            continue;
        }
        const TqStValue* value = data->valueAt(field.name);
        // A name the feature data does not know stays as written.
        std::unique_ptr<TqStValue> copy(value ? value->clone() : nullptr);
        if (!copy) {
            shown.push_back(field.text);
            continue;
        }
        // The field's items override the feature's own format; a kind that
        // refuses them keeps the feature's format and name.
        copy->setFormatString(field.text);
        COleVariant variant;
        CString display;
        if (copy->valueType() == TqSt::kValueStation) {
            // A station may come back as finished text, which is shown as it is; other results
            // still go through valueString.
            if (data->getValue(copy->name(), variant, copy.get())) {
                if (variant.vt == VT_BSTR)
                    display = variant.bstrVal ? CString(variant.bstrVal) : CString();
                else
                    display = copy->valueString(variant);
            }
        } else if (data->getValue(copy->name(), variant, nullptr)) {
            display = copy->valueString(variant);
        }
        shown.push_back(display);
    }
    CString text = tqstyles::replaceFieldSpans(contents, fields, shown);
    // Runs after the fields are filled, so a "$" inside a value turns into the sign too.
    text.Replace(L"$", L"\u00D8");
    return text;
}
