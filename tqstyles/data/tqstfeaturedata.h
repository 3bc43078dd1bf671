/*
 * Declares the container that stands between a module and the styles: the module appends values
 * and locations and sets callbacks, and style code reads them through const getters that call back
 * into the module. List getters take an unchecked index from 0 to the count less one, while
 * getValue() and the other queries return 0 when they have no answer. Values, expression storage
 * and sub feature data are held by raw pointer and deleted by the class, so a pointer it returns
 * must not be deleted by the caller.
 */
#pragma once
// What a label or report-table style knows about the object it shows: the
// values and anchor locations the object's module can supply, and the
// module's callbacks that compute them for the object being drawn now. The
// module fills it before a label or table is made and it is emptied after.
#include <cstdint>
#include <vector>

#include "com/colevariant.h"
#include "tqstyles/tqstvaluetypes.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbExpressionStorage;
class TqRsLabelEntity;
class TqStValue;

namespace TqSt {
enum CoordinateReferenceType : std::int32_t {
    kCoordinateReferenceWorld = 0,
    kCoordinateReferenceCurrentUCS = 1,
    // The name given to coordinateReferenceInit() selects a UCS only for this choice; for the
    // other two it is merely stored.
    kCoordinateReferenceNamedUCS = 2,
};
}  // namespace TqSt

// The callbacks are plain function pointers without a context argument, so a module has to
// remember by itself which object is being drawn. Their results go to the caller through the
// reference parameter, and a return of 0 means there is no answer.
class TqStFeatureData {
public:
    using LocationFunc = int (*)(unsigned int locationNumber, ZcGePoint2d& point,
                                 const TqRsLabelEntity* component);
    using ValueFunc = int (*)(const CString& name, COleVariant& value, const TqStValue* format);
    using StationDataFunc = int (*)(const CString& name, TqSt::ValueType type, COleVariant& value);
    using DirectionFunc = int (*)(ZcGeVector2d& direction);
    using DirectionOnLocationFunc = int (*)(ZcGeVector2d& direction, unsigned int locationNumber);
    using IsGraphReversedFunc = int (*)(bool& reversed);
    using MultiTypeIndexFunc = int (*)(int& index);
    using DataObjectInfoFunc = int (*)(ZcDbObjectId& objectId);

    // Returned by locationIsertion() when no location was appended with the insertion flag; no
    // real location should use this number.
    static constexpr unsigned int kNoInsertionLocation = 0xFFFFFFFFu;
    // Marks that no rotation was set. Zero cannot serve for this because it is a valid angle.
    static constexpr double kNoRotation = -1e20;

    TqStFeatureData();
    TqStFeatureData(const TqStFeatureData& other);
    TqStFeatureData& operator=(const TqStFeatureData& other);
    // Virtual because removeAll() deletes sub feature data through this type, and a derived one
    // must be destroyed in full.
    virtual ~TqStFeatureData();

    // The feature data takes ownership of the value and of sub feature data.
    void valueAppend(TqStValue* value, int useInEditor, int isExpression, int isBooleanExpression);
    // The number identifies the location to the module's callback and is independent of the
    // position in the list.
    void locationAppend(const CString& caption, unsigned int number, bool insertion);
    void multiTypeAppend(TqStFeatureData* sub);

    void setFeatureGetLocationFunc(LocationFunc fn) { m_locationFunc = fn; }
    // Call this before setExpressionStorage(), which passes the current pointer on to the storage.
    void setFeatureGetValueFunc(ValueFunc fn) { m_valueFunc = fn; }
    void setFeatureGetStationDataFunc(StationDataFunc fn) { m_stationDataFunc = fn; }
    void setFeatureGetDirectionFunc(DirectionFunc fn) { m_directionFunc = fn; }
    // When set, this one is used instead of the general direction callback, not in addition to it.
    void setFeatureGetDirectionOnLocationFunc(DirectionOnLocationFunc fn) {
        m_directionOnLocationFunc = fn;
    }
    void setFeatureGetIsGraphReversedFunc(IsGraphReversedFunc fn) { m_isGraphReversedFunc = fn; }
    void setFeatureGetMultiTypeFeatureIndexFunc(MultiTypeIndexFunc fn) {
        m_multiTypeIndexFunc = fn;
    }
    // Semantic and object data values can be read only with this callback set, since it supplies
    // the object they belong to.
    void setFeatureGetDataObjectInfoFunc(DataObjectInfoFunc fn) { m_dataObjectInfoFunc = fn; }
    ValueFunc featureGetValueFunc() const { return m_valueFunc; }
    DataObjectInfoFunc featureGetDataObjectInfoFunc() const { return m_dataObjectInfoFunc; }

