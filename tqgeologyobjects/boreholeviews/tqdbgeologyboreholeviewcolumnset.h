#pragma once
// The columns of a borehole column view, left to right ("Набор колонок окна
// колонки"). Embedded in a view, which owns and files it and is the owner
// of every column (their checks go to the view); or a named template in the
// style tree, standing alone, whose columns are not drawn. The set owns its
// columns and keeps their neighbour links in the order of the list.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqpfembeddedset.h"
#include "tqstyles/tqdblabelset.h"
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"

class TqRsGeologyBoreholeViewColumn;

class TqDbGeologyBoreholeViewColumnSet : public TqPfEmbeddedSet<TqDbLabelSet> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBoreholeViewColumnSet, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbGeologyBoreholeViewColumnSet();
    // Copies of the other's columns; not its owner.
    TqDbGeologyBoreholeViewColumnSet(const TqDbGeologyBoreholeViewColumnSet& other);
    TqDbGeologyBoreholeViewColumnSet& operator=(const TqDbGeologyBoreholeViewColumnSet& other);
    ~TqDbGeologyBoreholeViewColumnSet() override;

    int count() const;
    // The set takes the column, makes it its owner's and links it after the
    // last one; its index.
    int append(TqRsGeologyBoreholeViewColumn* column);
    // An index outside 0..count changes nothing and the column stays the
    // caller's; false then.
    bool insertAt(int index, TqRsGeologyBoreholeViewColumn* column);
    // Null outside 0..count-1.
    TqRsGeologyBoreholeViewColumn* at(int index) const;
    // The column goes (deleted) and its neighbours join; an index outside the
    // list changes nothing.
    void removeAt(int index);
    // Null for an empty set.
    TqRsGeologyBoreholeViewColumn* first() const;
    TqRsGeologyBoreholeViewColumn* last() const;
    // The column moves one place as a new copy: pointers to it are stale after.
    bool moveColumnLeft(int index);
    bool moveColumnRight(int index);

    // Also the owner of every column.
    void setOwnerDbObject(ZcDbObject* owner) override;
    // Appends an element column of the drawing's standard element column
    // style, 5.0 off its neighbour.
    virtual void createDefault();

    // Kept for the command modules; nothing here reads them.
    bool insertBlock() const;
    void setInsertBlock(bool insert);
    CString blockName() const;
    void setBlockName(const CString& name);

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Columns are read one by one up to the stored count or the filer's
    // first error; those read stay.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

protected:
    void clearAllColumn();

private:
    bool m_insertBlock = false;
    CString m_blockName;
    ZcArray<TqRsGeologyBoreholeViewColumn*> m_columns;
};
