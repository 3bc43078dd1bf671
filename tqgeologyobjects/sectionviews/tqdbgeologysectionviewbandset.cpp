/*
 * Holds the bands above and below a section view as two arrays of owned pointers, and copies,
 * reorders, saves and loads them. Adding or removing a band changes one array and then calls
 * relink, which rebuilds neighbour links and locations for that whole list. A band belongs to the
 * set once it is in an array, and deleteBands frees it. m_owner decides whose open state the
 * checks test and which object the bands name as their owner, so it is consulted whenever a band
 * enters.
 */
#include "tqgeologyobjects/tqdbgeologysectionviewbandset.h"

#include "../internal/tqgofiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqgeologyobjects/tqgostylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySectionViewBandSet, L"TqDbLabelSet", 0,
                     L"TQDBGEOLOGYSECTIONVIEWBANDSET",
                     {TqGo::kModuleName, L"Набор полосок окна разреза", TqGo::kFillerTabsBlank})

namespace {

// Lookup keys for createDefault: they must match the names under which the style tree holds the
// styles, or the ids stay unset.
constexpr const wchar_t* kBandSetStandardStyle = L"Стандартный";
constexpr const wchar_t* kBandSetDistanceStyle = L"Расстояния";
constexpr double kBandSetDefaultGap = 5.0;

}  // namespace

TqDbGeologySectionViewBandSet::TqDbGeologySectionViewBandSet() = default;

// The assignment does all the copying. m_owner is still null here, so the copied bands name the
// new set as their owner.
TqDbGeologySectionViewBandSet::TqDbGeologySectionViewBandSet(
    const TqDbGeologySectionViewBandSet& other)
    : TqDbLabelSet() {
    *this = other;
}

TqDbGeologySectionViewBandSet& TqDbGeologySectionViewBandSet::operator=(
    const TqDbGeologySectionViewBandSet& other) {
    assertWriteEnabled();
    // Without this test, deleteBands below would free the very bands the loop is about to copy.
    if (this == &other) return *this;
    TqDbLabelSet::operator=(other);
    m_insertBlock = other.m_insertBlock;
    m_blockName = other.m_blockName;
    for (std::uint16_t location : {std::uint16_t{0}, std::uint16_t{1}}) {
        deleteBands(location);
        // Each set deletes its own bands, so sharing the pointers would free a band twice. Going
        // through append also gives each copy this set's owner and links within this list.
        for (const TqRsGeologySectionViewBand* band : other.list(location))
            append(new TqRsGeologySectionViewBand(*band), location);
    }
    return *this;
}

TqDbGeologySectionViewBandSet::~TqDbGeologySectionViewBandSet() {
    // deleteBands is used rather than removeAll because removeAll would run a write check during
    // destruction.
    deleteBands(0);
    deleteBands(1);
}

void TqDbGeologySectionViewBandSet::assertReadEnabled() const {
    if (m_owner)
        m_owner->assertReadEnabled();
    else
        ZcDbObject::assertReadEnabled();
}

// Both flags are passed on unchanged, so the caller's choice about undo and modification applies
// to the owner as well.
void TqDbGeologySectionViewBandSet::assertWriteEnabled(bool autoUndo, bool recordModified) {
    if (m_owner)
        m_owner->assertWriteEnabled(autoUndo, recordModified);
    else
        ZcDbObject::assertWriteEnabled(autoUndo, recordModified);
}

// m_owner is assigned first because ownerDbObject() reads it. The bands get that result rather
// than the argument, so a null owner reaches them as the set itself.
void TqDbGeologySectionViewBandSet::setOwnerDbObject(ZcDbObject* owner) {
    m_owner = owner;
    for (std::uint16_t location : {std::uint16_t{0}, std::uint16_t{1}})
        for (TqRsGeologySectionViewBand* band : list(location))
            band->setOwnerDbObject(ownerDbObject());
}

ZcDbObject* TqDbGeologySectionViewBandSet::ownerDbObject() const {
    return m_owner ? m_owner : const_cast<TqDbGeologySectionViewBandSet*>(this);
}

bool TqDbGeologySectionViewBandSet::insertBlock() const {
    assertReadEnabled();
    return m_insertBlock;
}

