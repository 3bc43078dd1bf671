#pragma once
// The result of one subassembly at one place with the user's changes to
// it: the numbered points, links and shapes its calculator produced (owned),
// the output parameter values, and the changes kept by key or by element
// number: changed input values, values set by grips, codes of points, links
// and shapes, and target descriptions. Codes are changed by number, so a
// change applies again to whatever element of that number the next
// calculation produces.
//
// A design cross section holds one per subassembly of its assembly (and one
// with a null subassembly for hand-made elements); every subassembly entity
// holds its own, on which the others fall back for parameters.
#include <cstdint>

#include "afx/cmap.h"
#include "afx/cmapstringtostring.h"
#include "afx/ctypedptrmap.h"
#include "tqcorridorobjects/tqcrglobals.h"
#include "tqcorridorobjects/tqrscorridorlink.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrscorridorshape.h"
#include "tqcorridorobjects/tqrsparamvalue.h"
#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "wincore/winuser.h"
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class CArchive;
class TqDbSubassembly;
class ZcDbDwgFiler;
class ZcDbObject;

// Parameter values by key; the map's owner owns the values.
using TqCrParamValueMap = CTypedPtrMap<CMapStringToPtr, CString, TqRsParamValue*>;

class TqRsAppliedSubassembly : public TqRsObject {
public:
    // Codes by element number.
    using CodeTable = CMap<int, int, ZcArray<CString>, const ZcArray<CString>&>;

    static constexpr std::uint32_t kCurrentVersionNumber = 5;

    TqRsAppliedSubassembly();
    TqRsAppliedSubassembly(const TqRsAppliedSubassembly& other);
    // Points copied and rebound; links and shapes relinked to the copies by
    // number (one whose point has no copy is dropped); parameter values
    // copied under their keys, the grip values merged rather than replaced.
    TqRsAppliedSubassembly& operator=(const TqRsAppliedSubassembly& other);
    ~TqRsAppliedSubassembly() override;

    // Passed on to the changed and output values and to every element; the
    // grip values keep theirs.
    void setOwnerDbObject(ZcDbObject* owner) override;

    // ---- Filing
    // The archive form carries only the user's changes: the subassembly,
    // changed and grip values, codes and target descriptions. 1, or 0 for
    // a newer version or a damaged or short archive (what was read before
    // the damage stays).
    virtual int serialize(CArchive& ar);
    // The whole record.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // eMakeMeProxy, record untouched, for a newer version; a failing read
    // or a count the stream cannot hold stops with its status, keeping
    // what was read before it. Sets the updated flag on success.
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    // ---- Elements
    const ZcArray<TqRsCorridorPoint*>& points() const;
    const ZcArray<TqRsCorridorLink*>& links() const;
    const ZcArray<TqRsCorridorShape*>& shapes() const;
    // The first point of the number; else the last point numbered 10000;
    // else null.
    TqRsCorridorPoint* pointByNumber(int number);
    const TqRsCorridorPoint* pointByNumber(int number) const;
    TqRsCorridorLink* linkByNumber(int number);
    const TqRsCorridorLink* linkByNumber(int number) const;
    // Exact coordinates.
    TqRsCorridorPoint* pointByOffsetElevation(double offset, double elevation);

    // A new point bound to this record, with the codes kept for its number
    // or else the given ones.
    TqRsCorridorPoint* addPoint(double offset, double elevation, int number,
                                const ZcArray<CString>& codes);
    // Takes the point over (null is ignored); bind makes this record its
    // owner applied subassembly. Codes kept for its number replace its own.
    void addPoint(TqRsCorridorPoint* point, int bind);
    // False, nothing added, when an end does not resolve.
    bool addLink(int startNumber, int endNumber, int number, const ZcArray<CString>& codes);
    void addLink(TqRsCorridorLink* link, int bind);
    // The points that resolve, in order; false, nothing added, with fewer
    // than three. The shape is numbered by the count of shapes before it.
    bool addShape(const ZcArray<int>& pointNumbers, const ZcArray<CString>& codes);
    void addShape(TqRsCorridorShape* shape, int bind);
    // Outside the list nothing; else deleted unless deleteIt is 0 (the
    // caller then takes it over). Elements referring to it stay as they are.
    void removePoint(int index, int deleteIt);
    void removeLink(int index, int deleteIt);
    void removeShape(int index, int deleteIt);
    void removePoints();
    void removeLinks();
    void removeShapes();

    // ---- Codes by element number
    void setPointCodes(int number, const ZcArray<CString>& codes);
    // The codes kept for the number, else those of the point answering it;
    // 0, codes untouched, when neither.
    int getPointCodes(int number, ZcArray<CString>& codes) const;
    void setLinkCodes(int number, const ZcArray<CString>& codes);
    int getLinkCodes(int number, ZcArray<CString>& codes) const;
    void setShapeCodes(int number, const ZcArray<CString>& codes);
    int getShapeCodes(int number, ZcArray<CString>& codes) const;
    // The three tables become copies of the other's; elements keep their
    // codes.
    void setCodesChangedFromAppliedSubassembly(const TqRsAppliedSubassembly* other);

