/*
 * Manages section view bands as two lists of owned pointers and files them in the drawing. A band
 * handed to append or insertAt belongs to the set from then on; removal, assignment, reading or
 * the destructor frees it. Edits that leave bands in a list finish with relink, because each band
 * carries its own location and neighbour pointers, which must agree with the list. Access checks
 * and the owner given to the bands both follow m_owner: the embedding object when it is set,
 * otherwise the set itself.
 */
#include "tqsectionobjects/tqdbsectionviewbandset.h"

#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbSectionViewBandSet, L"TqDbLabelSet", 0, L"TQDBSECTIONVIEWBANDSET",
                     {TqSc::kModuleName, L"Набор полосок окна сечения", TqSc::kFillerTabsBlank})

namespace {

// The kind of the section data band styles in the style tree, the name of
// its standard style, and the gap of a default band.
constexpr int kBandSectionStyleType = 92;
constexpr const wchar_t* kStandardStyleName = L"Стандартный";
constexpr double kDefaultGap = 5.0;

}  // namespace

TqDbSectionViewBandSet::TqDbSectionViewBandSet() = default;

// Leaves the work to operator=. m_owner is still null at that point, so the copied bands name the
// new set itself as their owner.
TqDbSectionViewBandSet::TqDbSectionViewBandSet(const TqDbSectionViewBandSet& other)
    : TqDbLabelSet() {
    *this = other;
}

TqDbSectionViewBandSet& TqDbSectionViewBandSet::operator=(const TqDbSectionViewBandSet& other) {
    assertWriteEnabled();
    // Without this test copyBands would free the very bands it is about to copy.
    if (this == &other) return *this;
    TqDbLabelSet::operator=(other);
    m_insertBlock = other.m_insertBlock;
    m_blockName = other.m_blockName;
    // m_owner is not assigned, so the copies go to this set's owner and not to the other's.
    copyBands(other);
    return *this;
}

// Calls deleteBands rather than removeAll, so no write check runs during destruction.
TqDbSectionViewBandSet::~TqDbSectionViewBandSet() {
    deleteBands(0);
    deleteBands(1);
}

ZcRxObject* TqDbSectionViewBandSet::clone() const {
    assertReadEnabled();
    return new TqDbSectionViewBandSet(*this);
}

Zcad::ErrorStatus TqDbSectionViewBandSet::copyFrom(const ZcRxObject* other) {
    // An object of another class casts to null and is refused before anything changes.
    const TqDbSectionViewBandSet* set = TqDbSectionViewBandSet::cast(other);
    if (!set) return Zcad::eWrongObjectType;
    *this = *set;
    return Zcad::eOk;
}

void TqDbSectionViewBandSet::assertReadEnabled() const {
    if (m_owner)
        m_owner->assertReadEnabled();
    else
        ZcDbObject::assertReadEnabled();
}

void TqDbSectionViewBandSet::assertWriteEnabled(bool autoUndo, bool recordModified) {
    // The owner receives both flags too, so undo recording and the modified mark apply to the
    // object that embeds the set.
    if (m_owner)
        m_owner->assertWriteEnabled(autoUndo, recordModified);
    else
        ZcDbObject::assertWriteEnabled(autoUndo, recordModified);
}

void TqDbSectionViewBandSet::setOwnerDbObject(ZcDbObject* owner) {
    m_owner = owner;
    // Bands get ownerDbObject() rather than `owner`: for a null owner that is the set, so no band
    // is left without one.
    for (std::uint16_t location : {std::uint16_t{0}, std::uint16_t{1}})
        for (int i = 0; i < list(location).length(); ++i)
            list(location)[i]->setOwnerDbObject(ownerDbObject());
}

ZcDbObject* TqDbSectionViewBandSet::ownerDbObject() const {
    return m_owner ? m_owner : const_cast<TqDbSectionViewBandSet*>(this);
}

bool TqDbSectionViewBandSet::insertBlock() const {
    assertReadEnabled();
    return m_insertBlock;
}

