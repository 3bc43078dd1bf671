/*
 * Holds a set of named street sections, each with left and right bands, and carries it to and from
 * drawing records and a binary file of its own. The two formats order a band's values differently,
 * so each writer here has a reader that must change along with it. Both readers fill a local
 * vector and move it into m_sections as their last step, which keeps the old set when something
 * fails. Load and Save open the file at m_filePath and leave the contents to Serialize, whose
 * m_readingAt tells Load where reading stopped.
 */
#include "tqsiteplanobjects/tqrsstreetsection.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "afx/carchive.h"
#include "afx/cfile.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// The least a band takes in a record: two doubles, its code and three
// texts (tag byte and length each).
constexpr std::size_t kSectionDwgBandBytes = 2 * (1 + 8) + (1 + 4) + 3 * (1 + 4);
// A section: two texts and two band counts.
constexpr std::size_t kSectionDwgSectionBytes = 2 * (1 + 4) + 2 * (1 + 4);
// The least a band takes in the file: three texts of one length byte, two
// doubles and its code.
constexpr std::size_t kSectionFileBandBytes = 3 * 1 + 2 * 8 + 4;
// The file buffer of both directions.
constexpr int kSectionArchiveBuffer = 512;

CString sectionUpper(const CString& text) {
    CString copy(text);
    copy.MakeUpper();
    return copy;
}

// Marks the filer as well as answering the error, so that whoever asks the filer for its status
// later sees the refusal too.
Zcad::ErrorStatus sectionRefuse(ZcDbDwgFiler* filer) {
    filer->setFilerStatus(Zcad::eInvalidInput);
    return Zcad::eInvalidInput;
}

// Refuses a count that the bytes left cannot hold, before any loop trusts it. Dividing avoids the
// overflow that count times itemBytes could bring. A band takes at least 2 * 9 + 5 + 3 * 5 = 38
// bytes, so with 100 bytes left 2 bands pass and 3 are refused.
Zcad::ErrorStatus sectionReadCount(ZcDbDwgFiler* filer, std::uint32_t& count,
                                   std::size_t itemBytes) {
    count = 0;
    const Zcad::ErrorStatus es = filer->readUInt32(&count);
    if (es != Zcad::eOk) return es;
    if (count > filer->bytesLeft() / itemBytes) return sectionRefuse(filer);
    return Zcad::eOk;
}

Zcad::ErrorStatus sectionReadText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring read;
    const Zcad::ErrorStatus es = filer->readString(read);
    if (es == Zcad::eOk) text = CString(read.c_str());
    return es;
}

Zcad::ErrorStatus sectionReadFinite(ZcDbDwgFiler* filer, double& value) {
    const Zcad::ErrorStatus es = filer->readDouble(&value);
    if (es != Zcad::eOk) return es;
    return std::isfinite(value) ? Zcad::eOk : sectionRefuse(filer);
}

// The order must match sectionReadBands: slope, width, code, two texts, colour. The code travels
// unsigned and is cast back there, so -1 goes out as 4294967295 and returns as -1.
void sectionWriteBands(ZcDbDwgFiler* filer, const std::vector<TqRsStreetSection::TqBand>& bands) {
    filer->writeUInt32(static_cast<std::uint32_t>(bands.size()));
    for (const TqRsStreetSection::TqBand& band : bands) {
        filer->writeDouble(band.slope);
        filer->writeDouble(band.width);
        filer->writeUInt32(static_cast<std::uint32_t>(band.code));
        filer->writeString(band.firstText.GetString());
        filer->writeString(band.secondText.GetString());
        filer->writeString(tqedColorToString(band.color).GetString());
    }
}

