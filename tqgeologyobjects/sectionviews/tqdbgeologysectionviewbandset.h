#pragma once
// The bands above and below a geological section view: two lists, each
// ordered outwards from the graph, each band linked to its neighbours. A
// view owns one as a plain object (its checks and its bands' ownership go
// to the view); the style tree keeps stand-alone sets as templates.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqgeologyobjects/tqrsgeologysectionviewband.h"
#include "tqstyles/tqdblabelset.h"
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"

class TqDbGeologySectionViewBandSet : public TqDbLabelSet {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySectionViewBandSet, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbGeologySectionViewBandSet();
    // The settings and copies of every band; the copy has no owner.
    TqDbGeologySectionViewBandSet(const TqDbGeologySectionViewBandSet& other);
    // The settings and copies of every band, owned as this set's are.
    TqDbGeologySectionViewBandSet& operator=(const TqDbGeologySectionViewBandSet& other);
    ~TqDbGeologySectionViewBandSet() override;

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

    // Location 0 selects the list above the graph, any other the list
    // below (index 0 next to the graph). Appending and inserting take the
    // band over; an index outside the list answers null or false and
    // changes nothing, and a band not taken stays the caller's.
    int count(std::uint16_t location) const;
    TqRsGeologySectionViewBand* at(int index, std::uint16_t location) const;
    int append(TqRsGeologySectionViewBand* band, std::uint16_t location);
    bool insertAt(int index, TqRsGeologySectionViewBand* band, std::uint16_t location);
    bool removeAt(int index, std::uint16_t location);
    void removeAll(std::uint16_t location);
    // One place towards the graph (up) or away from it (down): the band is
    // replaced by a copy at its new place, so pointers to it go stale; false
    // at that end of the list or outside it.
    bool moveBandUp(int index, std::uint16_t location);
    bool moveBandDown(int index, std::uint16_t location);

    int bandTopCount() const { return count(0); }
    int bandBottomCount() const { return count(1); }
    int bandTopAppend(TqRsGeologySectionViewBand* band) { return append(band, 0); }
    int bandBottomAppend(TqRsGeologySectionViewBand* band) { return append(band, 1); }
    bool bandTopInsertAt(int index, TqRsGeologySectionViewBand* band) {
        return insertAt(index, band, 0);
    }
    bool bandBottomInsertAt(int index, TqRsGeologySectionViewBand* band) {
        return insertAt(index, band, 1);
    }
    TqRsGeologySectionViewBand* bandTopAt(int index) const { return at(index, 0); }
    TqRsGeologySectionViewBand* bandBottomAt(int index) const { return at(index, 1); }
    TqRsGeologySectionViewBand* bandTopFirst() const { return at(0, 0); }
    TqRsGeologySectionViewBand* bandBottomFirst() const { return at(0, 1); }
    TqRsGeologySectionViewBand* bandTopLast() const { return at(count(0) - 1, 0); }
    TqRsGeologySectionViewBand* bandBottomLast() const { return at(count(1) - 1, 1); }
    bool bandTopRemoveAt(int index) { return removeAt(index, 0); }
    bool bandBottomRemoveAt(int index) { return removeAt(index, 1); }
    void bandTopRemoveAll() { removeAll(0); }
    void bandBottomRemoveAll() { removeAll(1); }

    // Below the graph: a section data band on the standard section data
    // band style, 5.0 off the graph, then one on the style "Расстояния"
    // when the drawing has it. A style tree without the collection gives
    // the first band no style.
    virtual void createDefault();

    // Version 1: the label set, the settings and both lists. A band that
    // fails to read is dropped and its status answered, the bands read
    // before it kept; a newer version answers 301.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    ZcArray<TqRsGeologySectionViewBand*>& list(std::uint16_t location);
    const ZcArray<TqRsGeologySectionViewBand*>& list(std::uint16_t location) const;
    // Links the bands of a list to their neighbours and sets their location.
    void relink(std::uint16_t location);
    void deleteBands(std::uint16_t location);

    bool m_insertBlock = false;
    CString m_blockName;
    ZcArray<TqRsGeologySectionViewBand*> m_top;
    ZcArray<TqRsGeologySectionViewBand*> m_bottom;
    ZcDbObject* m_owner = nullptr;
};
