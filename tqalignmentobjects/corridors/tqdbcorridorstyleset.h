#pragma once
// The code-to-style set of plan corridors: for strings and for surface
// strips, a list of codes with the style each is drawn with, a default
// entry whose style new entries take, and a no-code entry for records
// whose code is in no entry. A set is kept in the drawing's styles or
// embedded in a corridor region; an embedded set checks access through the
// region's owner and gives its entries that owner.
#include <cstdint>

#include "tqalignmentobjects/tqrscorridorstylesetcode.h"
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdblabelset.h"
#include "zrx/rx/zcarray.h"

class TqDbCorridorStyleSet : public TqDbLabelSet {
public:
    TQBS_DECLARE_RX_CLASS(TqDbCorridorStyleSet, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    using Code = TqRsCorridorStyleSetCode;

    TqDbCorridorStyleSet();
    TqDbCorridorStyleSet(const TqDbCorridorStyleSet& other);
    // The owner object is not taken: the entries get this set's owner.
    TqDbCorridorStyleSet& operator=(const TqDbCorridorStyleSet& other);
    ~TqDbCorridorStyleSet() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;
    // The first entry that does not read stops the reading with its status;
    // the set then keeps what it held. A count the record cannot hold is
    // refused.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // The default and no-code entries take the working drawing's standard
    // string and surface styles ("Стандартный" of their nodes); a missing
    // node or style leaves their style null.
    virtual void createDefault();
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
    // The object that embeds the set (null: none), given to every entry.
    virtual void setOwnerDbObject(ZcDbObject* owner);
    // The embedding object, or the set itself.
    ZcDbObject* ownerDbObject() const;

    // ---- String entries. Codes compare without regard to case; an index
    // outside the list gives null or false.
    Code* polylineCodeDefault() const;
    Code* polylineCodeNoCodes() const;
    int polylineCount() const;
    Code* polylineAt(int index) const;
    Code* polylineAt(const CString& code) const;
    bool polylineContains(const CString& code) const;
    // The code itself when free, else the first free "code (n)".
    CString polylineNextCode(const CString& code) const;
    // A new entry of the next free code with the default entry's style.
    Code* polylineAppend(const CString& code);
    // False, changing nothing, for the entry's own code (in any case) or
    // another entry's.
    bool polylineRenameCode(int index, const CString& code);
    bool polylineRemoveAt(int index);
    bool polylineRemove(const CString& code);
    void polylineRemoveAll();

    // ---- Surface entries, the same.
    Code* surfaceCodeDefault() const;
    Code* surfaceCodeNoCodes() const;
    int surfaceCount() const;
    Code* surfaceAt(int index) const;
    Code* surfaceAt(const CString& code) const;
    bool surfaceContains(const CString& code) const;
    CString surfaceNextCode(const CString& code) const;
    Code* surfaceAppend(const CString& code);
    bool surfaceRenameCode(int index, const CString& code);
    bool surfaceRemoveAt(int index);
    bool surfaceRemove(const CString& code);
    void surfaceRemoveAll();

private:
    using List = ZcArray<Code*>;
    Code* at(const List& list, int index) const;
    Code* at(const List& list, const CString& code) const;
    CString nextCode(const List& list, const CString& code) const;
    Code* append(List& list, const Code& defaultEntry, const CString& code);
    bool rename(List& list, int index, const CString& code);
    bool removeAt(List& list, int index);
    bool remove(List& list, const CString& code);
    void removeAll(List& list);
    // The entry's fields from another, with this set's owner.
    void assignEntry(Code& entry, const Code& other);
    void assignList(List& list, const List& other);
    void writeList(ZcDbDwgFiler* filer, const Code& defaultEntry, const Code& noCodes,
                   const List& list) const;
    Zcad::ErrorStatus readList(ZcDbDwgFiler* filer, Code& defaultEntry, Code& noCodes, List& list);

    Code m_polylineDefault;
    Code m_polylineNoCodes;
    List m_polylines;
    Code m_surfaceDefault;
    Code m_surfaceNoCodes;
    List m_surfaces;
    ZcDbObject* m_owner = nullptr;
};
