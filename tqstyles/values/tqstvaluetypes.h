/*
 * Gives the numeric codes by which value kinds name their type, their settings and the parts of
 * their output. Each enum has a fixed 32-bit base, so any 32-bit integer can be cast to it and
 * kept with defined behaviour; a switch over a setting therefore needs a branch for unlisted
 * codes. Enumerators without a written number take it from their position, so inserting one in the
 * middle renumbers those after it. The default of a setting is chosen by the class that holds it
 * and need not be code 0: TqStValueTime starts at kTimeHour, which is 2.
 */
#pragma once
// The codes of typed values and of their settings. Every setting is held as
// a 32-bit code; setters store any code, and codes outside these lists show
// as described by each kind.
#include <cstdint>

namespace TqSt {

// The codes have a gap at 13, so a table indexed by them needs 16 slots, not one per enumerator.
enum ValueType : std::int32_t {
    kValueInteger = 0,
    kValueString = 1,
    kValueDouble = 2,
    kValueDistance = 3,
    kValueCoordinate = 4,
    kValueElevation = 5,
    kValueAngle = 6,
    kValueDirection = 7,
    kValueArea = 8,
    kValueVolume = 9,
    kValueGrade = 10,
    kValueStation = 11,
    kValuePaper = 12,
    kValueMass = 14,
    kValueTime = 15,
};

// Digits after the decimal character.
enum PrecisionType : std::int32_t {
    kPrecision0 = 0,
    kPrecision1,
    kPrecision2,
    kPrecision3,
    kPrecision4,
    kPrecision5,
    kPrecision6,
    kPrecision7,
    kPrecision8,
};

enum RoundingType : std::int32_t {
    kRoundNearest = 0,
    kRoundUp = 1,
    kRoundTruncate = 2,
    kRoundHalfEven = 3,
};

enum SignType : std::int32_t {
    kSignNegative = 0,
    kSignBrackets = 1,
    kSignAlways = 2,
    kSignNone = 3,
    kSignTextBefore = 4,
    kSignTextAfter = 5,
};

enum DecimalCharacterType : std::int32_t {
    kDecimalPoint = 0,
    kDecimalComma = 1,
};

enum DropDecimalType : std::int32_t {
    kDropDecimalNo = 0,
    kDropDecimalYes = 1,
};

// Numbered in blocks: general parts from 0, station parts from 10, angle and direction parts from
// 20, coordinate parts from 30. The gaps let a block grow without renumbering the next, and they
// rule out looping over the codes as one run.
enum OutputType : std::int32_t {
    kOutputFull = 0,
    kOutputLeftOfDecimal = 1,
    kOutputRightOfDecimal = 2,
    kOutputDecimalCharacter = 3,
    kOutputStationNumber = 10,
    kOutputStationNumberLastDigit = 11,
    kOutputStationPlus = 12,
    kOutputStationDelimiter = 13,
    kOutputStationComplement = 14,
    kOutputStationNearer = 15,
    kOutputAngleDegrees = 20,
    kOutputAngleMinutes = 21,
    kOutputAngleSeconds = 22,
    kOutputDirectionQuadrant = 23,
    kOutputDirectionValue = 24,
    kOutputCoordinateGroups = 30,
    kOutputCoordinateLetter = 31,
    kOutputCoordinateRemainder = 32,
};

enum CapitalizationType : std::int32_t {
    kCapitalizationAsWritten = 0,
    kCapitalizationUpper = 1,
    kCapitalizationLower = 2,
    kCapitalizationTitle = 3,
};

// Metric units take codes 0 to 4 and the inch to mile units 5 to 8, each group from small to
// large; across the groups a higher code does not mean a longer unit.
enum DistanceUnitType : std::int32_t {
    kDistanceMillimetre = 0,
    kDistanceCentimetre,
    kDistanceDecimetre,
    kDistanceMetre,
    kDistanceKilometre,
    kDistanceInch,
    kDistanceFoot,
    kDistanceYard,
    kDistanceMile,
};

// The name is spelled so in every module that files these codes.
enum AreaUtitType : std::int32_t {
    // Codes do not follow size: the acre comes before the larger hectare, and the square foot
    // comes after the square kilometre.
    kAreaSquareMetre = 0,
    kAreaAcre,
    kAreaHectare,
    kAreaSquareKilometre,
    kAreaSquareFoot,
    kAreaSquareYard,
    kAreaSquareMile,
};

enum VolumeUnitType : std::int32_t {
    kVolumeCubicMetre = 0,
    kVolumeCubicInch,
    kVolumeCubicFoot,
    kVolumeCubicYard,
};

enum MassUnitType : std::int32_t {
    kMassGram = 0,
    kMassKilogram,
    kMassCentner,
    kMassTonne,
};

// TqStValueTime passes this code to its unit table, so the order here and the table's order have
// to agree.
enum TimeUnitType : std::int32_t {
    kTimeSecond = 0,
    kTimeMinute,
    kTimeHour,
    kTimeDay,
    kTimeYear,
};

enum AngleUnitType : std::int32_t {
    kAngleDegree = 0,
    kAngleRadian,
    kAngleGrad,
};

enum AngleFormatType : std::int32_t {
    kAngleDecimalDegrees = 0,
    kAngleDmsPacked,
    kAngleDmsSigns,
    kAngleDmsBlanks,
    kAngleDmsHyphens,
    kAngleDmsLetter,
};

enum GradeFormatType : std::int32_t {
    kGradeRatio = 0,
    kGradePercent,
    kGradePercentSign,
    kGradePerMille,
    kGradePerMilleSign,
    kGradeRise,
    kGradeRun,
};

enum CoordinateFormatType : std::int32_t {
    kCoordinatePlain = 0,
    kCoordinateSplit = 1,
};

enum StationFormatType : std::int32_t {
    kStationText = 0,
    kStationDistance = 1,
    kStationInterval = 2,
};

enum DirectionMeasurementType : std::int32_t {
    kDirectionAzimuth = 0,
    kDirectionBearing = 1,
};

// The codes work as two bits: 1 marks west and 2 marks south, so south-west is 1 + 2 = 3.
// Renumbering would break that pattern.
enum DirectionBearingType : std::int32_t {
    kBearingNorthEast = 0,
    kBearingNorthWest = 1,
    kBearingSouthEast = 2,
    kBearingSouthWest = 3,
};

enum CoordinateDelimiterCharType : std::int32_t {
    kCoordinateLetterA = 0,
    kCoordinateLetterB,
    kCoordinateLetterX,
    kCoordinateLetterY,
};

enum StationDelimiterCharacterType : std::int32_t {
    kStationPlus = 0,
    kStationMinus,
    kStationBySign,
    kStationUnderscore,
    kStationNoDelimiter,
};

// Digits of the plus: the unit is 10 to the power (code + 1).
enum StationDelimiterDigitType : std::int32_t {
    // Code 0 gives a unit of 10 and code 4 a unit of 100000. With kStationDigits3, code 2, the
    // unit is 1000 and 1234.56 splits into 1 and 234.56.
    kStationDigits1 = 0,
    kStationDigits2,
    kStationDigits3,
    kStationDigits4,
    kStationDigits5,
};

enum StationDropPlusType : std::int32_t {
    kStationKeepPlus = 0,
    kStationDropPlus = 1,
};

using StationMinimalWidthType = std::int32_t;

enum StationOrderType : std::int32_t {
    kStationIncreasing = 0,
    kStationDecreasing = 1,
};

}  // namespace TqSt
