/*
 * Declares the class that holds a switch's state and gives it a wide set of accessors with letters
 * for the branches. Those accessors are thin: each passes its branch constant to a private helper
 * or to at(), so index checking and access assertions live in one place. For a branch, the angle
 * is the stored value, the direction is computed from it and from branch A, and the azimuth is
 * converted from the direction. Copying, filing and conversion work on the same private members,
 * whose defaults also supply whatever a constructor does not set.
 */
#pragma once
// A railway switch (turnout) in an alignment plan: a point element with no
// length, four branches A to D (branch A's angle is the switch's absolute
// direction, the others are measured from it, clockwise), the kinds of the
// switch and of its transfer, four texts, a transit flag and lock flags.
#include <cstddef>
#include <cstdint>

#include "tqstyles/tqrsplanentity.h"
#include "wincore/cstring.h"

class TqDbSwitch;

namespace TqSt {
// The codes of the host switch entity, passed through unchanged.
enum SwitchType : std::uint8_t {};
// With a fixed byte as its base, an enumeration without enumerators can still hold every value
// from 0 to 255, so a stored byte can be cast back to it without loss.
enum SwitchTransferType : std::uint8_t {};
}  // namespace TqSt

class TqRsPlanEntitySwitch : public TqRsPlanEntity {
public:
    // Written ahead of the switch's own fields and handed to the version read when they are
    // loaded.
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The constants index m_items directly. They have to stay consecutive from 0, since the range
    // check tests only against A and D, and their order is also the order of the branches in the
    // file.
    static constexpr int A = 0;
    static constexpr int B = 1;
    static constexpr int C = 2;
    static constexpr int D = 3;

    // One branch. The angle is in radians and is absolute for branch A but relative to A for the
    // others. The locks start out true, and the setters for length and angle store their value
    // whatever the locks say.
    struct TqStSwitchItem {
        double angle = 0;
        double length = 0;
        bool blockAngle = true;
        bool blockLength = true;
    };

    // Leaves all the switch's own members at the defaults given at the end of the class; only the
    // owner goes to the base.
    explicit TqRsPlanEntitySwitch(ZcDbObject* pOwner = nullptr);
    // A plain null is no owner, not a missing host entity.
    explicit TqRsPlanEntitySwitch(std::nullptr_t)
        : TqRsPlanEntitySwitch(static_cast<ZcDbObject*>(nullptr)) {}
    TqRsPlanEntitySwitch(const TqRsPlanEntitySwitch& that);
    // The kinds, position (x, y), texts, transit and branches of the host
    // switch entity; every lock set.
    explicit TqRsPlanEntitySwitch(const TqDbSwitch* entity);
    // Any transit value other than 0 switches the flag on. Texts, kinds, branches and locks keep
    // their defaults.
    TqRsPlanEntitySwitch(const ZcGePoint2d& position, int transit);
    ~TqRsPlanEntitySwitch() override;
    TqRsPlanEntitySwitch& operator=(const TqRsPlanEntitySwitch& that);

    ZcGePoint2d position() const;
    void setPosition(const ZcGePoint2d& position);
    // The base angle is branch A's angle under another name, so setting it redirects all four
    // branches.
    double baseAngle() const;
    void setBaseAngle(double angle);
    double isTransit() const;
    void setTransit(int on);
    TqSt::SwitchType switchType() const;
    void setSwitchType(TqSt::SwitchType type);
    TqSt::SwitchTransferType switchTransferType() const;
    void setSwitchTransferType(TqSt::SwitchTransferType type);
    CString switchNumber() const;
    void setSwitchNumber(const CString& text);
    CString switchName() const;
    void setSwitchName(const CString& text);
    CString switchDescription() const;
    void setSwitchDescription(const CString& text);
    CString switchRailStation() const;
    void setSwitchRailStation(const CString& text);

    // Must equal the size of m_items, which the copying loops also spell out as 4.
    int count() const { return 4; }
    // An index outside 0..3 is reported through the host's abort and
    // answers branch A.
    TqStSwitchItem& at(int i);
    TqStSwitchItem at(int i) const;
    // On a non-const switch even a plain read picks this overload and gets a reference to the
    // stored item; a const switch gets a copy from the one below.
    TqStSwitchItem& operator[](int i) { return at(i); }
    TqStSwitchItem operator[](int i) const { return at(i); }

