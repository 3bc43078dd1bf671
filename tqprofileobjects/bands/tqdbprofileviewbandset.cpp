/*
 * Holds two ordered lists of bands, one for the top and one for the bottom, with the block
 * settings and a table of profile aliases. The set owns its bands: one that enters a list is
 * deleted by that list. Calls by side or by kind end in the same list helpers, which keep the
 * array, the links between neighbours, the owner and the location of each band in agreement.
 * Aliases are two parallel arrays, names and profile ids, that must change together. Filing writes
 * top bands, bottom bands and aliases in the order in which reading expects them.
 */
#include "tqprofileobjects/tqdbprofileviewbandset.h"

#include <memory>
#include <string>

#include "../internal/tqpffiling.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileViewBandSet, L"TqDbLabelSet", 0, L"TQDBPROFILEVIEWBANDSET",
                     {TqPf::kModuleName, L"Набор полосок окна профиля", TqPf::kFillerTabsBlank})

namespace {

// Given only to the band that createDefault makes.
constexpr double kPvbsetDefaultGap = 5.0;

}  // namespace

TqDbProfileViewBandSet::TqDbProfileViewBandSet() = default;

// The lists start empty here, so the assignment only has to fill them with copies.
TqDbProfileViewBandSet::TqDbProfileViewBandSet(const TqDbProfileViewBandSet& other)
    : TqPfEmbeddedSet(other) {
    *this = other;
}

TqDbProfileViewBandSet& TqDbProfileViewBandSet::operator=(const TqDbProfileViewBandSet& other) {
    // Without this test a self-assignment would delete the bands it is about to copy.
    if (this == &other) return *this;
    TqPfEmbeddedSet::operator=(other);
    m_insertBlock = other.m_insertBlock;
    m_blockName = other.m_blockName;
    // Each band is copied and goes through listAppend, not the array as a whole: sharing pointers
    // would delete a band twice, and the links of a copied band could still lead into the other
    // set. listAppend sets links and owner afresh.
    listRemoveAll(m_top);
    for (int i = 0; i < other.m_top.length(); ++i)
        listAppend(m_top, new TqRsProfileViewBand(*other.m_top[i]),
                   TqRsProfileViewBand::kBandLocationTop);
    listRemoveAll(m_bottom);
    for (int i = 0; i < other.m_bottom.length(); ++i)
        listAppend(m_bottom, new TqRsProfileViewBand(*other.m_bottom[i]),
                   TqRsProfileViewBand::kBandLocationBottom);
    // Both arrays are copied together, so name and profile keep the same index.
    m_aliasNames = other.m_aliasNames;
    m_aliasProfiles = other.m_aliasProfiles;
    return *this;
}

// The links need no repair here, as the whole of both lists goes.
TqDbProfileViewBandSet::~TqDbProfileViewBandSet() {
    for (TqRsProfileViewBand* band : m_top) delete band;
    for (TqRsProfileViewBand* band : m_bottom) delete band;
}

// Bands take the owner known when they are added, so a later change has to be passed on to those
// already in the lists.
void TqDbProfileViewBandSet::setOwnerDbObject(ZcDbObject* owner) {
    TqPfEmbeddedSet::setOwnerDbObject(owner);
    for (TqRsProfileViewBand* band : m_top) band->setOwnerDbObject(owner);
    for (TqRsProfileViewBand* band : m_bottom) band->setOwnerDbObject(owner);
}

// Appends to the bottom list without clearing it; a second call adds a second band.
void TqDbProfileViewBandSet::createDefault() {
    assertWriteEnabled();
    auto band =
        std::make_unique<TqRsProfileViewBand>(TqRsProfileViewBand::kBandTypeVerticalGeometry);
    // A drawing without the node or its standard style gets a band without
    // style, which draws nothing until one is given.
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    // Without a working database the id is null, the open below fails and the band keeps no style.
    const ZcDbObjectId nodeId =
        db ? TqPfStyleManager::styleRoot(TqPfStyleManager::kStyleBandVG, db) : ZcDbObjectId();
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    if (node.openStatus() == Zcad::eOk) band->setStyle(node->at(CString(TqPf::kStandardStyleName)));
    band->setGap(kPvbsetDefaultGap);
    // The list takes the band over, so the pointer must let go of it.
    bandBottomAppend(band.release());
}

// ---- Filing

