#pragma once
// TqDbSectionViewBandSet: the data bands of a section view, a list above its
// top edge and a list below its datum line, each band linked to its
// neighbours, and a block option. Embedded in a view, its checks and its
// bands' ownership go to the view; the style tree keeps stand-alone sets as
// ready-made band sets.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqsectionobjects/tqrssectionviewband.h"
#include "tqstyles/tqdblabelset.h"
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"

class TqDbSectionViewBandSet : public TqDbLabelSet {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSectionViewBandSet, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbSectionViewBandSet();
    // The block option and copies of every band; the copy has no owner.
    TqDbSectionViewBandSet(const TqDbSectionViewBandSet& other);
    // The block option and copies of every band, owned as this set's are.
    TqDbSectionViewBandSet& operator=(const TqDbSectionViewBandSet& other);
    ~TqDbSectionViewBandSet() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // The checks of the owner when there is one, else of the set itself.
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
    // The owner of the set and of every band (null: the set itself).
    virtual void setOwnerDbObject(ZcDbObject* owner);
    ZcDbObject* ownerDbObject() const;

    bool insertBlock() const;
    void setInsertBlock(bool insert);
    CString blockName() const;
    void setBlockName(const CString& name);

    // Location 0 selects the top list, any other the bottom list. Appending
    // and inserting take the band over; an index outside the list inserts
    // or removes nothing, and a band not taken stays the caller's.
    int count(std::uint16_t location) const;
    TqRsSectionViewBand* at(int index, std::uint16_t location) const;
    int append(TqRsSectionViewBand* band, std::uint16_t location);
    bool insertAt(int index, TqRsSectionViewBand* band, std::uint16_t location);
    void removeAt(int index, std::uint16_t location);
    void removeAll(std::uint16_t location);
    // One place towards the start (up) or the end (down) of its list: the
    // band is replaced by a copy at its new place (pointers to it are then
    // stale); false at that end of the list or outside it.
    bool moveBandUp(int index, std::uint16_t location);
    bool moveBandDown(int index, std::uint16_t location);

    int bandTopCount() const { return count(0); }
    int bandBottomCount() const { return count(1); }
    int bandTopAppend(TqRsSectionViewBand* band) { return append(band, 0); }
    int bandBottomAppend(TqRsSectionViewBand* band) { return append(band, 1); }
    bool bandTopInsertAt(int index, TqRsSectionViewBand* band) { return insertAt(index, band, 0); }
    bool bandBottomInsertAt(int index, TqRsSectionViewBand* band) {
        return insertAt(index, band, 1);
    }
    // Null for an empty list or an index outside it.
    TqRsSectionViewBand* bandTopAt(int index) const { return at(index, 0); }
    TqRsSectionViewBand* bandBottomAt(int index) const { return at(index, 1); }
    TqRsSectionViewBand* bandTopFirst() const { return at(0, 0); }
    TqRsSectionViewBand* bandBottomFirst() const { return at(0, 1); }
    TqRsSectionViewBand* bandTopLast() const { return at(count(0) - 1, 0); }
    TqRsSectionViewBand* bandBottomLast() const { return at(count(1) - 1, 1); }
    void bandTopRemoveAt(int index) { removeAt(index, 0); }
    void bandBottomRemoveAt(int index) { removeAt(index, 1); }
    void bandTopRemoveAll() { removeAll(0); }
    void bandBottomRemoveAll() { removeAll(1); }

    // Appends to the bottom list a section data band on the drawing's
    // standard section data band style (none when the style tree has no
    // "Стандартный" of that kind, or no node for it) 5.0 below the band
    // before it. The bands already in the set stay.
    virtual void createDefault();

    // Version 1: the label set, the block option and both lists. Reading
    // empties each list before its count and stops at the first band that
    // fails; a newer version answers eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    ZcArray<TqRsSectionViewBand*>& list(std::uint16_t location);
    const ZcArray<TqRsSectionViewBand*>& list(std::uint16_t location) const;
    // Links the bands of a list to their neighbours and sets their location.
    void relink(std::uint16_t location);
    void copyBands(const TqDbSectionViewBandSet& other);
    void deleteBands(std::uint16_t location);

    bool m_insertBlock = false;
    CString m_blockName;
    ZcArray<TqRsSectionViewBand*> m_top;
    ZcArray<TqRsSectionViewBand*> m_bottom;
    ZcDbObject* m_owner = nullptr;
};