    double lengthA() const { return branchLength(A); }
    double lengthB() const { return branchLength(B); }
    double lengthC() const { return branchLength(C); }
    double lengthD() const { return branchLength(D); }
    void setLengthA(double x) { setBranchLength(A, x); }
    void setLengthB(double x) { setBranchLength(B, x); }
    void setLengthC(double x) { setBranchLength(C, x); }
    void setLengthD(double x) { setBranchLength(D, x); }
    // These give the stored angles, which for B, C and D are offsets from A. With A at 1.0 and C
    // at 0.4, angleC() answers 0.4 while directionC() answers 0.6.
    double angleA() const { return branchAngle(A); }
    double angleB() const { return branchAngle(B); }
    double angleC() const { return branchAngle(C); }
    double angleD() const { return branchAngle(D); }
    void setAngleA(double a) { setBranchAngle(A, a); }
    void setAngleB(double a) { setBranchAngle(B, a); }
    void setAngleC(double a) { setBranchAngle(C, a); }
    void setAngleD(double a) { setBranchAngle(D, a); }
    double directionA() const { return branchDirection(A); }
    double directionB() const { return branchDirection(B); }
    double directionC() const { return branchDirection(C); }
    double directionD() const { return branchDirection(D); }
    // The azimuths start from the absolute direction, not from the stored angle, so they too
    // change when branch A is turned.
    double azimuthA() const { return directionToAzimuth(directionA()); }
    double azimuthB() const { return directionToAzimuth(directionB()); }
    double azimuthC() const { return directionToAzimuth(directionC()); }
    double azimuthD() const { return directionToAzimuth(directionD()); }

    bool blockStation() const;
    void setBlockStation(int on);
    bool blockOffset() const;
    void setBlockOffset(int on);
    // Being const, the lock getters use the const at(), which asserts read access and copies the
    // item.
    bool blockLengthA() const { return at(A).blockLength; }
    bool blockLengthB() const { return at(B).blockLength; }
    bool blockLengthC() const { return at(C).blockLength; }
    bool blockLengthD() const { return at(D).blockLength; }
    // The false argument selects the length lock; the angle lock setters further down pass true.
    void setBlockLengthA(int on) { setBranchLock(A, false, on); }
    void setBlockLengthB(int on) { setBranchLock(B, false, on); }
    void setBlockLengthC(int on) { setBranchLock(C, false, on); }
    void setBlockLengthD(int on) { setBranchLock(D, false, on); }
    bool blockAngleA() const { return at(A).blockAngle; }
    bool blockAngleB() const { return at(B).blockAngle; }
    bool blockAngleC() const { return at(C).blockAngle; }
    bool blockAngleD() const { return at(D).blockAngle; }
    void setBlockAngleA(int on) { setBranchLock(A, true, on); }
    void setBlockAngleB(int on) { setBranchLock(B, true, on); }
    void setBlockAngleC(int on) { setBranchLock(C, true, on); }
    void setBlockAngleD(int on) { setBranchLock(D, true, on); }

    TqSt::PlanEntityType type() const override;
    ZcGePoint2d startPoint(int full = 0) const override;
    double startEasting(int full = 0) const override;
    double startNorthing(int full = 0) const override;
    ZcGePoint2d endPoint(int full = 0) const override;
    double endEasting(int full = 0) const override;
    double endNorthing(int full = 0) const override;
    double startStation(int full = 0) const override;
    double endStation(int full = 0) const override;
    void move(const ZcGeVector2d& offset) override;
    void rotateBy(double angle, const ZcGePoint2d& base) override;
    void flip() override;
    TqRsPlanEntity* clone() const override;
    ZcDbEntity* acadEntity() const override;
    // The result comes back through piece, which is null when the switch does not lie at both
    // given points.
    int getObjectSplitCurve(const ZcGePoint2d& from, const ZcGePoint2d& to,
                            TqRsPlanEntity*& piece) const override;
    int getObjectSplitCurves(const ZcGePoint2d& at, TqRsPlanEntity*& before,
                             TqRsPlanEntity*& after) const override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    bool isFinite() const override;

private:
    // Static because it needs only the index, which lets both versions of at() share it.
    static int checkedBranch(int i);
    double branchLength(int i) const;
    void setBranchLength(int i, double x);
    double branchAngle(int i) const;
    void setBranchAngle(int i, double a);
    double branchDirection(int i) const;
    void setBranchLock(int i, bool angle, int on);

    // The empty braces set both kinds to 0, as the enumerations have no named value to start from.
    TqSt::SwitchType m_switchType{};
    TqSt::SwitchTransferType m_transferType{};
    ZcGePoint2d m_position{0, 0};
    CString m_number;
    CString m_name;
    CString m_description;
    CString m_railStation;
    // On by default, so a switch made without a transit argument or a host entity counts as
    // transit.
    bool m_transit = true;
    // Indexed by A to D; each item starts with angle 0, length 0 and both locks set.
    TqStSwitchItem m_items[4];
    bool m_blockStation = true;
    bool m_blockOffset = true;
};
