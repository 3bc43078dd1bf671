#include "zrx/ed/zededitor.h"

#include "zrx/rx/zrxdictionary.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcEditor, L"AcEditor", L"AcRxObject", 0, 0, 0, nullptr, nullptr, nullptr)

namespace zrx {
ZcRxObject* makeEditor() {
    return new ZcEditor();
}
}  // namespace zrx

ZcEditor* zcedEditor() {
    return ZcEditor::cast(zcrxSysRegistry()->at(L"ZcEditor"));
}
ZCRX_REGISTER_HOST_CLASS(ZcEditor);