Zcad::ErrorStatus TqDbProfileViewBandSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    // The set's own version follows the base class's data, so the two layouts can change apart
    // from each other. Any change in the order here needs the same change in dwgInFields.
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbLabelSet::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeBool(m_insertBlock);
    filer->writeString(m_blockName.GetString());
    // Top first, then bottom, each with its own count; dwgInFields calls readBands with 0 and then
    // 1 to match.
    for (const BandList* bands : {&m_top, &m_bottom}) {
        filer->writeInt32(bands->length());
        for (int i = 0; i < bands->length(); ++i)
            if ((es = (*bands)[i]->dwgOutFields(filer)) != Zcad::eOk) return es;
    }
    // One count serves both arrays, because the aliases are filed as pairs of name and id.
    filer->writeInt32(m_aliasNames.length());
    for (int i = 0; i < m_aliasNames.length(); ++i) {
        filer->writeString(m_aliasNames[i].GetString());
        // A soft pointer does not keep the profile alive, which is why aliasProfileAt tests the id
        // before giving it out.
        filer->writeSoftPointerId(m_aliasProfiles[i]);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbProfileViewBandSet::readBands(ZcDbDwgFiler* filer, unsigned short kind) {
    BandList& bands = list(kind);
    // The list is emptied first, so that reading into a set already in use replaces its bands and
    // does not add to them.
    listRemoveAll(bands);
    std::int32_t count = 0;
    Zcad::ErrorStatus es = tqbsReadCount(filer, count, tqpf::kFiledRecordBytes);
    for (int i = 0; es == Zcad::eOk && i < count; ++i) {
        // The band belongs to this pointer until it has been read whole. On an error it is freed
        // here, while the bands read before it stay in the list.
        auto band = std::make_unique<TqRsProfileViewBand>(TqRsProfileViewBand::kBandTypeProfile);
        if ((es = band->dwgInFields(filer)) != Zcad::eOk) break;
        append(band.release(), kind);
    }
    return es;
}

Zcad::ErrorStatus TqDbProfileViewBandSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbLabelSet::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // A record with a version below 1 holds none of the fields that follow.
    if (version < 1) return filer->filerStatus();
    filer->readBool(&m_insertBlock);
    std::wstring name;
    if (filer->readString(name) == Zcad::eOk) m_blockName = CString(name.c_str());
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // An error stops the reading at once: everything after it would be taken from the wrong place
    // in the stream.
    if ((es = readBands(filer, 0)) != Zcad::eOk) return es;
    if ((es = readBands(filer, 1)) != Zcad::eOk) return es;
    // Old aliases go only after both band lists have been read without an error.
    aliasRemoveAll();
    std::int32_t count = 0;
    es = tqbsReadCount(filer, count, tqpf::kFiledTextBytes + tqpf::kFiledIdBytes);
    for (int i = 0; es == Zcad::eOk && i < count; ++i) {
        std::wstring alias;
        ZcDbSoftPointerId profile;
        filer->readString(alias);
        filer->readSoftPointerId(&profile);
        // The status is tested after both reads, so a pair is appended whole or not at all and the
        // arrays keep equal length.
        if ((es = filer->filerStatus()) != Zcad::eOk) break;
        // Stored aliases are taken as they are.
        m_aliasNames.append(CString(alias.c_str()));
        m_aliasProfiles.append(profile);
    }
    return es != Zcad::eOk ? es : filer->filerStatus();
}

// ---- The lists

int TqDbProfileViewBandSet::listAppend(BandList& bands, TqRsProfileViewBand* band,
                                       std::uint8_t location) {
    // Returns the new band's index, or -1 for null. The list owns the band from here on.
    if (!band) return -1;
    band->setOwnerDbObject(ownerDbObject());
    // Old links are cleared first, as a copied band may still carry those of its source.
    band->m_prevBand = nullptr;
    band->m_nextBand = nullptr;
    // Appending C to [A, B] links B and C both ways and returns 2.
    if (!bands.isEmpty()) {
        band->m_prevBand = bands.last();
        bands.last()->m_nextBand = band;
    }
    band->m_location = location;
    bands.append(band);
    return bands.length() - 1;
}

bool TqDbProfileViewBandSet::listInsertAt(BandList& bands, int index, TqRsProfileViewBand* band,
                                          std::uint8_t location) {
    // An index equal to the length is allowed and puts the band at the end. When this returns
    // false the band has not been taken over and is still the caller's.
    if (!band || index < 0 || index > bands.length()) return false;
    band->setOwnerDbObject(ownerDbObject());
    // The neighbours are looked up before the array changes, because insertAt shifts the indexes.
    // Inserting X at 1 into [A, B] gives it A as previous and B as next.
    band->m_prevBand = index > 0 ? bands[index - 1] : nullptr;
    band->m_nextBand = index < bands.length() ? bands[index] : nullptr;
    if (band->m_prevBand) band->m_prevBand->m_nextBand = band;
    if (band->m_nextBand) band->m_nextBand->m_prevBand = band;
    band->m_location = location;
    bands.insertAt(index, band);
    return true;
}