void TqDbGeologySectionViewBandSet::setInsertBlock(bool insert) {
    assertWriteEnabled();
    m_insertBlock = insert;
}

CString TqDbGeologySectionViewBandSet::blockName() const {
    assertReadEnabled();
    return m_blockName;
}

void TqDbGeologySectionViewBandSet::setBlockName(const CString& name) {
    assertWriteEnabled();
    m_blockName = name;
}

// Runs no access check of its own: the public methods do that, and the destructor needs the lists
// without one.
ZcArray<TqRsGeologySectionViewBand*>& TqDbGeologySectionViewBandSet::list(std::uint16_t location) {
    return location == 0 ? m_top : m_bottom;
}

const ZcArray<TqRsGeologySectionViewBand*>& TqDbGeologySectionViewBandSet::list(
    std::uint16_t location) const {
    return location == 0 ? m_top : m_bottom;
}

// Rebuilds the entire list instead of patching around one index. With bands A, B, C the links
// become A(null, B), B(A, C), C(B, null). It must follow every change of order or length, since
// the links are raw pointers that would otherwise reach deleted or displaced bands.
void TqDbGeologySectionViewBandSet::relink(std::uint16_t location) {
    ZcArray<TqRsGeologySectionViewBand*>& bands = list(location);
    for (int i = 0; i < bands.length(); ++i) {
        bands[i]->m_location = location == 0 ? TqRsGeologySectionViewBand::kLocationTop
                                             : TqRsGeologySectionViewBand::kLocationBottom;
        bands[i]->m_prev = i > 0 ? bands[i - 1] : nullptr;
        bands[i]->m_next = i + 1 < bands.length() ? bands[i + 1] : nullptr;
    }
}

void TqDbGeologySectionViewBandSet::deleteBands(std::uint16_t location) {
    ZcArray<TqRsGeologySectionViewBand*>& bands = list(location);
    for (TqRsGeologySectionViewBand* band : bands) delete band;
    // Emptying the array keeps a later call, such as the one in the destructor, from deleting the
    // same pointers again.
    bands.setLogicalLength(0);
}

int TqDbGeologySectionViewBandSet::count(std::uint16_t location) const {
    assertReadEnabled();
    return list(location).length();
}

TqRsGeologySectionViewBand* TqDbGeologySectionViewBandSet::at(int index,
                                                              std::uint16_t location) const {
    assertReadEnabled();
    const ZcArray<TqRsGeologySectionViewBand*>& bands = list(location);
    // The lower bound matters for the "last" accessors: on an empty list they pass 0 - 1 = -1 and
    // get null.
    return index >= 0 && index < bands.length() ? bands[index] : nullptr;
}

int TqDbGeologySectionViewBandSet::append(TqRsGeologySectionViewBand* band,
                                          std::uint16_t location) {
    if (!band) return -1;
    assertWriteEnabled();
    band->setOwnerDbObject(ownerDbObject());
    list(location).append(band);
    // The band that used to be last needs its next link set too, so the whole list is relinked.
    // The result is the new band's index: appending to two bands answers 2.
    relink(location);
    return list(location).length() - 1;
}

bool TqDbGeologySectionViewBandSet::insertAt(int index, TqRsGeologySectionViewBand* band,
                                             std::uint16_t location) {
    // An index equal to the length is valid and inserts at the end; moveBandDown depends on this.
    if (!band || index < 0 || index > list(location).length()) return false;
    assertWriteEnabled();
    band->setOwnerDbObject(ownerDbObject());
    list(location).insertAt(index, band);
    relink(location);
    return true;
}

bool TqDbGeologySectionViewBandSet::removeAt(int index, std::uint16_t location) {
    if (index < 0 || index >= list(location).length()) return false;
    assertWriteEnabled();
    // The band is freed while its slot and its neighbours still point to it, so the array removal
    // and the relink must follow directly.
    delete list(location)[index];
    list(location).removeAt(index);
    relink(location);
    return true;
}

void TqDbGeologySectionViewBandSet::removeAll(std::uint16_t location) {
    assertWriteEnabled();
    deleteBands(location);
}

