#pragma once
// Which labels an alignment carries: its label generators, the label
// entities placed on it, named profile aliases through which generators find
// their profiles, and, read from older drawings, the label records kept
// before labels became entities. The same class is a style of its own in the
// style tree and a member of every alignment; embedded, every read and write
// check goes to the alignment that owns it.
#include <cstdint>

#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqrsalignmentgenerator.h"
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdblabelset.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/rx/zcarray.h"

class COleVariant;
class TqDbAlignment;
class TqDbLabelStyle;
class TqDbStyleEntity;
class TqRsLabelEntity;
class TqRsAlignmentLabel;
class TqRsPlanEntity;
class TqRsPlanEntityCurve;
class TqRsPlanEntitySpiral;
class TqStValue;
class ZcGiWorldDraw;

class TqDbAlignmentLabelSet : public TqDbLabelSet {
public:
    TQBS_DECLARE_RX_CLASS(TqDbAlignmentLabelSet, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 3;
    // The layout that still holds label records (see dwgOutFields).
    static constexpr std::uint32_t kVersionWithLabelRecords = 2;
    static constexpr int kSwitchCount = 7;

    // What the callbacks of one label read while it is drawn. `alignment`
    // null means no label is being drawn: every callback then answers 0.
    struct LayoutData {
        TqDbAlignment* alignment = nullptr;
        const void* label = nullptr;
        TqDbAlignment* otherAlignment = nullptr;
        TqDbStyleEntity* profile1 = nullptr;
        TqDbStyleEntity* profile2 = nullptr;
        TqRsPlanEntity* element = nullptr;
        // The table the style was connected with last: the keys answered.
        TqAg::StyleType kind = TqAg::kStyleUnknown;
        CString labelName;
        CString labelDescription;
        // Element labels: the parameter on the element; label set records: the
        // record's turn of its direction.
        double elementParam = 0.0;
        double labelRotation = 0.0;
        double station = -1e20;
        double offset = -1e20;
        ZcGePoint2d point{-1e20, -1e20};
        double otherStation = -1e20;
        double otherOffset = -1e20;
        ZcGePoint2d otherPoint{-1e20, -1e20};
        int piNumber = 0;
        ZcGePoint2d piPoint{0.0, 0.0};
        double piStation = -1e20;
        double piAzimuthIn = -1e20;
        double piAzimuthOut = -1e20;
        double piTurnAngle = -1e20;
        int piTurnsLeft = 0;
        double piRadius = -1e20;
        double piLength = -1e20;
        double piCurvature = -1e20;
        double piTangent = -1e20;
        double piTangentIn = -1e20;
        double piTangentOut = -1e20;
        double piChord = -1e20;
        double piDomer = -1e20;
        double piBisector = -1e20;
        double piShift = -1e20;
        ZcArray<double> piRadii;
        TqRsPlanEntitySpiral* piSpiral1 = nullptr;
        TqRsPlanEntityCurve* piCurve = nullptr;
        TqRsPlanEntitySpiral* piSpiral2 = nullptr;
        // The alignment "ВУ - Пикет" of a PI is formatted on.
        TqDbAlignment* piAlignment = nullptr;
        CString piDescription;
        // Label entity only: whether `otherAlignment` was opened for the label
        // and is closed after it.
        int closeOtherAlignment = 1;

        // Every field to its initial value (the texts and radii emptied).
        void reset();
        // The per-label values (points, stations, PI data) to no value; the
        // alignment, the label and the opened objects stay.
        void clearValues();
        // The PI measures, the group's elements and the radii to no value.
        void clearPIMeasures();
    };
    // The record the set's callbacks read: the record being drawn.
    static LayoutData layout_data;

    TqDbAlignmentLabelSet();
    // The base, generators (by the append rule), labels, switches and
    // aliases; never the old label records.
    TqDbAlignmentLabelSet(const TqDbAlignmentLabelSet& other);
    TqDbAlignmentLabelSet& operator=(const TqDbAlignmentLabelSet& other);
    ~TqDbAlignmentLabelSet() override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    // Version 3; a set that still holds label records read from an older
    // drawing (not yet converted into label entities) writes version 2, the
    // layout that has a place for them, so that they are not lost.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // The checks of the owner when there is one, else of the set itself.
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
    // The owner and, for their checks, every generator's owner.
    virtual void setOwnerDbObject(ZcDbObject* owner);
    // The owner, else the set itself.
    ZcDbObject* ownerDbObject() const;

    // Appends the default generators to a new set: major stations with the
    // station label style "Стандартный" (even when there is none), then start
    // and end with "Начало и Конец", else "Начало & Конец", when either exists.
    // The station styles are those of the working drawing.
    void createDefault();

    // ---- Generators
    int count() const;
    TqRsAlignmentGenerator* at(int index) const;
    // A new generator of the type with the label style, appended by the rule
    // below; null when refused.
    TqRsAlignmentGenerator* append(TqRsAlignmentGenerator::GeneratorType type,
                                   const ZcDbObjectId& styleId);
    // Takes the generator. A minor-station generator is accepted only right
    // after a major-station one and is linked to it; a refused generator is
    // deleted and false answered.
    bool append(TqRsAlignmentGenerator* generator);
    // Inserts in every case; a minor-station generator is linked to a
    // major-station generator right before the index.
    void insertAt(int index, TqRsAlignmentGenerator* generator);
    // An index outside the list changes nothing.
    void removeAt(int index);
    void removeAll();
    // Ascending by type.
    void sort();
    // The generators and aliases of another set (labels, switches and label
    // records stay).
    void load(const TqDbAlignmentLabelSet& source);

    // ---- Label entities
    int labelCount() const;
    ZcDbObjectId labelAt(int index) const;
    void labelAppend(const ZcDbObjectId& id);
    void labelRemoveAt(int index);
    void labelRemove(const ZcDbObjectId& id);
    void labelRemoveAll();
    ZcDbObjectIdArray getLabelsArray() const;

    // ---- Profile aliases (names unique, compared with case)
    int aliasCount() const;
    CString aliasNameAt(int index) const;
    bool aliasAppend(const CString& name, const ZcDbObjectId& profile);
    bool aliasSetNameAt(int index, const CString& name);
    // The profile while it still opens as a styled entity; else null.
    ZcDbObjectId aliasProfileAt(int index) const;
    ZcDbObjectId aliasProfileAt(const CString& name) const;
    void aliasSetProfileAt(int index, const ZcDbObjectId& profile);
    bool aliasSetProfileAt(const CString& name, const ZcDbObjectId& profile);
    void aliasRemoveAt(int index);
    void aliasRemoveAll();

    // ---- Switches (filed and copied; 1 by default)
    int switchAt(int index) const;
    void setSwitchAt(int index, int value);

    // ---- Drawing
    // Each generator, in order, draws its labels of the alignment (a
    // generator that is off draws nothing).
    void drawAll(ZcGiWorldDraw* draw, TqDbAlignment* alignment) const;
    // Makes the alignment the one later generateLabel calls label; draws
    // nothing (the list is not used).
    void generateLabels(ZcGiWorldDraw* draw, TqDbAlignment* alignment,
                        const ZcArray<int>& list) const;
    // Draws one label record on the alignment. An invisible record, a style
    // that is off or does not open, a PI index outside the PIs or a missing
    // element draw nothing; what was opened for the label is closed, the
    // alignment passed in never.
    void generateLabel(TqRsAlignmentLabel* label, ZcGiWorldDraw* draw,
                       TqDbAlignment* alignment) const;

    // The feature tables of the seven label kinds, with the set's callbacks
    // (the style's values, locations and expression storage replaced).
    static void connectToLabelStylePI(TqDbLabelStyle* style);
    static void connectToLabelStyleSO(TqDbLabelStyle* style);
    static void connectToLabelStylePointOn(TqDbLabelStyle* style);
    static void connectToLabelStyleTangent(TqDbLabelStyle* style);
    static void connectToLabelStyleCurve(TqDbLabelStyle* style);
    static void connectToLabelStyleSpiral(TqDbLabelStyle* style);
    static void connectToLabelStyleBreak(TqDbLabelStyle* style);
    static void disconnectFromLabelStyle(TqDbLabelStyle* style);
    // The callbacks, answering for the record being drawn.
    static int layout_FeatureGetValue(const CString& key, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

    // ---- Label records of older drawings, until they are converted
    int oldLabelCount() const;
    TqRsAlignmentLabel* oldLabelAt(int index) const;
    // Deletes them (the conversion has turned them into entities).
    void oldLabelRemoveAll();
    // Takes a record as reading an older drawing does.
    void oldLabelAppend(TqRsAlignmentLabel* label);
    // Deletes one record (turned into an entity); an index outside the list
    // changes nothing.
    void oldLabelRemoveAt(int index);

private:
    // Gives a generator its owner (and the set, when asked) and links a
    // minor-station generator to `major`.
    void adopt(TqRsAlignmentGenerator* generator, TqRsAlignmentGenerator* major, bool recordSet);
    void deleteGenerators();
    void deleteOldLabels();
    void adoptOldLabel(TqRsAlignmentLabel* label);
    int aliasIndex(const CString& name) const;
    Zcad::ErrorStatus readGenerators(ZcDbDwgFiler* filer);
    Zcad::ErrorStatus readOldLabels(ZcDbDwgFiler* filer);
    Zcad::ErrorStatus readAliases(ZcDbDwgFiler* filer);

    ZcArray<TqRsAlignmentLabel*> m_oldLabels;
    ZcArray<TqRsAlignmentGenerator*> m_generators;
    std::int32_t m_switches[kSwitchCount] = {1, 1, 1, 1, 1, 1, 1};
    ZcArray<CString> m_aliasNames;
    ZcDbObjectIdArray m_aliasProfiles;
    ZcDbObject* m_owner = nullptr;
    ZcDbObjectIdArray m_labels;
};

// The turning angle of a PI, from the direction start point -> PI to the
// direction PI -> end point.
double piInfoTurnAngle(const TqRsAlignmentPlan::PIInfo& info);
// The azimuths of the tangent into the PI and out of it.
double piInfoAzimuthIn(const TqRsAlignmentPlan::PIInfo& info);
double piInfoAzimuthOut(const TqRsAlignmentPlan::PIInfo& info);
