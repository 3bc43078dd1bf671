#pragma once
// What the labels of a geological section view show at their point, shared
// by the label entities and the label records of older drawings: the
// feature names, the way a label style is set up for them, and the values.
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"

class COleVariant;
class TqDbGeologySectionView;
class TqStFeatureData;
class TqStValue;

namespace tqgo {

inline constexpr const wchar_t* kViewLabelStation = L"Пикет точки вставки";
inline constexpr const wchar_t* kViewLabelElevation = L"Отметка точки вставки";
inline constexpr const wchar_t* kViewLabelElementNumber = L"Номер ИГЭ";
inline constexpr const wchar_t* kViewLabelElementGeoindex = L"Геоиндекс ИГЭ";
inline constexpr const wchar_t* kViewLabelInsertion = L"Точка вставки";
inline constexpr unsigned int kViewLabelInsertionCode = 40;

// Empties the feature data and appends the four values and the insertion
// point; the callbacks are the caller's.
void appendViewLabelFeatures(TqStFeatureData& data);
// The value of a feature at (station, elevation) of the view; the element
// fields stay unset when the view's section, the element or its geo-index
// class does not open. False for a name the labels do not know.
bool viewLabelValue(TqDbGeologySectionView* view, const ZcGePoint2d& stationElevation,
                    const CString& name, COleVariant& value, const TqStValue* format);

}  // namespace tqgo
