// The database engine object that compacts a database file.
#include "com/ado.h"
#include "com/comruntime.h"
#include "com/dispatch.h"

namespace {

enum : DISPID { idCompactDatabase = 1 };

const tqcom::DispatchMember kMembers[] = {{L"CompactDatabase", idCompactDatabase}};

class DBEngineObject : public tqcom::DispatchObject {
public:
    DBEngineObject() : DispatchObject(IID_DBEngine, kMembers, std::size(kMembers)) {}
    _variant_t call(DISPID member, WORD flags, const Args& args) override {
        if (member != idCompactDatabase || !(flags & DISPATCH_METHOD))
            _com_issue_error(DISP_E_MEMBERNOTFOUND);
        // The paths are values; nothing is parsed out of them.
        const HRESULT hr = tqcomCompactDatabase(args.text(0), args.text(1));
        if (FAILED(hr)) _com_issue_error(hr);
        return {};
    }
};

struct DaoEngineRegistration {
    DaoEngineRegistration() {
        tqcom::registerClass(L"DAO.DBEngine.120", CLSID_DBEngine,
                             []() -> IUnknown* { return new DBEngineObject(); });
    }
} const daoEngineRegistration;

}  // namespace
