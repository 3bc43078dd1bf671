#pragma once
// A set of named street cross sections: per section the bands of the street
// (carriageway, pavement, lawn...) from the axis outward on the left and on
// the right, each with its width, cross slope and colour. A 3D street embeds
// one set and files it in its record; the same set goes to and comes from
// the street-section file, a library of sections kept between drawings.
#include <cstdint>
#include <vector>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/rx/zrxerrorstatus.h"

class CArchive;
class ZcDbDwgFiler;
class ZcDbObject;

class TqRsStreetSection : public TqRsObject {
public:
    struct TqBand {
        std::int32_t code = 0;
        double width = 0.0;
        double slope = 0.0;
        CString firstText;
        CString secondText;
        ZcCmColor color;
    };

    struct COneSection {
        // From the axis outward: band 0 bounds offset 1.
        std::vector<TqBand> leftBands;
        std::vector<TqBand> rightBands;
        CString name;
        CString secondText;
    };

    // The header text and the format version the street-section file starts
    // with.
    static constexpr const wchar_t* kFileHeader = L"Velmora Street sections File.";
    static constexpr double kFileVersion = 1.0;

    TqRsStreetSection();
    // A new set has no file path: Load and Save answer 0 until the caller
    // names the file (a fixed shared default would let every set overwrite
    // one another's library).
    explicit TqRsStreetSection(ZcDbObject* owner);
    // The sections and the owner; the copy's file path is empty.
    TqRsStreetSection(const TqRsStreetSection& other);
    // The owner and the sections of the source; the file path stays.
    TqRsStreetSection& operator=(const TqRsStreetSection& other);
    TqRsStreetSection& operator=(const TqRsStreetSection* other);
    ~TqRsStreetSection() override;

    int numSections() const;
    // These three need 0 <= index < numSections(): outside it the getter
    // answers an empty section and the others do nothing.
    COneSection getSectionAt(int index) const;
    // The section itself, borrowed; null outside 0 .. numSections() - 1.
    const COneSection* sectionAt(int index) const;
    void setSectionAt(const COneSection& section, int index);
    void removeSectionAt(int index);
    // The index of the section of that name (case ignored) when there is
    // one, the set unchanged; else the index of the appended copy.
    int appendSection(const COneSection& section);
    // -1 when no section has the name.
    int getSectionByName(const CString& name) const;
    // The colour of a band, section and band indexes clamped into the set
    // (left bands for left != 0); the default colour for an empty set or
    // band list.
    ZcCmColor getBandColor(int sectionIndex, int bandIndex, int left) const;

    CString filePath() const;
    void setFilePath(const CString& path);

    // The set's part of its owner's record. The reader checks every count
    // against the bytes left; on a refused record the sections read whole
    // stay.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);
    // The body of the street-section file; a loading archive raises on a
    // short or damaged file after appending the sections it read whole.
    virtual void Serialize(CArchive& archive);

    // 1 when the whole file at the path was read, 0 when it could not be
    // opened, ended inside a section or was damaged (sections read whole
    // stay; loadError() then says where reading stopped).
    int Load();
    // 1 when the file was written whole (an existing one is replaced).
    int Save();
    // Where the last Load stopped: "section 2, left band 1, slope" and the
    // like; empty after a Load that succeeded.
    CString loadError() const;

private:
    void copySections(const TqRsStreetSection& other);

    std::vector<COneSection> m_sections;
    CString m_filePath;
    CString m_loadError;
    // Where Serialize is reading, for loadError.
    CString m_readingAt;
};