bool TqDbGeologySectionViewBandSet::moveBandUp(int index, std::uint16_t location) {
    if (index <= 0 || index >= list(location).length()) return false;
    assertWriteEnabled();
    // The copy has to be taken before removeAt, which deletes the original. Moving index 2 up
    // removes it and inserts the copy at 1, ahead of the band that stood there.
    auto* copy = new TqRsGeologySectionViewBand(*list(location)[index]);
    removeAt(index, location);
    insertAt(index - 1, copy, location);
    return true;
}

bool TqDbGeologySectionViewBandSet::moveBandDown(int index, std::uint16_t location) {
    // The last band cannot move down: in a list of three, index 2 gives 3 >= 3 and false.
    if (index < 0 || index + 1 >= list(location).length()) return false;
    assertWriteEnabled();
    auto* copy = new TqRsGeologySectionViewBand(*list(location)[index]);
    removeAt(index, location);
    // The index refers to the list after the removal. Moving index 1 of three down leaves two
    // bands, and inserting at 2 puts the copy at the end.
    insertAt(index + 1, copy, location);
    return true;
}

// Adds to the list below without clearing it, so bands already there stay in front of the new
// ones.
void TqDbGeologySectionViewBandSet::createDefault() {
    assertWriteEnabled();
    ZcDbObjectId standard, distances;
    ZcDbDatabase* database = zcdbHostApplicationServices()->workingDatabase();
    TqGoObjectsApp* app = tqgoGetApplication();
    if (database && app) {
        // A tree not built yet leaves the band without style rather than
        // stopping the host.
        const ZcDbObjectId nodeId =
            app->styleManager()->styleRoot(TqGo::kSectionViewBandSection, database);
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
        if (node.openStatus() == Zcad::eOk) {
            node->at(kBandSetStandardStyle, standard);
            node->at(kBandSetDistanceStyle, distances);
        }
    }
    // Created outside the lookup, so the set gets this band even with no working database or no
    // application.
    auto* band = new TqRsGeologySectionViewBand(TqRsGeologySectionViewBand::kTypeSectionData);
    band->setStyle(standard);
    band->setGap(kBandSetDefaultGap);
    append(band, 1);
    // The second band exists only for its style; a failed lookup ends with the first band alone.
    if (distances.isNull()) return;
    auto* second = new TqRsGeologySectionViewBand(TqRsGeologySectionViewBand::kTypeSectionData);
    second->setStyle(distances);
    second->setGap(0.0);
    append(second, 1);
}

Zcad::ErrorStatus TqDbGeologySectionViewBandSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbLabelSet::dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeBool(m_insertBlock);
    tqgo::writeText(filer, m_blockName);
    // Each list is its count followed by its bands, top before bottom. dwgInFields relies on
    // exactly this order.
    for (const ZcArray<TqRsGeologySectionViewBand*>* bands : {&m_top, &m_bottom}) {
        filer->writeInt32(bands->length());
        for (const TqRsGeologySectionViewBand* band : *bands) band->dwgOutFields(filer);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologySectionViewBandSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbLabelSet::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // Any other version number that got past the check above leaves the settings and both lists as
    // they were.
    if (version != 1) return filer->filerStatus();
    filer->readBool(&m_insertBlock);
    tqgo::readText(filer, m_blockName);
    for (std::uint16_t location : {std::uint16_t{0}, std::uint16_t{1}}) {
        // Cleared before reading so that loading into a filled set replaces the bands instead of
        // adding to them.
        deleteBands(location);
        std::int32_t count = 0;
        filer->readInt32(&count);
        // The count is trusted only after the filer reports success; a failure here leaves this
        // list empty.
        if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
        if (count < 0) return Zcad::eInvalidInput;
        for (std::int32_t i = 0; i < count; ++i) {
            auto* band =
                new TqRsGeologySectionViewBand(TqRsGeologySectionViewBand::kTypeSectionData);
            // The owner is set before the band reads its fields, as the band is not yet in a list
            // that could supply it.
            band->setOwnerDbObject(ownerDbObject());
            const Zcad::ErrorStatus read = band->dwgInFields(filer);
            if (read != Zcad::eOk) {
                // Not yet in the array, so nothing else would free it. The bands already read
                // still need their links, which the loop has not made.
                delete band;
                relink(location);
                return read;
            }
            list(location).append(band);
        }
        // One relink after the loop serves all bands read, instead of one for each append.
        relink(location);
    }
    return filer->filerStatus();
}
