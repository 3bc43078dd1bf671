#pragma once
// What "by block" and the layer "0" stand for while a block reference draws
// its block: the reference's colour, layer and line weight. While a scope
// lives, zcgiSetTraitsFrom resolves an entity's traits against it, as the
// host does; scopes nest with nested references.
class ZcDbEntity;

class ZcGiEnclosingTraitsScope {
public:
    explicit ZcGiEnclosingTraitsScope(const ZcDbEntity* reference);
    ~ZcGiEnclosingTraitsScope();
    ZcGiEnclosingTraitsScope(const ZcGiEnclosingTraitsScope&) = delete;
    ZcGiEnclosingTraitsScope& operator=(const ZcGiEnclosingTraitsScope&) = delete;
};
