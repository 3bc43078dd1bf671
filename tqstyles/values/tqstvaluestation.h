/*
 * Declares a value kind that builds on TqStValueDistance and adds the splitting of a number into
 * station and remainder, and the joining of the two again. The second argument of valueString,
 * valueToPrompt and promptToValue picks the flavour: none, an interval, or a TqStStationEquations
 * object. Writing and reading share the settings held at the end of the class, so a text has to be
 * read back with the flavour and settings it was written with.
 */
#pragma once
// Positions along an alignment as station text: a whole number of station
// units, a delimiter and the rest (12+34.56 for 1234.56 with a unit of 100).
// Three flavours: a plain number taken as an internal station, a length
// through the alignment's station equations, and a free interval. Prompts
// carry the distance unit text and read back in the same flavours.
#include "tqstyles/tqststationequations.h"
#include "tqstyles/tqstvaluedistance.h"

class TqStValueStation : public TqStValueDistance {
public:
    TqStValueStation();
    explicit TqStValueStation(const CString& formatString);
    TqStValueStation(const TqStValueStation& other);
    TqStValueStation& operator=(const TqStValueStation& other);
    ~TqStValueStation() override;

    using TqStValueDistance::valueString;
    CString valueString(double value) const override;
    // The equations come in by non-const reference, so a caller holding a const object can't use
    // this overload. They are supplied with each call because the class has no field for them.
    CString valueString(double length, TqStStationEquations& stationing,
                        const CString& signText) const;
    CString valueString(double value, double interval, const CString& signText) const;
    CString valueString(const COleVariant& value) const override;
    CString valueString(const COleVariant& value, TqStStationEquations& stationing,
                        const CString& signText) const;
    CString valueString(const COleVariant& value, double interval, const CString& signText) const;
    TqSt::ValueType valueType() const override { return TqSt::kValueStation; }
    int isFormatStringValid(const CString& formatString) const override;
    CString formatString() const override;
    int setFormatString(const CString& formatString) override;
    TqStValue* clone() const override;

    using TqStValueDistance::valueToPrompt;
    CString valueToPrompt(double value) const override;
    CString valueToPrompt(double length, TqStStationEquations& stationing,
                          const CString& signText) const;
    CString valueToPrompt(double value, double interval, const CString& signText) const;
    using TqStValueDistance::promptToValue;
    int promptToValue(const CString& text, double& value) const override;
    // The result comes back through length and the int reports the outcome, so test the int before
    // using length.
    int promptToValue(const CString& text, double& length, TqStStationEquations& stationing,
                      const CString& signText) const;
    int promptToValue(const CString& text, double& value, double interval,
                      const CString& signText) const;

    static CString formatStringDefault();

    TqSt::StationFormatType format() const { return m_format; }
    // Base overloads of this name are brought in as protected further down, so outside code
    // reaches only this one through a station object.
    void setFormat(TqSt::StationFormatType value) { m_format = value; }
    TqSt::StationDelimiterDigitType delimiterDigit() const { return m_delimiterDigit; }
    void setDelimiterDigit(TqSt::StationDelimiterDigitType value) { m_delimiterDigit = value; }
    TqSt::StationDelimiterCharacterType delimiterChar() const { return m_delimiterChar; }
    void setDelimiterChar(TqSt::StationDelimiterCharacterType value) { m_delimiterChar = value; }
    TqSt::StationDropPlusType dropPlusForWhole() const { return m_dropPlusForWhole; }
    void setDropPlusForWhole(TqSt::StationDropPlusType value) { m_dropPlusForWhole = value; }
    TqSt::StationMinimalWidthType minimalDisplayWidth() const { return m_minimalDisplayWidth; }
    void setMinimalDisplayWidth(TqSt::StationMinimalWidthType value) {
        m_minimalDisplayWidth = value;
    }

protected:
    using TqStValueDistance::setFormat;

private:
    // Only declared here, so the signatures below can take it by reference but not by value.
    struct Parts;
    enum class Flavour { kPlain, kInterval, kAlignment };

    double stationUnit() const;
    int plusWidth() const;
    void plusText(double plus, int width, tqstyles::NumberText& out) const;
    // The sign text is a pointer here but a reference in the public overloads, which leaves room
    // for valueString(double), which has none to pass.
    CString finish(const Parts& parts, bool negative, bool positiveSign,
                   const CString* signText) const;
    CString intervalText(double value, double interval, const CString* signText) const;
    // One reader for the three flavours; stationing is a pointer because only the alignment
    // flavour has equations to give.
    int readStation(const CString& text, double& out, Flavour flavour, double interval,
                    TqStStationEquations* stationing, const CString& signText) const;

    TqSt::StationFormatType m_format = TqSt::kStationText;
    // Code 1 gives a unit of 10 to the power 2, so 1234.56 splits into 12 and 34.56. The same text
    // 12+34.56 would stand for 12034.56 under kStationDigits3.
    TqSt::StationDelimiterDigitType m_delimiterDigit = TqSt::kStationDigits2;
    TqSt::StationDelimiterCharacterType m_delimiterChar = TqSt::kStationPlus;
    TqSt::StationDropPlusType m_dropPlusForWhole = TqSt::kStationKeepPlus;
    TqSt::StationMinimalWidthType m_minimalDisplayWidth = 0;
};
