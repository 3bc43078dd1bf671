#pragma once
// TqCvStyleManager: the site-plan branch "Civil" of a drawing's style tree.
// It builds the branch when a valid drawing loads, repairs it in older
// drawings, keeps the site-plan settings in it, makes the default styles of
// the three statements and finds nodes, styles and expression storages by
// style type. Stateless: every operation reads or writes the drawing.
#include "tqsiteplanobjects/tqcvglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class TqDbLabelStyle;
class TqDbTableStyle;
class TqDbTreeNode;
class ZcDbDatabase;

class TqCvStyleManager {
public:
    static const wchar_t* const kNodeKey_Civil_Root;
    static const wchar_t* const kNodeKey_Common_Root;
    static const wchar_t* const kNodeKey_Common_Object_Styles;
    static const wchar_t* const kNodeKey_Common_Label_Styles;
    static const wchar_t* const kNodeKey_Common_Table_Styles;
    static const wchar_t* const kNodeKey_Common_Table_Pavement;
    static const wchar_t* const kNodeKey_Common_Table_Architectural;
    static const wchar_t* const kNodeKey_Common_Table_Landscape;
    static const wchar_t* const kNodeKey_Grading_Root;
    static const wchar_t* const kNodeKey_Civil_Settings;
    static constexpr int kCurrentStyleVersion = 1;

    static TqCvStyleManager& instance();

    TqCvStyleManager(const TqCvStyleManager&) = default;
    TqCvStyleManager& operator=(const TqCvStyleManager&) = default;
    virtual ~TqCvStyleManager();

    // Builds or repairs the branch; 1 on success, 0 when the style root or
    // the new "Common_Table_Styles" does not open.
    int createDatabase(ZcDbDatabase* database) const;

    ZcDbObjectId root(ZcDbDatabase* database) const;
    ZcDbObjectId rootCommon(ZcDbDatabase* database) const;
    ZcDbObjectId settings(ZcDbDatabase* database) const;
    // The node of a style type; null when it is missing or for no type.
    ZcDbObjectId styleRoot(int type, ZcDbDatabase* database) const;
    // Null when the type's node is missing.
    ZcDbObjectId styleStandard(int type, ZcDbDatabase* database) const;
    ZcDbObjectId styleByName(int type, const CString& name, ZcDbDatabase* database) const;
    ZcDbObjectId styleExpressionStorage(int type, ZcDbDatabase* database) const;
    // The settings' default statement style of types 41 to 43; null else.
    ZcDbObjectId styleDefault(int type, ZcDbDatabase* database) const;
    TqCv::StyleType styleType(const ZcDbObjectId& id) const;
    CString styleTypeString(int type) const;
    CString styleHelpTheme(int type) const;

    ZcDbObjectId createDefault(int type, const CString& name, ZcDbDatabase* database) const;
    // A new table style of a statement type, not in a database; null else.
    TqDbTableStyle* createDefaultTableStyle(int type, const CString& name) const;
    // No site-plan type has a default label style: null.
    TqDbLabelStyle* createDefaultLabelStyle(int type, const CString& name) const;

protected:
    ZcDbObjectId createDefaultCivilTableStyle(int type, const CString& name,
                                              ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultCivilLabelStyle(int type, const CString& name,
                                              ZcDbDatabase* database) const;
    TqDbTableStyle* createDefaultTableStylePavement(const CString& name) const;
    TqDbTableStyle* createDefaultTableStyleArchitectural(const CString& name) const;
    TqDbTableStyle* createDefaultTableStyleLandscape(const CString& name) const;
    TqDbLabelStyle* createDefaultLabelStyleNone(const CString& name) const;
    void createDefaultExpressStorage(TqDbTreeNode* node, ZcDbDatabase* database) const;
    void createDefaultExpressStorageExpression(int type, TqDbTreeNode* node,
                                               ZcDbDatabase* database) const;
    int fixDatabaseOldStyles(ZcDbDatabase* database, const ZcDbObjectId& civilRootId) const;

private:
    TqCvStyleManager() = default;
    TqCv::StyleType styleTypeOf(const ZcDbObjectId& id, int depth) const;
};
