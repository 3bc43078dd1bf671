/*
 * Keeps each setting as a plain member with its starting value and gives typed access to it.
 * Getters and setters go through two small templates that check read or write access before the
 * member is touched. The member initialisers run before the constructor body registers the members
 * by key, so a new object already holds its defaults, except for the style and label set ids,
 * which stay null until createDefault or a read supplies them.
 */
#pragma once
// TqDbSettingsSection: the sections module's settings of one drawing, kept
// under "Section_Settings" of the sections style tree's sample-line node.
// This holds the defaults with which new cross-section sources of the three
// kinds (manual, relief surface, corridor) are made, filed by key like every
// settings object.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbsettings.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

class TqDbSettingsSection : public TqDbSettings {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSettingsSection, TqBsAppNameChange);

    // Written after the base class's data and compared on reading; raise it when fields outside
    // the keyed values are added.
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // Registers the values with the defaults of a new drawing (styles and
    // label sets null until createDefault).
    TqDbSettingsSection();
    ~TqDbSettingsSection() override;

    // The styles and label sets named "Стандартный" of the drawing's
    // sections style tree (null where it has none).
    void createDefault(ZcDbDatabase* database) override;

    // The getters return copies, so a caller can't change a setting through them. The name
    // settings have no getter here and are known to the base class by key.
    CString sourceManual_Layer() const { return get(m_manualLayer); }
    ZcDbObjectId sourceManual_Style() const { return get(m_manualStyle); }
    ZcDbObjectId sourceManual_LabelSet() const { return get(m_manualLabelSet); }
    int sourceManual_ShowTooltip() const { return get(m_manualTooltip); }
    CString sourceRelief_Layer() const { return get(m_reliefLayer); }
    ZcDbObjectId sourceRelief_Style() const { return get(m_reliefStyle); }
    ZcDbObjectId sourceRelief_LabelSet() const { return get(m_reliefLabelSet); }
    int sourceRelief_ShowTooltip() const { return get(m_reliefTooltip); }
    int sourceRelief_AddThisAlignPoint() const { return get(m_addThisAlignPoint); }
    int sourceRelief_MarkPointType() const { return get(m_markPointType); }
    int sourceRelief_OutBorderMode() const { return get(m_outBorderMode); }
    double sourceRelief_OutBorderElevation() const { return get(m_outBorderElevation); }
    int sourceRelief_CleanupByGrade() const { return get(m_cleanupByGrade); }
    int sourceRelief_CleanupByOffset() const { return get(m_cleanupByOffset); }
    double sourceRelief_CleanupGradeValue() const { return get(m_cleanupGradeValue); }
    double sourceRelief_CleanupOffsetValue() const { return get(m_cleanupOffsetValue); }
    int sourceRelief_RoundElevation() const { return get(m_roundElevation); }
    int sourceRelief_PrecitionElevation() const { return get(m_precision); }
    int sourceRelief_UpdateOnlyInterpolation() const { return get(m_updateOnlyInterpolation); }
    int sourceRelief_AutoUpdate() const { return get(m_reliefAutoUpdate); }
    CString sourceRedSection_Layer() const { return get(m_redLayer); }
    ZcDbObjectId sourceRedSection_Style() const { return get(m_redStyle); }
    ZcDbObjectId sourceRedSection_LabelSet() const { return get(m_redLabelSet); }
    int sourceRedSection_ShowTooltip() const { return get(m_redTooltip); }
    int sourceRedSection_AdditionalCondition() const { return get(m_redCondition); }
    int sourceRedSection_AutoUpdate() const { return get(m_redAutoUpdate); }

    // Two settings have setters here; the others change through createDefault or through the base
    // class, which was given their addresses.
    void setSourceRelief_AutoUpdate(int on) { set(m_reliefAutoUpdate, on); }
    void setSourceManual_Layer(const CString& layer) { set(m_manualLayer, layer); }

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    template <class T>
    T get(const T& member) const {
        assertReadEnabled();
        return member;
    }
    // Both parameters share T, so the value must have exactly the member's type: passing a double
    // for an int member fails to compile instead of being converted silently.
    template <class T>
    void set(T& member, const T& value) {
        assertWriteEnabled();
        member = value;
    }

    // Null at first because an object id belongs to one drawing, so no fixed default could be
    // written here.
    ZcDbObjectId m_manualStyle;
    ZcDbObjectId m_manualLabelSet;
    CString m_manualName = L"Сечение";
    CString m_manualLayer = L"Т_СЕЧЕНИЕ";
    int m_manualTooltip = 1;
    // The bracketed text is stored as it stands; nothing in this class expands it.
    CString m_reliefName = L"<[Название поверхности рельефа(Cp)]>";
    CString m_reliefLayer = L"СЕЧЕНИЕ_ПО_РЕЛЬЕФУ";
    ZcDbObjectId m_reliefStyle;
    ZcDbObjectId m_reliefLabelSet;
    int m_reliefTooltip = 1;
    int m_addThisAlignPoint = 1;
    int m_markPointType = 0;
    int m_outBorderMode = 2;
    double m_outBorderElevation = 0.0;
    int m_cleanupByGrade = 0;
    int m_cleanupByOffset = 0;
    // Kept apart from m_cleanupByGrade, which starts at 0: this class stores both and doesn't
    // check one against the other.
    double m_cleanupGradeValue = 0.1;
    double m_cleanupOffsetValue = 0.5;
    int m_roundElevation = 0;
    int m_precision = 2;
    int m_updateOnlyInterpolation = 0;
    int m_reliefAutoUpdate = 0;
    CString m_redName = L"Коридор";
    CString m_redLayer = L"СЕЧЕНИЕ_ПО_КОРИДОРУ";
    ZcDbObjectId m_redStyle;
    ZcDbObjectId m_redLabelSet;
    int m_redTooltip = 1;
    int m_redCondition = 0;
    int m_redAutoUpdate = 0;
};