    int valueCount() const;
    TqStValue* valueAt(int index) const;
    // Case-sensitive; the first of a name.
    TqStValue* valueAt(const CString& name) const;
    int valueUseInEditor(int index) const;
    int valueIsExpression(int index) const;
    int valueIsExpression(const CString& name) const;
    int valueExpressionIsBoolean(int index) const;
    int locationCount() const;
    CString locationCaption(int index) const;
    unsigned int locationNumber(int index) const;
    // The name keeps the system's own spelling.
    unsigned int locationIsertion() const;

    int getValue(const CString& name, COleVariant& value, const TqStValue* format) const;
    int getLocation(unsigned int number, ZcGePoint2d& point,
                    const TqRsLabelEntity* component) const;
    int getStationData(const CString& name, TqSt::ValueType type, COleVariant& value) const;
    int getFeatureDirection(ZcGeVector2d& direction, unsigned int number) const;
    bool isGraphReversed() const;
    bool isMultiType() const;
    int multiTypeCount() const;
    TqStFeatureData* multiTypeAt(int index) const;
    int multiTypeCurrentTypeIndex() const;
    bool isSemanticDataExist() const;
    bool isObjectDataExist() const;
    int getUsedSemanticNumberArray(ZcArray<int>& numbers) const;
    int getUsedPropertySetArray(ZcArray<ZcDbObjectId>& ids) const;

    int isDragged() const { return m_dragged; }
    ZcGeVector2d getDraggedOffset() const { return m_draggedOffset; }
    int isFlipped() const { return m_flipped; }
    double rotation() const { return m_rotation; }
    void setDraggedParams(int dragged, ZcGeVector2d offset);
    // Clears the flag alone and leaves the offset, so read the offset only while isDragged() is
    // nonzero.
    void resetDraggedParams() { m_dragged = 0; }
    void setIsFlipped(int flipped) { m_flipped = flipped; }
    void setRotation(double rotation) { m_rotation = rotation; }

    TqDbExpressionStorage* expressionStorage() const { return m_expressionStorage; }
    // Takes ownership of the storage and deletes a different one held before; null detaches. With
    // loadValues the expressions are also added to the value list.
    void setExpressionStorage(TqDbExpressionStorage* storage, bool loadValues);
    // A storage that cannot be opened (erased, say) leaves none attached;
    // the status says why.
    Zcad::ErrorStatus expressionStorageAttach(const ZcDbObjectId& storageId);
    void loadExpressionValues();

    // Keeps the callbacks; clearData() drops them as well and resets the shared coordinate
    // reference.
    void removeAll();
    void clearData();

    static void coordinateReferenceInit(const TqSt::CoordinateReferenceType& type,
                                        const CString& ucsName);
    static void coordinateReferenceClear();
    static TqSt::CoordinateReferenceType coordinateReference();
    static CString coordinateUCSName();
    // Applies the matrix left by the last coordinateReferenceInit(), so call that first.
    static ZcGePoint2d coordinateTranslate(const ZcGePoint2d& point);

    static TqSt::CoordinateReferenceType g_eCoordinateReference;
    static CString g_strCoordinateUCSName;
    static ZcGeMatrix3d g_matrixUCS;

private:
    // These three run in parallel: entry i of each describes the same value, so they must grow and
    // be cleared together.
    std::vector<TqStValue*> m_values;
    // 0 is a plain value, 1 an expression, 2 an expression with a boolean result.
    std::vector<int> m_valueKinds;
    std::vector<int> m_valueEditorFlags;
    // Parallel as well, with one entry in each of the three for every locationAppend().
    std::vector<CString> m_locationCaptions;
    std::vector<unsigned int> m_locationNumbers;
    std::vector<int> m_locationInsertion;
    int m_dragged = 0;
    ZcGeVector2d m_draggedOffset;
    int m_flipped = 0;
    double m_rotation = kNoRotation;
    LocationFunc m_locationFunc = nullptr;
    ValueFunc m_valueFunc = nullptr;
    StationDataFunc m_stationDataFunc = nullptr;
    DirectionFunc m_directionFunc = nullptr;
    DirectionOnLocationFunc m_directionOnLocationFunc = nullptr;
    IsGraphReversedFunc m_isGraphReversedFunc = nullptr;
    TqDbExpressionStorage* m_expressionStorage = nullptr;
    // Filled only for an object made of several types; being non-empty is what makes isMultiType()
    // true.
    std::vector<TqStFeatureData*> m_subData;
    MultiTypeIndexFunc m_multiTypeIndexFunc = nullptr;
    DataObjectInfoFunc m_dataObjectInfoFunc = nullptr;
};
