#pragma once
// What the alignment statements share beyond their common base
// (`TqAgStatement`): the drawing's alignment settings, the vocabulary of
// their features and the answers their value callbacks give.
#include "tqalignmentobjects/tqagglobals.h"
#include "tqstyles/tqstfeaturedata.h"
#include "wincore/cstring.h"

class COleVariant;
class TqDbAlignment;
class TqDbSettingsAlignment;
class TqStValue;

namespace tqag {

inline constexpr double kStatementNoValue = -1e20;

// One feature of a statement: its key and value type.
struct StatementFeature {
    const wchar_t* key;
    int type;
};

// The working drawing's alignment settings opened for read; null when they
// do not open, with the failure reported as `source` and `line` (the
// statement then builds nothing).
TqDbSettingsAlignment* statementOpenSettings(const wchar_t* source, int line);

// Offers the features (in the editor, as plain values).
void statementOffer(TqStFeatureData& data, const StatementFeature* features, int count);
template <int N>
void statementOffer(TqStFeatureData& data, const StatementFeature (&features)[N]) {
    statementOffer(data, features, N);
}
// Attaches the expression storage of the style type when the working drawing
// has one.
void statementAttachStorage(TqStFeatureData& data, TqAg::StyleType storageType);
// Clears the data and fills it with the features, the value callback and the
// expression storage of the style type.
template <int N>
void statementConnect(TqStFeatureData& data, TqStFeatureData::ValueFunc value,
                      const StatementFeature (&features)[N], TqAg::StyleType storageType) {
    data.clearData();
    data.setFeatureGetValueFunc(value);
    statementOffer(data, features, N);
    statementAttachStorage(data, storageType);
}
// The content showing the feature in a column.
CString statementFormat(const StatementFeature& feature);

// The value callbacks' answers: 1 with the variant set, 0 and the variant
// untouched for a number that has no value.
int statementInteger(COleVariant& value, int number);
int statementText(COleVariant& value, const CString& text);
int statementNumber(COleVariant& value, double number);
// The station's text on the alignment in the format, or 0 without a value.
int statementStation(COleVariant& value, double station, TqDbAlignment* alignment,
                     const TqStValue* format);

}  // namespace tqag
