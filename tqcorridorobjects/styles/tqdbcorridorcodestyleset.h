#pragma once
// TqDbCorridorCodeStyleSet: the code style set through which corridor
// points, links and shapes are drawn: per kind a table of rows mapping a
// code to an object style and a label style, a default entry
// "<ПО УМОЛЧАНИЮ>" for elements whose codes have no row and a no-code
// entry "<БЕЗ КОДА>" for elements without codes. The fixed entries are
// never rows of their table. Codes given through append and rename are
// unique within their table without regard to letter case.
//
// The drawing of elements by code chooses the row of an element, draws it
// with the row's object style and labels it through the corridor label
// generator; it only reads the set.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqcorridorobjects/tqrscorridorcodestyle.h"
#include "tqstyles/tqdblabelset.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class TqDbLabelStyle;
class TqDbSectionView;
class TqDbSettingsCorridor;
class TqDbSubassembly;
class TqRsCorridorLink;
class TqRsCorridorPoint;
class TqRsCorridorShape;
class TqRsLabel;
class ZcDbEntity;
class ZcGiWorldDraw;

class TqDbCorridorCodeStyleSet : public TqDbLabelSet {
public:
    TQBS_DECLARE_RX_CLASS(TqDbCorridorCodeStyleSet, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr const wchar_t* kCodeDefault = L"<ПО УМОЛЧАНИЮ>";
    static constexpr const wchar_t* kCodeNoCodes = L"<БЕЗ КОДА>";

    // The three kinds of element, each with its table.
    enum Kind : int { kPoints = 0, kLinks = 1, kShapes = 2 };

    TqDbCorridorCodeStyleSet();
    TqDbCorridorCodeStyleSet(const TqDbCorridorCodeStyleSet& other);
    TqDbCorridorCodeStyleSet& operator=(const TqDbCorridorCodeStyleSet& other);
    ~TqDbCorridorCodeStyleSet() override;

    ZcRxObject* clone() const override;
    // eNullObjectPointer for null, nothing for itself, 46 for another class.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // In a usable drawing: the standard point, link and shape styles into the
    // fixed entries, the row "Помеченная точка" and the three "Компоновка"
    // link rows. The tables are not cleared first.
    virtual void createDefault();

    // The checks of the object that embeds the set, else the set's own: a
    // set inside another object is read and changed as that object allows.
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
    // The object that embeds the set, else the set; given to every row.
    ZcDbObject* ownerDbObject() const;
    virtual void setOwnerDbObject(ZcDbObject* owner);

    // ---- The tables by kind. Indexes outside the table answer null or
    // false and change nothing.
    TqRsCorridorCodeStyle* codeDefault(Kind kind) const;
    TqRsCorridorCodeStyle* codeNoCodes(Kind kind) const;
    int count(Kind kind) const;
    bool contains(Kind kind, const CString& code) const;
    // The code itself when no row holds it, else the first free "code (n)".
    CString next(Kind kind, const CString& code) const;
    // A new last row of the next free code with the default entry's styles.
    TqRsCorridorCodeStyle* append(Kind kind, const CString& code);
    // False when another row holds the code or the row has it exactly; a
    // code differing in letter case alone is taken.
    bool rename(Kind kind, int index, const CString& code);
    TqRsCorridorCodeStyle* at(Kind kind, int index) const;
    // The first row of the code, letter case ignored; null when none.
    TqRsCorridorCodeStyle* at(Kind kind, const CString& code) const;
    bool removeAt(Kind kind, int index);
    bool remove(Kind kind, const CString& code);
    void removeAll(Kind kind);

    // ---- The same under the names of each kind
    TqRsCorridorCodeStyle* pointCodeDefault() const { return codeDefault(kPoints); }
    TqRsCorridorCodeStyle* pointCodeNoCodes() const { return codeNoCodes(kPoints); }
    int pointsCount() const { return count(kPoints); }
    bool pointsContains(const CString& code) const { return contains(kPoints, code); }
    CString pointsNext(const CString& code) const { return next(kPoints, code); }
    TqRsCorridorCodeStyle* pointsAppend(const CString& code) { return append(kPoints, code); }
    bool pointsRename(int index, const CString& code) { return rename(kPoints, index, code); }
    TqRsCorridorCodeStyle* pointAt(int index) const { return at(kPoints, index); }
    TqRsCorridorCodeStyle* pointAt(const CString& code) const { return at(kPoints, code); }
    bool pointRemoveAt(int index) { return removeAt(kPoints, index); }
    bool pointRemove(const CString& code) { return remove(kPoints, code); }
    void pointsRemoveAll() { removeAll(kPoints); }

    TqRsCorridorCodeStyle* linkCodeDefault() const { return codeDefault(kLinks); }
    TqRsCorridorCodeStyle* linkCodeNoCodes() const { return codeNoCodes(kLinks); }
    int linksCount() const { return count(kLinks); }
    bool linksContains(const CString& code) const { return contains(kLinks, code); }
    CString linksNext(const CString& code) const { return next(kLinks, code); }
    TqRsCorridorCodeStyle* linksAppend(const CString& code) { return append(kLinks, code); }
    bool linksRename(int index, const CString& code) { return rename(kLinks, index, code); }
    TqRsCorridorCodeStyle* linkAt(int index) const { return at(kLinks, index); }
    TqRsCorridorCodeStyle* linkAt(const CString& code) const { return at(kLinks, code); }
    bool linkRemoveAt(int index) { return removeAt(kLinks, index); }
    bool linkRemove(const CString& code) { return remove(kLinks, code); }
    void linksRemoveAll() { removeAll(kLinks); }

    TqRsCorridorCodeStyle* shapeCodeDefault() const { return codeDefault(kShapes); }
    TqRsCorridorCodeStyle* shapeCodeNoCodes() const { return codeNoCodes(kShapes); }
    int shapesCount() const { return count(kShapes); }
    bool shapesContains(const CString& code) const { return contains(kShapes, code); }
    CString shapesNext(const CString& code) const { return next(kShapes, code); }
    TqRsCorridorCodeStyle* shapesAppend(const CString& code) { return append(kShapes, code); }
    bool shapesRename(int index, const CString& code) { return rename(kShapes, index, code); }
    TqRsCorridorCodeStyle* shapeAt(int index) const { return at(kShapes, index); }
    TqRsCorridorCodeStyle* shapeAt(const CString& code) const { return at(kShapes, code); }
    bool shapeRemoveAt(int index) { return removeAt(kShapes, index); }
    bool shapeRemove(const CString& code) { return remove(kShapes, code); }
    void shapesRemoveAll() { removeAll(kShapes); }

    // ---- Drawing by code
    // One subassembly's own result: simple (links, then points) or full
    // (points, shapes, links, with labels) at its assembly's position.
    void drawAll(ZcGiWorldDraw* draw, TqDbSubassembly* subassembly, bool simple) const;
    // Full drawing of one element with its labels; the view may be null.
    void drawSinglePoint(ZcGiWorldDraw* draw, ZcDbEntity* entity, const ZcGePoint2d& base,
                         const TqRsCorridorPoint& point, const TqDbSectionView* view) const;
    void drawSingleLink(ZcGiWorldDraw* draw, ZcDbEntity* entity, const ZcGePoint2d& base,
                        const TqRsCorridorLink& link, const TqDbSectionView* view) const;
    void drawSingleShape(ZcGiWorldDraw* draw, ZcDbEntity* entity, const ZcGePoint2d& base,
                         const TqRsCorridorShape& shape, const TqDbSectionView* view) const;
    // Markers and lines only, no labels.
    void drawSimplePoint(ZcGiWorldDraw* draw, ZcDbEntity* entity,
                         const TqRsCorridorPoint& point) const;
    void drawSimpleLink(ZcGiWorldDraw* draw, ZcDbEntity* entity,
                        const TqRsCorridorLink& link) const;
    // The label drawn with a copy of the style whose texts follow the view's
    // scales as the settings' label scale type says.
    void drawLabel(TqRsLabel& label, ZcGiWorldDraw* draw, const TqDbLabelStyle& style,
                   ZcDbEntity* entity, const TqDbSectionView* view,
                   const TqDbSettingsCorridor* settings) const;

    // Version 1; version 0 sets nothing but empties the tables; a newer
    // version answers eMakeMeProxy and leaves the set.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    struct Table {
        TqRsCorridorCodeStyle* fixedDefault = nullptr;
        TqRsCorridorCodeStyle* fixedNoCodes = nullptr;
        ZcArray<TqRsCorridorCodeStyle*> rows;
    };
    // The row an element of the codes is drawn with, and whether it is the
    // fixed entry of a fallback.
    const TqRsCorridorCodeStyle* chooseRow(Kind kind, const ZcArray<CString>& codes,
                                           bool& fallback) const;
    void deleteRows();
    Table& table(Kind kind) { return m_tables[kind]; }
    const Table& table(Kind kind) const { return m_tables[kind]; }

    Table m_tables[3];
    ZcDbObject* m_owner = nullptr;
};