void TqDbSectionViewBandSet::setInsertBlock(bool insert) {
    assertWriteEnabled();
    m_insertBlock = insert;
}

CString TqDbSectionViewBandSet::blockName() const {
    assertReadEnabled();
    return m_blockName;
}

void TqDbSectionViewBandSet::setBlockName(const CString& name) {
    assertWriteEnabled();
    m_blockName = name;
}

ZcArray<TqRsSectionViewBand*>& TqDbSectionViewBandSet::list(std::uint16_t location) {
    return location == 0 ? m_top : m_bottom;
}

const ZcArray<TqRsSectionViewBand*>& TqDbSectionViewBandSet::list(std::uint16_t location) const {
    return location == 0 ? m_top : m_bottom;
}

// Works out every link afresh from the band's position, so it can follow any change and overwrites
// whatever links a copied band brought along. In a list A, B, C, band B gets A and C, A has no
// previous band and C no next one.
void TqDbSectionViewBandSet::relink(std::uint16_t location) {
    ZcArray<TqRsSectionViewBand*>& bands = list(location);
    for (int i = 0; i < bands.length(); ++i) {
        bands[i]->m_location = location == 0 ? TqRsSectionViewBand::kLocationTop
                                             : TqRsSectionViewBand::kLocationBottom;
        bands[i]->m_prev = i > 0 ? bands[i - 1] : nullptr;
        bands[i]->m_next = i + 1 < bands.length() ? bands[i + 1] : nullptr;
    }
}

void TqDbSectionViewBandSet::deleteBands(std::uint16_t location) {
    ZcArray<TqRsSectionViewBand*>& bands = list(location);
    for (int i = 0; i < bands.length(); ++i) delete bands[i];
    // The list must not keep the freed pointers: callers go on to refill it.
    bands.setLogicalLength(0);
}

// Replaces both lists with deep copies. The old bands are freed before the source is read, so
// `other` must not be this set.
void TqDbSectionViewBandSet::copyBands(const TqDbSectionViewBandSet& other) {
    for (std::uint16_t location : {std::uint16_t{0}, std::uint16_t{1}}) {
        deleteBands(location);
        const ZcArray<TqRsSectionViewBand*>& from = other.list(location);
        for (int i = 0; i < from.length(); ++i) {
            auto* copy = new TqRsSectionViewBand(*from[i]);
            copy->setOwnerDbObject(ownerDbObject());
            list(location).append(copy);
        }
        relink(location);
    }
}

int TqDbSectionViewBandSet::count(std::uint16_t location) const {
    assertReadEnabled();
    return list(location).length();
}

// An index of -1 gives null, which lets bandTopLast() and bandBottomLast() work on an empty list,
// where they ask for 0 - 1.
TqRsSectionViewBand* TqDbSectionViewBandSet::at(int index, std::uint16_t location) const {
    assertReadEnabled();
    const ZcArray<TqRsSectionViewBand*>& bands = list(location);
    return index >= 0 && index < bands.length() ? bands[index] : nullptr;
}

// Gives the index of the new band, or -1 for null; a band added to a list of two gets 2.
int TqDbSectionViewBandSet::append(TqRsSectionViewBand* band, std::uint16_t location) {
    if (!band) return -1;
    assertWriteEnabled();
    band->setOwnerDbObject(ownerDbObject());
    list(location).append(band);
    relink(location);
    return list(location).length() - 1;
}

bool TqDbSectionViewBandSet::insertAt(int index, TqRsSectionViewBand* band,
                                      std::uint16_t location) {
    // An index equal to the length is accepted and puts the band at the end. The test precedes the
    // write check and any change to the band.
    if (!band || index < 0 || index > list(location).length()) return false;
    assertWriteEnabled();
    band->setOwnerDbObject(ownerDbObject());
    list(location).insertAt(index, band);
    relink(location);
    return true;
}