    // ---- Changed input parameters
    TqRsParamValue* changedParamByKey(const CString& key) const;
    // A copy without owner of the value under the key; with useSubassembly,
    // in a design cross section's record, else the subassembly's parameter.
    int getChangedParamByKey(const CString& key, TqRsParamValue& value, int useSubassembly) const;
    int getChangedDoubleParamByKey(const CString& key, double& value, int useSubassembly) const;
    // Replaces (and deletes) the value held under the key by a copy bound
    // to this record's owner, or by the value itself; the value already
    // held stays as it is.
    void addParamChanged(TqRsParamValue* value, int copy);
    void setParamsChanged(const TqCrParamValueMap& values, int copy);
    void removeParamChanged(const CString& key);
    // The held pointers (still owned here), skipping values not redefined
    // when asked.
    void getParamsChanged(TqCrParamValueMap& values, int clear, int redefinedOnly) const;
    POSITION getStartСhangedParamPosition() const;
    void getNextСhangedParamAssoc(POSITION& position, CString& key, TqRsParamValue*& value) const;

    // ---- Output parameters (no open checks: the calculation fills them)
    TqRsParamValue* outputParamByKey(const CString& key) const;
    // Takes the values over, bound to this record's owner.
    void addParamsOutput(const TqCrParamValueMap& values);
    void setParamsOutput(const TqCrParamValueMap& values);

    // ---- Grip-point parameters
    // The value under the key while this record holds any; else, in a
    // record that is not the subassembly's own, the subassembly's.
    TqRsParamValue* gripPointParamByKey(const CString& key) const;
    void addParamGripPoints(TqRsParamValue* value, int copy);
    void getParamsGripPoints(TqCrParamValueMap& values, int clear, int redefinedOnly) const;

    // 1 (true) or -1 (false) from the boolean parameter "side": this
    // record's changed values, else the subassembly's own record, else its
    // calculator's default; 0 when none has it.
    int direction() const;

    // ---- Subassembly
    ZcDbObjectId idBaseSubassembly() const;
    void setBaseSubassemblyId(const ZcDbObjectId& id);
    // Open in the mode (the caller closes it), or null.
    TqDbSubassembly* baseSubassembly(ZcDb::OpenMode mode) const;
    // The subassembly's name; "" when it does not open.
    CString name() const;

    // ---- Queries
    // The nearest point, or a link whose foot lies on it and that is nearer
    // still (while a point leads, by at most a quarter of its distance);
    // its codes joined by ", ". Kind 0, distance 1e20 and "" for an empty
    // record.
    void getInformationOfClosestElementTo(const ZcGePoint2d& point,
                                          TqCr::SubassemblyElementType& kind, CString& codes,
                                          double& distance) const;
    // The points' offsets and elevations truncated to integers; each point
    // appended to `points`. A record without points answers the zero
    // rectangle.
    RECT geomExtents(ZcArray<ZcGePoint2d>& points) const;

    // ---- Target descriptions by key
    int getChangedTargetDescription(const CString& key, CString& text) const;
    void setChangedTargetDescription(const CString& key, const CString& text);
    void removeChangedTargetDescription(const CString& key);

    bool isUpdated() const { return m_updated; }
    void setUpdated(bool updated) { m_updated = updated; }

protected:
    virtual int serializeIn(CArchive& ar);
    virtual int serializeOut(CArchive& ar);
    // The calculated part and the user's changed values and codes; grip
    // values, target descriptions, subassembly and the updated flag stay.
    void clearAll();
    TqRsCorridorPoint* findPointAtNum(int number, const ZcArray<TqRsCorridorPoint*>& list) const;

private:
    // Stores the value under its key in the map, deleting another held
    // there; with copy a copy bound to this record's owner.
    void putValue(TqCrParamValueMap& map, TqRsParamValue* value, int copy);
    static void deleteValues(TqCrParamValueMap& map);
    static void collect(const TqCrParamValueMap& from, TqCrParamValueMap& values, int clear,
                        int redefinedOnly);
    static TqRsParamValue* lookup(const TqCrParamValueMap& map, const CString& key);
    bool ownerIsRedSection() const;
    // One value read by the filer into the map under its own key; the
    // read's status.
    Zcad::ErrorStatus readValueInto(ZcDbDwgFiler* filer, TqCrParamValueMap& map);
    int readValuesFrom(CArchive& ar, TqCrParamValueMap& map);

    ZcArray<TqRsCorridorPoint*> m_points;
    ZcArray<TqRsCorridorLink*> m_links;
    ZcArray<TqRsCorridorShape*> m_shapes;
    ZcDbObjectId m_baseSubassemblyId;
    TqCrParamValueMap m_paramsChanged;
    TqCrParamValueMap m_paramsOutput;
    TqCrParamValueMap m_paramsGripPoints;
    CodeTable m_pointCodes;
    CodeTable m_linkCodes;
    CodeTable m_shapeCodes;
    CMapStringToString m_targetDescriptions;
    bool m_updated = false;
};