bool TqDbProfileViewBandSet::listRemoveAt(BandList& bands, int index) {
    if (index < 0 || index >= bands.length()) return false;
    TqRsProfileViewBand* band = bands[index];
    // The neighbours are joined while the band still exists, since its own links are needed for
    // it. After the delete, pointers to this band held elsewhere are no longer valid.
    if (band->m_prevBand) band->m_prevBand->m_nextBand = band->m_nextBand;
    if (band->m_nextBand) band->m_nextBand->m_prevBand = band->m_prevBand;
    delete band;
    bands.removeAt(index);
    return true;
}

// Links are not repaired one by one, as no band of the list remains.
void TqDbProfileViewBandSet::listRemoveAll(BandList& bands) {
    for (TqRsProfileViewBand* band : bands) delete band;
    bands.removeAll();
}

// Makes the public methods of one side, so that top and bottom cannot differ in behaviour. First
// and Last go through At, which gives null on an empty list: Last then asks for index -1. Lines
// end in a continuation, so a comment with two slashes inside would swallow the rest of the macro.
#define TQPF_BAND_LIST_OPERATIONS(SIDE, LIST, LOCATION)                                       \
    int TqDbProfileViewBandSet::band##SIDE##Count() const {                                   \
        assertReadEnabled();                                                                  \
        return LIST.length();                                                                 \
    }                                                                                         \
    int TqDbProfileViewBandSet::band##SIDE##Append(TqRsProfileViewBand* band) {               \
        assertWriteEnabled();                                                                 \
        return listAppend(LIST, band, TqRsProfileViewBand::LOCATION);                         \
    }                                                                                         \
    bool TqDbProfileViewBandSet::band##SIDE##InsertAt(int index, TqRsProfileViewBand* band) { \
        assertWriteEnabled();                                                                 \
        return listInsertAt(LIST, index, band, TqRsProfileViewBand::LOCATION);                \
    }                                                                                         \
    TqRsProfileViewBand* TqDbProfileViewBandSet::band##SIDE##First() const {                  \
        return band##SIDE##At(0);                                                             \
    }                                                                                         \
    TqRsProfileViewBand* TqDbProfileViewBandSet::band##SIDE##Last() const {                   \
        return band##SIDE##At(LIST.length() - 1);                                             \
    }                                                                                         \
    TqRsProfileViewBand* TqDbProfileViewBandSet::band##SIDE##At(int index) const {            \
        assertReadEnabled();                                                                  \
        return index >= 0 && index < LIST.length() ? LIST[index] : nullptr;                   \
    }                                                                                         \
    bool TqDbProfileViewBandSet::band##SIDE##RemoveAt(int index) {                            \
        assertWriteEnabled();                                                                 \
        return listRemoveAt(LIST, index);                                                     \
    }                                                                                         \
    void TqDbProfileViewBandSet::band##SIDE##RemoveAll() {                                    \
        assertWriteEnabled();                                                                 \
        listRemoveAll(LIST);                                                                  \
    }
// The list a band goes into decides its location; whatever location it had before is overwritten.
TQPF_BAND_LIST_OPERATIONS(Top, m_top, kBandLocationTop)
TQPF_BAND_LIST_OPERATIONS(Bottom, m_bottom, kBandLocationBottom)
#undef TQPF_BAND_LIST_OPERATIONS

int TqDbProfileViewBandSet::count(unsigned short kind) const {
    // Kind 0 is the top list and any other number the bottom one; the forwarders below follow the
    // same rule.
    return kind == 0 ? bandTopCount() : bandBottomCount();
}

// Gives the index within the chosen list, or -1 for a null band.
int TqDbProfileViewBandSet::append(TqRsProfileViewBand* band, unsigned short kind) {
    return kind == 0 ? bandTopAppend(band) : bandBottomAppend(band);
}

// An index outside the chosen list gives null.
TqRsProfileViewBand* TqDbProfileViewBandSet::at(int index, unsigned short kind) const {
    return kind == 0 ? bandTopAt(index) : bandBottomAt(index);
}

// On false the band stays the caller's to delete.
bool TqDbProfileViewBandSet::insertAt(int index, TqRsProfileViewBand* band, unsigned short kind) {
    return kind == 0 ? bandTopInsertAt(index, band) : bandBottomInsertAt(index, band);
}

// The band is deleted, not handed back.
bool TqDbProfileViewBandSet::removeAt(int index, unsigned short kind) {
    return kind == 0 ? bandTopRemoveAt(index) : bandBottomRemoveAt(index);
}

bool TqDbProfileViewBandSet::moveBand(int index, unsigned short kind, int to) {
    assertWriteEnabled();
    const BandList& bands = list(kind);
    // The target must be an index of the present list. After the removal the list is one shorter,
    // so the largest target is just its end, which listInsertAt accepts; the insertion therefore
    // cannot fail and lose the copy.
    if (index < 0 || index >= bands.length() || to < 0 || to >= bands.length()) return false;
    // removeAt deletes the original, so a copy is made first and pointers to the moved band become
    // invalid. The target counts in the finished list: moving 0 to 2 in [A, B, C] leaves [B, C],
    // then gives [B, C, A].
    auto* copy = new TqRsProfileViewBand(*bands[index]);
    removeAt(index, kind);
    insertAt(to, copy, kind);
    return true;
}