void TqDbSectionViewBandSet::removeAt(int index, std::uint16_t location) {
    if (index < 0 || index >= count(location)) return;
    assertWriteEnabled();
    // The band is freed while its slot still leads to it; relink then clears the neighbours'
    // pointers to it.
    delete list(location)[index];
    list(location).removeAt(index);
    relink(location);
}

void TqDbSectionViewBandSet::removeAll(std::uint16_t location) {
    assertWriteEnabled();
    deleteBands(location);
}

// The copy is made first because removeAt frees the original. Moving index 2 of A, B, C leaves A,
// B and inserts the copy at 1, giving A, C, B.
bool TqDbSectionViewBandSet::moveBandUp(int index, std::uint16_t location) {
    if (index <= 0 || index >= count(location)) return false;
    assertWriteEnabled();
    auto* copy = new TqRsSectionViewBand(*list(location)[index]);
    removeAt(index, location);
    insertAt(index - 1, copy, location);
    return true;
}

// The target index counts in the list after removal. Moving index 0 of A, B, C leaves B, C and
// inserts the copy at 1, giving B, A, C. The last band is refused, having no place below it.
bool TqDbSectionViewBandSet::moveBandDown(int index, std::uint16_t location) {
    if (index < 0 || index + 1 >= count(location)) return false;
    assertWriteEnabled();
    auto* copy = new TqRsSectionViewBand(*list(location)[index]);
    removeAt(index, location);
    insertAt(index + 1, copy, location);
    return true;
}

void TqDbSectionViewBandSet::createDefault() {
    assertWriteEnabled();
    auto* band = new TqRsSectionViewBand(TqRsSectionViewBand::kTypeSectionData);
    // Without the node (a tree not built yet) the band has no style rather
    // than stopping the host.
    ZcDbObjectId style;
    // The style comes from the host's working database, whichever database the set belongs to.
    ZcDbDatabase* database = zcdbHostApplicationServices()->workingDatabase();
    const ZcDbObjectId nodeId =
        database ? tqscGetApplication()->styleManager()->styleRoot(kBandSectionStyleType, database)
                 : ZcDbObjectId();
    {
        // The block closes the node as soon as the lookup is done.
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
        if (node.openStatus() == Zcad::eOk) node->at(kStandardStyleName, style);
    }
    band->setStyle(style);
    band->setGap(kDefaultGap);
    append(band, 1);
}

// The order here is the file format: dwgInFields reads the same fields in the same sequence, top
// list before bottom.
Zcad::ErrorStatus TqDbSectionViewBandSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbLabelSet::dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeBool(m_insertBlock);
    filer->writeString(m_blockName.GetString());
    for (const ZcArray<TqRsSectionViewBand*>* bands : {&m_top, &m_bottom})
        tqbsWriteList(filer, bands->length(), [&](int i) { (*bands)[i]->dwgOutFields(filer); });
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSectionViewBandSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbLabelSet::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    if (version != 1) return filer->filerStatus();
    filer->readBool(&m_insertBlock);
    std::wstring block;
    // A failed read leaves the block name as it was.
    if (filer->readString(block) == Zcad::eOk) m_blockName = block.c_str();
    for (std::uint16_t location : {std::uint16_t{0}, std::uint16_t{1}}) {
        deleteBands(location);
        // Bands are read one by one up to the first that fails.
        const Zcad::ErrorStatus es = tqbsReadList(filer, [&] {
            // A band joins the list only after it has been read whole; a failed one is freed here,
            // as nothing else holds it.
            auto* band =
                new TqRsSectionViewBand(TqRsSectionViewBand::kTypeSectionData, ownerDbObject());
            const Zcad::ErrorStatus read = band->dwgInFields(filer);
            if (read == Zcad::eOk)
                list(location).append(band);
            else
                delete band;
            return read;
        });
        // Linking comes before the error test, so bands read ahead of a failure are still joined
        // to each other.
        relink(location);
        if (es != Zcad::eOk) return es;
    }
    return filer->filerStatus();
}
