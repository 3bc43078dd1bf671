#include "tqstyles/tqstcontent.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "com/colevariant.h"
#include "internal/tqstcontentfields.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstvalue.h"

namespace tqstyles {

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
        if (TqStValue::getNameValue(field.text, field.name)) fields.push_back(field);
        from = end;
    }
    return fields;
}

}  // namespace tqstyles

CString tqstContentToDisplay(const CString& contents, const TqStFeatureData* data) {
    if (!data) return contents;
    CString text = contents;
    std::vector<CString> done;
    for (const tqstyles::ContentField& field : tqstyles::contentFields(contents)) {
        // A field written again was replaced with its first copy; looking
        // for it by name would take the next field of that name instead.
        if (std::find(done.begin(), done.end(), field.text) != done.end()) continue;
        done.push_back(field.text);
        const TqStValue* value = data->valueAt(field.name);
        if (!value) continue;
        // The field's items override the feature's own format; a kind that
        // refuses them keeps the feature's format and name.
        std::unique_ptr<TqStValue> shown(value->clone());
        if (!shown) continue;
        shown->setFormatString(field.text);
        COleVariant variant;
        CString display;
        if (shown->valueType() == TqSt::kValueStation) {
            if (data->getValue(shown->name(), variant, shown.get())) {
                if (variant.vt == VT_BSTR)
                    display = variant.bstrVal ? CString(variant.bstrVal) : CString();
                else
                    display = shown->valueString(variant);
            }
        } else if (data->getValue(shown->name(), variant, nullptr)) {
            display = shown->valueString(variant);
        }
        shown->insertValue(text, display);
    }
    text.Replace(L"$", L"\u00D8");
    return text;
}
