#pragma once
// What the drawing of topographic linework needs quickly and often, per open
// drawing: copies of the payloads of the drawing's rules and point signs,
// the two-way link between a rule and the line type that stands for it, the
// options that thin out the drawn geometry of topographic lines (read from
// the drawing's "Geoline" settings record, which the cache never writes),
// the line view of new topographic lines and two pieces of view state. A
// drawing has a record from its load to its unload; callers get pointers to
// the cached copies, good until the drawing is unloaded, and never free them.
#include <cstdint>
#include <map>
#include <memory>

#include "afx/cstringarray.h"
#include "tqtopoplanobjects/ctpdatarule.h"
#include "tqtopoplanobjects/ctpdatatrait.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbRule;
class TqDbTrait;
class ZcDbDatabase;

class TqTcObDataCache {
public:
    struct tagDocData {
        ZcDbObjectId ruleDictionaryId;
        ZcDbObjectId signDictionaryId;
        ZcDbObjectId geolineDictionaryId;
        std::map<ZcDbObjectId, std::unique_ptr<CTpDataRule>> rules;
        std::map<ZcDbObjectId, std::unique_ptr<CTpDataTrait>> signs;
        std::map<ZcDbObjectId, ZcDbObjectId> ruleByLinetype;
        std::map<ZcDbObjectId, ZcDbObjectId> linetypeByRule;
        std::int32_t lineView = 1;
        std::int32_t bUseAngleMin = 0;
        double dAngleMin = 2.0;  // degrees
        std::int32_t bUseDistMin = 0;
        double dDistMin = 5.0;
        std::int32_t nCountSubObj = 10000;
        std::int32_t switchedLayout = 0;
        ZcGeVector3d lastViewDir = ZcGeVector3d::kZAxis;
    };

    struct tagPolylineParamOptions {
        int bUseAngleMin = 0;
        double dAngleMin = 0.0;
        int bUseDistMin = 0;
        double dDistMin = 0.0;
        int nCountSubObj = 0;
    };

    TqTcObDataCache();
    TqTcObDataCache(const TqTcObDataCache&) = delete;
    TqTcObDataCache& operator=(const TqTcObDataCache&) = delete;
    virtual ~TqTcObDataCache();

    // Builds the database's record, or refreshes the one it has in place
    // (copies handed out earlier stay good): rules and signs of "Topo", the
    // links of rules with a line type, and the "Geoline" "Setting" record
    // when its "version" is 2.
    void LoadData(ZcDbDatabase* database);
    // Drops the database's record with its copies; nothing when it has none.
    void UnLoadData(ZcDbDatabase* database);
    // Files a copy of the payload under the working database's record, and
    // links the rule with its line type (a null one included) in the record
    // of the rule's own database.
    void AddData(const TqDbRule* rule);
    void AddData(const TqDbTrait* sign);

    // 1 and the cached copy; one that is not cached yet is read from the
    // object and looked for once more. 0 without a record or when the object
    // is no rule (no sign).
    int GetDataRule(CTpDataRule*& rule, const ZcDbObjectId& ruleId, ZcDbDatabase* database) const;
    int GetDataTrait(CTpDataTrait*& sign, const ZcDbObjectId& signId, ZcDbDatabase* database) const;
    // The names of the cached rules in the cache's own order.
    void getRuleList(CStringArray& names, ZcDbDatabase* database) const;
    // The first cached rule named so, case aside; 0 for an empty name.
    int getRuleID(const wchar_t* name, ZcDbObjectId& ruleId, ZcDbDatabase* database) const;

    // eNotInDatabase without a record; eDuplicateKey, nothing changed, when
    // the line type and the rule both already have valid partners.
    Zcad::ErrorStatus setLinkRuleAndLinetype(const ZcDbObjectId& ruleId,
                                             const ZcDbObjectId& linetypeId,
                                             ZcDbDatabase* database);
    int getRuleIdByLinetypeId(ZcDbObjectId& ruleId, const ZcDbObjectId& linetypeId,
                              ZcDbDatabase* database) const;
    int getLineTypeIdByRuleId(ZcDbObjectId& linetypeId, const ZcDbObjectId& ruleId,
                              ZcDbDatabase* database) const;
    int isLinetypeAssocWithRule(ZcDbObjectId linetypeId, ZcDbDatabase* database) const;

    // The thinning options; 0 without a record, setters do nothing then.
    int isGraphOptimizeByAngle(ZcDbDatabase* database) const;
    void setGraphOptimizeByAngle(ZcDbDatabase* database, int use);
    // Degrees, or radians reduced modulo 2 pi.
    double getValueGraphOptimizeByAngle(ZcDbDatabase* database, bool inRadians) const;
    // Stores degrees; a value in radians is converted and reduced modulo 360.
    void setValueGraphOptimizeByAngle(ZcDbDatabase* database, const double value, bool inRadians);
    int isGraphOptimizeByDistance(ZcDbDatabase* database) const;
    void setGraphOptimizeByDistance(ZcDbDatabase* database, int use);
    double getValueGraphOptimizeByDistance(ZcDbDatabase* database) const;
    void setValueGraphOptimizeByDistance(ZcDbDatabase* database, const double value);
    // The five options of the working database's record.
    void getOptionsPolylineParam(tagPolylineParamOptions& options) const;
    void setOptionsPolylineParam(const tagPolylineParamOptions& options) const;
    // The working database's, whatever database is given.
    int getMaxElements(ZcDbDatabase* database) const;

    // The working database's line view; only 1 to 4 are stored.
    int getLineView() const;
    void setLineView(int view);
    int isSwitchedLayout(ZcDbDatabase* database) const;
    void setSwitchedLayout(ZcDbDatabase* database, int switched);
    // The Z axis without a record.
    ZcGeVector3d lastViewDir(ZcDbDatabase* database) const;
    void setLastViewDir(ZcDbDatabase* database, const ZcGeVector3d& direction);

    // The record of the database; null when it has none.
    tagDocData* docData(const ZcDbDatabase* database) const;

private:
    tagDocData* workingData() const;

    std::map<const ZcDbDatabase*, std::unique_ptr<tagDocData>> m_records;
};
