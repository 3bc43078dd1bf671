#pragma once
// One answer a user gives at a prompt, as a script of inputs holds it.
#include <string>

#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint3d.h"

struct ZcEdInputItem {
    enum class Kind {
        kPoint,    // a picked or typed point (world coordinates)
        kKeyword,  // a typed keyword
        kEntity,   // a picked entity with the pick point
        kReal,     // a typed number (angles in degrees)
        kString,   // a typed text
        kEnter,    // an empty answer
        kCancel,   // Esc
        kDrag,     // a cursor position while a jig drags
        kHover     // a cursor position reported to input-point monitors
    };
    Kind kind = Kind::kEnter;
    ZcGePoint3d point;
    double real = 0.0;
    std::wstring text;
    ZcDbObjectId entity;

    static ZcEdInputItem makePoint(const ZcGePoint3d& p) { return {Kind::kPoint, p, 0.0, {}, {}}; }
    static ZcEdInputItem makeKeyword(std::wstring k) {
        return {Kind::kKeyword, {}, 0.0, std::move(k), {}};
    }
    static ZcEdInputItem makeEntity(ZcDbObjectId id, const ZcGePoint3d& pick) {
        return {Kind::kEntity, pick, 0.0, {}, id};
    }
    static ZcEdInputItem makeReal(double v) { return {Kind::kReal, {}, v, {}, {}}; }
    static ZcEdInputItem makeString(std::wstring s) {
        return {Kind::kString, {}, 0.0, std::move(s), {}};
    }
    static ZcEdInputItem makeEnter() { return {Kind::kEnter, {}, 0.0, {}, {}}; }
    static ZcEdInputItem makeCancel() { return {Kind::kCancel, {}, 0.0, {}, {}}; }
    static ZcEdInputItem makeDrag(const ZcGePoint3d& p) { return {Kind::kDrag, p, 0.0, {}, {}}; }
    static ZcEdInputItem makeHover(const ZcGePoint3d& p) { return {Kind::kHover, p, 0.0, {}, {}}; }
};

// The name of a kind as scripts and messages write it.
const wchar_t* zcedInputKindName(ZcEdInputItem::Kind kind);