Zcad::ErrorStatus sectionReadBands(ZcDbDwgFiler* filer,
                                   std::vector<TqRsStreetSection::TqBand>& bands) {
    std::uint32_t count = 0;
    Zcad::ErrorStatus es = sectionReadCount(filer, count, kSectionDwgBandBytes);
    bands.clear();
    // A refused count keeps its large value; the test of es is what holds the loop back then.
    // After a failure part-way the bands read so far stay in `bands`, so the caller must discard
    // them.
    for (std::uint32_t i = 0; i < count && es == Zcad::eOk; ++i) {
        TqRsStreetSection::TqBand band;
        std::uint32_t code = 0;
        CString color;
        es = sectionReadFinite(filer, band.slope);
        if (es == Zcad::eOk) es = sectionReadFinite(filer, band.width);
        if (es == Zcad::eOk) es = filer->readUInt32(&code);
        if (es == Zcad::eOk) es = sectionReadText(filer, band.firstText);
        if (es == Zcad::eOk) es = sectionReadText(filer, band.secondText);
        if (es == Zcad::eOk) es = sectionReadText(filer, color);
        if (es != Zcad::eOk) break;
        band.code = static_cast<std::int32_t>(code);
        band.color = tqedStringToColor(color);
        bands.push_back(std::move(band));
    }
    return es;
}

[[noreturn]] void sectionDamaged(CArchive& archive) {
    AfxThrowArchiveException(CArchiveException::genericException, archive.m_strFileName);
}

// True when nothing is left to read: neither in the archive's buffer nor in
// the file behind it.
bool sectionAtEnd(CArchive& archive) {
    // The file position alone is not enough, because the archive reads ahead: a 300-byte file fits
    // the 512-byte buffer, so the position can stand at the end while sections still wait in the
    // buffer.
    CFile* file = archive.GetFile();
    return archive.IsBufferEmpty() && (!file || file->GetPosition() >= file->GetLength());
}

// Here the colour comes first, unlike in the drawing record; the loading half of Serialize reads
// in this same order.
void sectionStoreBands(CArchive& archive, const std::vector<TqRsStreetSection::TqBand>& bands) {
    archive << static_cast<std::int32_t>(bands.size());
    for (const TqRsStreetSection::TqBand& band : bands) {
        archive << tqedColorToString(band.color);
        archive << band.slope << band.width;
        archive << static_cast<std::int32_t>(band.code);
        archive << band.firstText << band.secondText;
    }
}

}  // namespace

TqRsStreetSection::TqRsStreetSection() : TqRsStreetSection(static_cast<ZcDbObject*>(nullptr)) {}

TqRsStreetSection::TqRsStreetSection(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsStreetSection::TqRsStreetSection(const TqRsStreetSection& other) : TqRsObject(other) {
    copySections(other);
}

TqRsStreetSection& TqRsStreetSection::operator=(const TqRsStreetSection& other) {
    return *this = &other;
}

// Takes over the owner along with the sections. Null or the object itself changes nothing; the
// reference form above forwards here.
TqRsStreetSection& TqRsStreetSection::operator=(const TqRsStreetSection* other) {
    if (!other || other == this) return *this;
    setOwnerDbObject(other->ownerDbObject());
    copySections(*other);
    return *this;
}

TqRsStreetSection::~TqRsStreetSection() = default;

// Serves both copying and assignment; the file path and the load error are not carried over here.
void TqRsStreetSection::copySections(const TqRsStreetSection& other) {
    m_sections = other.m_sections;
}

int TqRsStreetSection::numSections() const {
    assertReadEnabled();
    return static_cast<int>(m_sections.size());
}

// Answers a copy, and a default section for an index out of range; sectionAt answers null there,
// which lets a caller tell the two apart.
TqRsStreetSection::COneSection TqRsStreetSection::getSectionAt(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= static_cast<int>(m_sections.size())) return COneSection();
    return m_sections[index];
}

// The pointer leads into m_sections, so it must not be kept across an append, a removal, an
// assignment or a read.
const TqRsStreetSection::COneSection* TqRsStreetSection::sectionAt(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= static_cast<int>(m_sections.size())) return nullptr;
    return &m_sections[index];
}

void TqRsStreetSection::setSectionAt(const COneSection& section, int index) {
    if (index < 0 || index >= static_cast<int>(m_sections.size())) return;
    assertWriteEnabled();
    m_sections[index] = section;
}

// Later sections move down by one: after removing 1, the former 2 answers to 1.
void TqRsStreetSection::removeSectionAt(int index) {
    if (index < 0 || index >= static_cast<int>(m_sections.size())) return;
    assertWriteEnabled();
    m_sections.erase(m_sections.begin() + index);
}