// For the first band the target is -1, which moveBand refuses.
bool TqDbProfileViewBandSet::moveBandUp(int index, unsigned short kind) {
    return moveBand(index, kind, index - 1);
}

// For the last band the target equals the length, which moveBand refuses too.
bool TqDbProfileViewBandSet::moveBandDown(int index, unsigned short kind) {
    return moveBand(index, kind, index + 1);
}

// ---- Block settings

bool TqDbProfileViewBandSet::insertBlock() const {
    assertReadEnabled();
    return m_insertBlock;
}

void TqDbProfileViewBandSet::setInsertBlock(bool insert) {
    assertWriteEnabled();
    m_insertBlock = insert;
}

CString TqDbProfileViewBandSet::blockName() const {
    assertReadEnabled();
    return m_blockName;
}

// The name is stored as given; no block is looked up.
void TqDbProfileViewBandSet::setBlockName(const CString& name) {
    assertWriteEnabled();
    m_blockName = name;
}

// ---- Aliases

int TqDbProfileViewBandSet::aliasIndex(const CString& name) const {
    // The comparison is exact, case included. The first match wins, which matters because names
    // read from a drawing are not tested for duplicates.
    for (int i = 0; i < m_aliasNames.length(); ++i)
        if (m_aliasNames[i] == name) return i;
    return -1;
}

int TqDbProfileViewBandSet::aliasCount() const {
    assertReadEnabled();
    return m_aliasNames.length();
}

bool TqDbProfileViewBandSet::aliasAppend(const CString& name, const ZcDbObjectId& profile) {
    assertWriteEnabled();
    // An empty or already used name is refused, so that a lookup by name stays unambiguous. The
    // profile id is not tested and may be null.
    if (name.IsEmpty() || aliasIndex(name) >= 0) return false;
    m_aliasNames.append(name);
    m_aliasProfiles.append(profile);
    return true;
}

CString TqDbProfileViewBandSet::aliasNameAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_aliasNames.length() ? m_aliasNames[index] : CString();
}

bool TqDbProfileViewBandSet::aliasSetNameAt(int index, const CString& name) {
    assertWriteEnabled();
    // The range is tested before the name is looked at, so a bad index never reaches the array.
    // Setting the name an alias already has also returns false.
    if (index < 0 || index >= m_aliasNames.length() || name.IsEmpty() ||
        m_aliasNames[index] == name || aliasIndex(name) >= 0)
        return false;
    m_aliasNames[index] = name;
    return true;
}

ZcDbObjectId TqDbProfileViewBandSet::aliasProfileAt(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= m_aliasProfiles.length()) return ZcDbObjectId();
    // The id is given out only if the profile opens for reading; an erased one gives a null id.
    // The stored id is kept, so the alias works again once the profile can be opened.
    const ZcDbObjectId id = m_aliasProfiles[index];
    if (id.isNull()) return id;
    ZcDbObjectPointer<TqDbProfile> profile(id, ZcDb::kForRead);
    return profile.openStatus() == Zcad::eOk ? id : ZcDbObjectId();
}

ZcDbObjectId TqDbProfileViewBandSet::aliasProfileAt(const CString& name) const {
    assertReadEnabled();
    const int index = aliasIndex(name);
    // An unknown name and a profile that does not open give the same null id.
    return index < 0 ? ZcDbObjectId() : aliasProfileAt(index);
}

bool TqDbProfileViewBandSet::aliasSetProfileAt(int index, const ZcDbObjectId& profile) {
    assertWriteEnabled();
    if (index < 0 || index >= m_aliasProfiles.length()) return false;
    // The id is taken without a test; a null one leaves the alias with its name but no profile.
    m_aliasProfiles[index] = profile;
    return true;
}

bool TqDbProfileViewBandSet::aliasSetProfileAt(const CString& name, const ZcDbObjectId& profile) {
    // An unknown name arrives as -1, which the overload by index refuses.
    return aliasSetProfileAt(aliasIndex(name), profile);
}

bool TqDbProfileViewBandSet::aliasRemoveAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_aliasNames.length()) return false;
    // Both arrays lose the same index; later aliases move down by one, so indexes held by a caller
    // shift.
    m_aliasNames.removeAt(index);
    m_aliasProfiles.removeAt(index);
    return true;
}

// Also used by dwgInFields to clear the table before the stored aliases are read.
void TqDbProfileViewBandSet::aliasRemoveAll() {
    assertWriteEnabled();
    m_aliasNames.removeAll();
    m_aliasProfiles.removeAll();
}
