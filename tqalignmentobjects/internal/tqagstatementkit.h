#pragma once
// What the alignment statements share: opening their alignment and the
// drawing's alignment settings, the vocabulary of their features, columns
// of their default styles and the answers their value callbacks give.
#include "tqalignmentobjects/tqagglobals.h"
#include "tqstyles/tqstfeaturedata.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class COleVariant;
class TqDbAlignment;
class TqDbSettingsAlignment;
class TqDbTableData;
class TqDbTableStyle;
class TqStValue;

namespace tqag {

inline constexpr double kStatementNoValue = -1e20;

// One feature of a statement: its key and value type.
struct StatementFeature {
    const wchar_t* key;
    int type;
};

// The alignment opened for read; null when the id is null, does not open or
// is no alignment.
TqDbAlignment* statementOpenAlignment(const ZcDbObjectId& id);
// The working drawing's alignment settings opened for read; null when they
// do not open, with the failure reported as `source` and `line` (the
// statement then builds nothing).
TqDbSettingsAlignment* statementOpenSettings(const wchar_t* source, int line);
// The end of the station range of a statement on the alignment: the stored
// end while the automatic end is off, else the plan's end station; -1e20
// when the alignment does not open.
double statementRangeEnd(const TqDbTableData& table, const ZcDbObjectId& alignmentId);

// Clears the data and fills it with the features (offered in the editor,
// plain values), the value callback and, when the working drawing has one,
// the expression storage of the style type.
void statementConnect(TqStFeatureData& data, TqStFeatureData::ValueFunc value,
                      const StatementFeature* features, int count, TqAg::StyleType storageType);
template <int N>
void statementConnect(TqStFeatureData& data, TqStFeatureData::ValueFunc value,
                      const StatementFeature (&features)[N], TqAg::StyleType storageType) {
    statementConnect(data, value, features, N, storageType);
}

// A column of a default style: the upper header (none when null), the
// header, whether it is shifted and the content showing the feature.
void statementColumn(TqDbTableStyle* style, const wchar_t* upper, const wchar_t* header,
                     bool shifted, const StatementFeature& feature);

// The value callbacks' answers: 1 with the variant set, 0 and the variant
// untouched for a number that has no value.
int statementInteger(COleVariant& value, int number);
int statementText(COleVariant& value, const CString& text);
int statementNumber(COleVariant& value, double number);
// The station's text on the alignment in the format, or 0 without a value.
int statementStation(COleVariant& value, double station, TqDbAlignment* alignment,
                     const TqStValue* format);

}  // namespace tqag