// Names are unique here without regard to case. With "Main" at 0, appending "MAIN" answers 0, and
// the new section's bands are not stored. Write access is asked for just when something is added.
int TqRsStreetSection::appendSection(const COneSection& section) {
    const int found = getSectionByName(section.name);
    if (found >= 0) return found;
    assertWriteEnabled();
    m_sections.push_back(section);
    return static_cast<int>(m_sections.size()) - 1;
}

int TqRsStreetSection::getSectionByName(const CString& name) const {
    assertReadEnabled();
    const CString wanted = sectionUpper(name);
    for (std::size_t i = 0; i < m_sections.size(); ++i)
        if (sectionUpper(m_sections[i].name) == wanted) return static_cast<int>(i);
    return -1;
}

// An index out of range takes the nearest band: of 3 bands, 7 gives the last and -1 the first. The
// emptiness tests must precede std::clamp, whose upper bound would otherwise be -1, below its
// lower one.
ZcCmColor TqRsStreetSection::getBandColor(int sectionIndex, int bandIndex, int left) const {
    assertReadEnabled();
    if (m_sections.empty()) return ZcCmColor();
    const int count = static_cast<int>(m_sections.size());
    const COneSection& section = m_sections[std::clamp(sectionIndex, 0, count - 1)];
    const std::vector<TqBand>& bands = left ? section.leftBands : section.rightBands;
    if (bands.empty()) return ZcCmColor();
    return bands[std::clamp(bandIndex, 0, static_cast<int>(bands.size()) - 1)].color;
}

CString TqRsStreetSection::filePath() const {
    return m_filePath;
}

void TqRsStreetSection::setFilePath(const CString& path) {
    m_filePath = path;
}

// Empty after a Load that succeeded, otherwise the reason or the place, such as "section 2, left
// band 3, slope". Save does not set it.
CString TqRsStreetSection::loadError() const {
    return m_loadError;
}

Zcad::ErrorStatus TqRsStreetSection::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeInt32(static_cast<std::int32_t>(m_sections.size()));
    for (const COneSection& section : m_sections) {
        filer->writeString(section.name.GetString());
        filer->writeString(section.secondText.GetString());
        sectionWriteBands(filer, section.leftBands);
        sectionWriteBands(filer, section.rightBands);
    }
    // The results of the single writes are not looked at; the filer's status answers for them
    // together.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsStreetSection::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // Read aside: a damaged record leaves the set as it was.
    std::vector<COneSection> read;
    std::uint32_t count = 0;
    Zcad::ErrorStatus es = sectionReadCount(filer, count, kSectionDwgSectionBytes);
    for (std::uint32_t i = 0; i < count && es == Zcad::eOk; ++i) {
        COneSection section;
        es = sectionReadText(filer, section.name);
        if (es == Zcad::eOk) es = sectionReadText(filer, section.secondText);
        if (es == Zcad::eOk) es = sectionReadBands(filer, section.leftBands);
        if (es == Zcad::eOk) es = sectionReadBands(filer, section.rightBands);
        if (es == Zcad::eOk) read.push_back(std::move(section));
    }
    // Asks the filer once more, so that a failure it noted by itself also keeps the old set.
    if (es == Zcad::eOk) es = filer->filerStatus();
    if (es == Zcad::eOk) m_sections = std::move(read);
    return es;
}

// Sections are stored without a count and loaded until the data ends, so nothing else may follow
// them in the file. While loading, m_readingAt is set ahead of each read, and damage leaves by an
// exception.
void TqRsStreetSection::Serialize(CArchive& archive) {
    if (archive.IsStoring()) {
        assertReadEnabled();
        archive << CString(kFileHeader);
        archive << kFileVersion;
        for (const COneSection& section : m_sections) {
            archive << section.name << section.secondText;
            sectionStoreBands(archive, section.leftBands);
            sectionStoreBands(archive, section.rightBands);
        }
        return;
    }

    assertWriteEnabled();
    CString header;
    double version = 0.0;
    m_readingAt = L"header";
    archive >> header;
    m_readingAt = L"version";
    // The negated comparison below turns away a NaN version too, which a plain greater-than test
    // would let through.
    archive >> version;
    // A later format would be misread as this one.
    if (!(version <= kFileVersion)) sectionDamaged(archive);
    // Read aside: a file damaged part-way leaves the set as it was.
    std::vector<COneSection> read;
    // The whole length bounds every band count: at 3 + 16 + 4 = 23 bytes a band, a 230-byte file
    // allows 10. Without a file the length is 0 and just a count of 0 passes.
    CFile* file = archive.GetFile();
    const ULONGLONG length = file ? file->GetLength() : 0;
    for (int number = 1; !sectionAtEnd(archive); ++number) {
        COneSection section;
        const CString where = CString(L"section ") + CString(std::to_wstring(number).c_str());
        m_readingAt = where + L", name";
        archive >> section.name;
        m_readingAt = where + L", second text";
        archive >> section.secondText;
        for (int side = 0; side < 2; ++side) {
            const CString bandsAt = where + (side == 0 ? L", left band" : L", right band");
            std::vector<TqBand>& bands = side == 0 ? section.leftBands : section.rightBands;
            std::int32_t count = 0;
            m_readingAt = bandsAt + L" count";
            archive >> count;
            // A count that the file could not hold is damage, not a reason to
            // read on.
            if (count < 0 || static_cast<ULONGLONG>(count) > length / kSectionFileBandBytes)
                sectionDamaged(archive);
            for (std::int32_t i = 0; i < count; ++i) {
                const CString bandAt = bandsAt + L" " + CString(std::to_wstring(i + 1).c_str());
                TqBand band;
                CString color;
                std::int32_t code = 0;
                m_readingAt = bandAt + L", colour";
                archive >> color;
                m_readingAt = bandAt + L", slope";
                archive >> band.slope;
                if (!std::isfinite(band.slope)) sectionDamaged(archive);
                m_readingAt = bandAt + L", width";
                archive >> band.width;
                if (!std::isfinite(band.width)) sectionDamaged(archive);
                m_readingAt = bandAt + L", code";
                archive >> code;
                m_readingAt = bandAt + L", first text";
                archive >> band.firstText;
                m_readingAt = bandAt + L", second text";
                archive >> band.secondText;
                band.code = code;
                band.color = tqedStringToColor(color);
                bands.push_back(std::move(band));
            }
        }
        read.push_back(std::move(section));
    }
    m_sections = std::move(read);
    m_readingAt.Empty();
}

int TqRsStreetSection::Load() {
    m_loadError.Empty();
    if (m_filePath.IsEmpty()) {
        m_loadError = L"no file path";
        return 0;
    }
    CFile file;
    if (!file.Open(m_filePath.GetString(), CFile::modeRead | CFile::typeBinary)) {
        m_loadError = L"cannot open the file";
        return 0;
    }
    int result = 0;
    // Emptied so that a failure before the first read gets the general text and not a place left
    // from an earlier load.
    m_readingAt.Empty();
    try {
        CArchive archive(&file, CArchive::load | CArchive::bNoFlushOnDelete, kSectionArchiveBuffer);
        Serialize(archive);
        result = 1;
    } catch (CException* e) {
        m_loadError = m_readingAt.IsEmpty() ? CString(L"cannot read the file") : m_readingAt;
        // A CException is caught by pointer and has to be released with Delete.
        e->Delete();
    } catch (...) {
        m_loadError = m_readingAt.IsEmpty() ? CString(L"cannot read the file") : m_readingAt;
    }
    // Reached after success and failure alike; Abort closes the file without throwing.
    file.Abort();
    return result;
}

int TqRsStreetSection::Save() {
    if (m_filePath.IsEmpty()) return 0;
    CFile file;
    if (!file.Open(m_filePath.GetString(),
                   CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return 0;
    try {
        CArchive archive(&file, CArchive::store, kSectionArchiveBuffer);
        Serialize(archive);
        // Closing the archive writes out its buffer and can still fail, as can closing the file.
        // Both therefore happen inside the try, before 1 is answered.
        archive.Close();
        file.Close();
        return 1;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    file.Abort();
    return 0;
}
