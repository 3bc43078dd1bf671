#include "host/hostdemocommands.h"

#include <algorithm>
#include <memory>

#include "host/demo/dozuvdemo.h"
#include "host/hostdrawingcommands.h"
#include "host/hostdemolibrary.h"
#include "host/hostsession.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace dozuv {

namespace {

constexpr const wchar_t* kMathematicsModule = L"TqMathematics23.zrx";

// "x,y" in the plan.
bool planPoint(const std::wstring& text, ZcGePoint3d& p) {
    std::size_t comma = text.find(L',');
    if (comma == std::wstring::npos || text.find(L',', comma + 1) != std::wstring::npos)
        return false;
    double x = 0, y = 0;
    if (!parseNumber(text.substr(0, comma), x) || !parseNumber(text.substr(comma + 1), y))
        return false;
    p.set(x, y, 0.0);
    return true;
}

ZcDbEntity* makeEntity(const demo::Shape& shape) {
    using K = demo::Shape::Kind;
    switch (shape.kind) {
        case K::kLine:
            return new ZcDbLine(shape.points.at(0), shape.points.at(1));
        case K::kArc:
            return new ZcDbArc(shape.centre, shape.radius, shape.startAngle, shape.endAngle);
        case K::kPolyline: {
            auto* pl = new ZcDbPolyline();
            for (std::size_t i = 0; i < shape.points.size(); ++i)
                pl->addVertexAt(static_cast<unsigned>(i),
                                ZcGePoint2d(shape.points[i].x, shape.points[i].y),
                                i < shape.bulges.size() ? shape.bulges[i] : 0.0);
            pl->setClosed(shape.closed);
            return pl;
        }
        case K::kPolyline3d: {
            ZcGePoint3dArray pts;
            for (const auto& p : shape.points) pts.append(p);
            return new ZcDb3dPolyline(ZcDb::k3dSimplePoly, pts, shape.closed);
        }
    }
    return nullptr;
}

// Finds or makes the result's layers (an existing layer keeps its colour and
// lineweight), then adds every shape; on a failure what was added is erased.
bool addResult(HostSession& s, ZcDbDatabase* db, const demo::Result& result) {
    std::map<std::wstring, ZcDbObjectId> layerIds;
    {
        ZcDbObjectPointer<ZcDbLayerTable> layers(db->layerTableId(), ZcDb::kForWrite);
        if (layers.openStatus() != Zcad::eOk) {
            s.print(L"Error: the layer table cannot be opened\n");
            return false;
        }
        for (const demo::Layer& l : result.layers) {
            ZcDbObjectId id;
            if (layers->getAt(l.name.c_str(), id) != Zcad::eOk) {
                auto* rec = new ZcDbLayerTableRecord();
                ZcCmColor color;
                color.setColorIndex(static_cast<std::int16_t>(l.color));
                rec->setColor(color);
                rec->setLineWeight(static_cast<ZcDb::LineWeight>(l.lineWeight));
                Zcad::ErrorStatus es = rec->setName(l.name.c_str());
                if (es == Zcad::eOk) es = layers->add(id, rec);
                if (es != Zcad::eOk) {
                    delete rec;
                    s.print(L"Error: cannot add layer \"" + l.name + L"\"\n");
                    return false;
                }
                rec->close();
            }
            layerIds[l.name] = id;
        }
    }
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() != Zcad::eOk) {
        s.print(L"Error: model space cannot be opened\n");
        return false;
    }
    std::vector<ZcDbObjectId> added;
    for (const demo::Shape& shape : result.shapes) {
        ZcDbEntity* ent = makeEntity(shape);
        ent->setDatabaseDefaults(db);
        auto layer = layerIds.find(shape.layer);
        if (layer != layerIds.end()) ent->setLayer(layer->second);
        ZcDbObjectId id;
        if (ms->appendZcDbEntity(id, ent) != Zcad::eOk) {
            delete ent;
            for (const ZcDbObjectId& done : added) {
                ZcDbObjectPointer<ZcDbEntity> e(done, ZcDb::kForWrite);
                if (e.openStatus() == Zcad::eOk) e->erase();
            }
            s.print(L"Error: cannot add to model space; nothing was added\n");
            return false;
        }
        ent->close();
        added.push_back(id);
    }
    std::map<std::wstring, int> perLayer;
    for (const demo::Shape& shape : result.shapes) ++perLayer[shape.layer];
    for (const std::wstring& line : result.report) s.print(line + L"\n");
    for (const auto& [name, count] : perLayer)
        s.print(L"  " + std::to_wstring(count) + L" object(s) on layer \"" + name + L"\"\n");
    return true;
}

// Runs one demonstration: the module must be loaded and a drawing open.
bool runDemo(HostSession& s, const std::wstring& name,
             const std::function<demo::Result(const demo::Api&)>& build) {
    if (!zcrxAppIsLoaded(kMathematicsModule)) {
        s.print(L"Error: " + name + L" needs the mathematics module: LOAD " + kMathematicsModule +
                L" first\n");
        return false;
    }
    ZcApDocument* doc = zcDocManager->curDocument();
    if (!doc) {
        s.print(L"Error: no drawing is open\n");
        return false;
    }
    DemoApiLibrary<demo::Api> library("libdozuvdemo.so", "dozuvDemoApi");
    if (!library.api()) {
        s.print(L"Error: " + library.error() + L"\n");
        return false;
    }
    demo::Result result = build(*library.api());
    if (!result.ok) {
        s.print(L"Error: " + name + L": " + result.error + L"; nothing was drawn\n");
        return false;
    }
    return addResult(s, doc->database(), result);
}

// A demonstration of the modules above the objects module, from one of the
// host's libraries: the objects module loaded, a drawing open, the library's
// entry point found. `call` runs the entry on the drawing and answers how many
// objects it made (negative when it failed); its report is printed either way.
template <class Entry, class Call>
bool runDrawingDemo(HostSession& s, const std::wstring& command, const char* file,
                    const char* function, Call&& call, const std::wstring& failure,
                    const std::wstring& counted = L" object(s) added", bool stayLoaded = false) {
    constexpr const wchar_t* objects = L"TqObjects23.zrx";
    if (!zcrxAppIsLoaded(objects)) {
        s.print(L"Error: " + command + L" needs the objects module: LOAD " + std::wstring(objects) +
                L" first\n");
        return false;
    }
    ZcApDocument* doc = zcDocManager->curDocument();
    if (!doc) {
        s.print(L"Error: no drawing is open\n");
        return false;
    }
    DemoLibrary library(file, stayLoaded);
    auto entry = reinterpret_cast<Entry>(library.function(function));
    if (!entry) {
        s.print(L"Error: " + library.error() + L"\n");
        return false;
    }
    std::vector<std::wstring> report;
    const int made = call(entry, doc->database(), &report);
    for (const std::wstring& line : report) s.print(line + L"\n");
    if (made < 0) {
        s.print(L"Error: " + command + L": " + failure + L"\n");
        return false;
    }
    s.print(L"  " + std::to_wstring(made) + counted + L"\n");
    return true;
}

using ReportEntry = int (*)(ZcDbDatabase*, std::vector<std::wstring>*);

// A demonstration whose entry takes the drawing and its report only.
bool runReportDemo(HostSession& s, const std::wstring& command, const char* file,
                   const char* function, const std::wstring& failure = L"nothing was added",
                   bool stayLoaded = false) {
    return runDrawingDemo<ReportEntry>(
        s, command, file, function,
        [](ReportEntry entry, ZcDbDatabase* db, std::vector<std::wstring>* report) {
            return entry(db, report);
        },
        failure, L" object(s) added", stayLoaded);
}

// The style module's demonstrations need the module loaded the host's way:
// its entry registers the classes and prepares every drawing opened after.
bool needStylesModule(HostSession& s, const std::wstring& command) {
    constexpr const wchar_t* styles = L"TqStyles23.zrx";
    if (zcrxAppIsLoaded(styles)) return true;
    s.print(L"Error: " + command + L" needs the style module: LOAD " + std::wstring(styles) +
            L" first\n");
    return false;
}

using ArgsEntry = int (*)(ZcDbDatabase*, const std::vector<std::wstring>*,
                          std::vector<std::wstring>*);

// A style module demonstration whose entry takes the command's arguments.
bool runStylesArgsDemo(HostSession& s, const std::wstring& command, const char* function,
                       const std::vector<std::wstring>& args, const std::wstring& counted) {
    if (!needStylesModule(s, command)) return false;
    return runDrawingDemo<ArgsEntry>(
        s, command, "libdozuvstylesdemo.so", function,
        [&args](ArgsEntry entry, ZcDbDatabase* db, std::vector<std::wstring>* report) {
            return entry(db, &args, report);
        },
        L"nothing was changed", counted, true);
}

// CONVERT: the utility module's number, range, colour and angle conversions,
// from the objects demonstration library (which links the utility module).
bool runConvert(HostSession& s, const std::vector<std::wstring>& args) {
    using Entry =
        int (*)(ZcDbDatabase*, const std::vector<std::wstring>*, std::vector<std::wstring>*);
    return runDrawingDemo<Entry>(
        s, L"CONVERT", "libdozuvobjectsdemo.so", "dozuvConversionsDemo",
        [&args](Entry entry, ZcDbDatabase* db, std::vector<std::wstring>* report) {
            return entry(db, &args, report);
        },
        L"nothing was added", L" text(s) added");
}

// MTEXT: a multiline text, its lines and its explosion, from the objects
// demonstration library.
bool runMText(HostSession& s, const std::vector<std::wstring>& args) {
    using Entry =
        int (*)(ZcDbDatabase*, const std::vector<std::wstring>*, std::vector<std::wstring>*);
    return runDrawingDemo<Entry>(
        s, L"MTEXT", "libdozuvobjectsdemo.so", "dozuvMTextDemo",
        [&args](Entry entry, ZcDbDatabase* db, std::vector<std::wstring>* report) {
            return entry(db, &args, report);
        },
        L"nothing was added", L" entit(ies) added");
}

// WORKBOOK and XMLLAYERS: the utility module's workbook and XML documents,
// from the objects demonstration library (which links the utility module).
bool runDocumentDemo(HostSession& s, const wchar_t* command, const char* function,
                     const std::wstring& name) {
    std::filesystem::path path;
    if (zcrxAppIsLoaded(L"TqObjects23.zrx") && zcDocManager->curDocument() &&
        !s.outputPath(name, path))
        return false;
    const std::wstring file = HostSession::nativeName(path);
    using Entry = int (*)(ZcDbDatabase*, const std::wstring*, std::vector<std::wstring>*);
    return runDrawingDemo<Entry>(
        s, command, "libdozuvobjectsdemo.so", function,
        [&file](Entry entry, ZcDbDatabase* db, std::vector<std::wstring>* report) {
            return entry(db, &file, report);
        },
        name + L" was not written", L" item(s) written to " + name);
}

// VALUE and VALUEREAD: the style module's typed values, from the values
// demonstration library, which links the module loaded before.
bool runValues(HostSession& s, const wchar_t* command, const std::vector<std::wstring>& args,
               int read) {
    if (!needStylesModule(s, command)) return false;
    DemoLibrary library("libdozuvvaluesdemo.so");
    using Entry = int (*)(const std::vector<std::wstring>*, std::vector<std::wstring>*, int);
    auto entry = reinterpret_cast<Entry>(library.function("dozuvValuesDemo"));
    if (!entry) {
        s.print(L"Error: " + library.error() + L"\n");
        return false;
    }
    std::vector<std::wstring> report;
    const int result = entry(&args, &report, read);
    for (const std::wstring& line : report) s.print(line + L"\n");
    if (result < 0) {
        s.print(std::wstring(L"Error: ") + command + L": nothing shown\n");
        return false;
    }
    return true;
}

// STATIONS: an alignment's stationing with station equations, from the
// values demonstration library.
bool runStations(HostSession& s, const std::vector<std::wstring>& args) {
    if (!needStylesModule(s, L"STATIONS")) return false;
    DemoLibrary library("libdozuvvaluesdemo.so");
    using Entry = int (*)(const std::vector<std::wstring>*, std::vector<std::wstring>*);
    auto entry = reinterpret_cast<Entry>(library.function("dozuvStationsDemo"));
    if (!entry) {
        s.print(L"Error: " + library.error() + L"\n");
        return false;
    }
    std::vector<std::wstring> report;
    const int result = entry(&args, &report);
    for (const std::wstring& line : report) s.print(line + L"\n");
    if (result < 0) {
        s.print(L"Error: STATIONS: nothing shown\n");
        return false;
    }
    return true;
}

bool corner(const std::vector<std::wstring>& a, ZcGePoint3d& p1, ZcGePoint3d& v, ZcGePoint3d& p3) {
    return planPoint(a[1], p1) && planPoint(a[2], v) && planPoint(a[3], p3);
}

}  // namespace

void registerDemoCommands(HostSession& session) {
    session.addHostCommand(
        L"SURFACE",
        L"SURFACE <points file> <step> [<major step>] - triangulate a points file, draw it with "
        L"its contours",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            double step = 0, major = 0;
            if (a.size() < 3 || a.size() > 4 || !parseNumber(a[2], step) ||
                (a.size() == 4 && !parseNumber(a[3], major))) {
                s.print(
                    L"Error: SURFACE takes a points file, a contour step and an optional "
                    L"major step\n");
                return false;
            }
            std::filesystem::path file = s.inputPath(a[1]);
            return runDemo(s, L"SURFACE", [&](const demo::Api& api) {
                return api.surface(file, a[1], step, major);
            });
        });
    session.addHostCommand(L"GRIPS", L"GRIPS - the objects module's grip glyphs 0 to 11, drawn hot",
                           [](HostSession& s, const std::vector<std::wstring>& a) {
                               if (a.size() != 1) {
                                   s.print(L"Error: GRIPS takes no arguments\n");
                                   return false;
                               }
                               return runReportDemo(s, L"GRIPS", "libdozuvobjectsdemo.so",
                                                    "dozuvGripsDemo");
                           });
    session.addHostCommand(
        L"BICLOTHOID",
        L"BICLOTHOID x1,y1 xv,yv x3,y3 <radius> - two clothoids between the tangents, meeting "
        L"at the radius",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            ZcGePoint3d p1, v, p3;
            double radius = 0;
            if (a.size() != 5 || !corner(a, p1, v, p3) || !parseNumber(a[4], radius)) {
                s.print(
                    L"Error: BICLOTHOID takes three points x,y (start, corner, end) and a "
                    L"radius\n");
                return false;
            }
            return runDemo(s, L"BICLOTHOID",
                           [&](const demo::Api& api) { return api.biclothoid(p1, v, p3, radius); });
        });
    session.addHostCommand(
        L"FILLET",
        L"FILLET x1,y1 xv,yv x3,y3 <length1> <radius> <length2> - clothoid, arc and clothoid "
        L"at the corner",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            ZcGePoint3d p1, v, p3;
            double l1 = 0, r = 0, l2 = 0;
            if (a.size() != 7 || !corner(a, p1, v, p3) || !parseNumber(a[4], l1) ||
                !parseNumber(a[5], r) || !parseNumber(a[6], l2)) {
                s.print(
                    L"Error: FILLET takes three points x,y (start, corner, end), a clothoid "
                    L"length, a radius and a clothoid length\n");
                return false;
            }
            return runDemo(s, L"FILLET", [&](const demo::Api& api) {
                return api.spiralArcSpiral(p1, v, p3, l1, r, l2);
            });
        });
    session.addHostCommand(
        L"PLANGEOMETRY",
        L"PLANGEOMETRY - the objects module's plan-geometry curves with their grips and hover "
        L"dimensions",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: PLANGEOMETRY takes no arguments\n");
                return false;
            }
            return runReportDemo(s, L"PLANGEOMETRY", "libdozuvobjectsdemo.so",
                                 "dozuvPlanGeometryDemo");
        });
    session.addHostCommand(
        L"SURVEY",
        L"SURVEY - the objects module's survey points of every marker kind and its railway "
        L"switches",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: SURVEY takes no arguments\n");
                return false;
            }
            return runReportDemo(s, L"SURVEY", "libdozuvobjectsdemo.so", "dozuvSurveyDemo");
        });
    session.addHostCommand(
        L"WORKBOOK",
        L"WORKBOOK <file.xlsx> - the objects of model space as a report workbook, sorted by "
        L"class and handle, then read back",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 2) {
                s.print(L"Error: WORKBOOK takes one workbook file name\n");
                return false;
            }
            return runDocumentDemo(s, L"WORKBOOK", "dozuvWorkbookDemo", a[1]);
        });
    session.addHostCommand(
        L"XMLLAYERS",
        L"XMLLAYERS <file.xml> - the drawing's layers written as an XML document, then read back",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 2) {
                s.print(L"Error: XMLLAYERS takes one XML file name\n");
                return false;
            }
            return runDocumentDemo(s, L"XMLLAYERS", "dozuvXmlDemo", a[1]);
        });
    session.addHostCommand(
        L"RECORDER",
        L"RECORDER - a survey mark exploded through the objects module's recorder, whole and "
        L"through a clip rectangle",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: RECORDER takes no arguments\n");
                return false;
            }
            return runReportDemo(s, L"RECORDER", "libdozuvobjectsdemo.so", "dozuvRecorderDemo",
                                 L"nothing was drawn");
        });
    for (const bool read : {false, true}) {
        const wchar_t* name = read ? L"VALUEREAD" : L"VALUE";
        session.addHostCommand(
            name,
            read ? L"VALUEREAD <kind> <format string> <text>... - typed texts read back by a "
                   L"typed value of the style module"
                 : L"VALUE <kind> <format string> <value>... - values (base units: metres, "
                   L"radians, ratios) shown and prompted by a typed value of the style module",
            [name, read](HostSession& s, const std::vector<std::wstring>& a) {
                if (a.size() < 3) {
                    s.print(std::wstring(L"Error: ") + name +
                            L" takes a kind, a format string and at least one value\n");
                    return false;
                }
                const std::vector<std::wstring> args(a.begin() + 1, a.end());
                return runValues(s, name, args, read ? 1 : 0);
            });
    }
    session.addHostCommand(
        L"STATIONS",
        L"STATIONS <start station> <length> up|down <N1,L1,N2,L2;...|-> <length>... - stations "
        L"along an alignment through its station equations (unit 100)",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() < 6) {
                s.print(
                    L"Error: STATIONS takes a start station, a length, up or down, the "
                    L"equations and at least one length\n");
                return false;
            }
            const std::vector<std::wstring> args(a.begin() + 1, a.end());
            return runStations(s, args);
        });
    session.addHostCommand(
        L"MARKERSTYLES",
        L"MARKERSTYLES - object styles' direction arrows and crosses and the marker styles' "
        L"symbols with their frames, recorded and added to the drawing",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: MARKERSTYLES takes no arguments\n");
                return false;
            }
            if (!needStylesModule(s, L"MARKERSTYLES")) return false;
            return runReportDemo(s, L"MARKERSTYLES", "libdozuvstylesdemo.so",
                                 "dozuvMarkerStylesDemo", L"nothing was added", true);
        });
    session.addHostCommand(
        L"ALIGNMENTPLAN",
        L"ALIGNMENTPLAN - an alignment plan of a straight, clothoids and a curve of the style "
        L"module, drawn with station ticks and its point of intersection, its elements listed",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: ALIGNMENTPLAN takes no arguments\n");
                return false;
            }
            return runReportDemo(s, L"ALIGNMENTPLAN", "libdozuvstylesdemo.so",
                                 "dozuvAlignmentPlanDemo", L"nothing was added", true);
        });
    session.addHostCommand(
        L"CURVESTATIONS",
        L"CURVESTATIONS - a polyline measured as labels and report tables measure any curve: "
        L"its kind, segments, length, and a point's station and offset and back",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: CURVESTATIONS takes no arguments\n");
                return false;
            }
            return runReportDemo(s, L"CURVESTATIONS", "libdozuvstylesdemo.so",
                                 "dozuvCurveStationsDemo", L"nothing was added", true);
        });
    session.addHostCommand(
        L"ACADX",
        L"ACADX - blocks with attributes, texts and multiline texts inserted through the "
        L"drawing helper, a layer erased by its literal name, a zoom to the extents",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: ACADX takes no arguments\n");
                return false;
            }
            return runReportDemo(s, L"ACADX", "libdozuvobjectsdemo.so", "dozuvDrawingHelperDemo");
        });
    session.addHostCommand(
        L"STYLED",
        L"STYLED - a styled survey mark of a design project: its style, its listing, its "
        L"graphics frozen in a draw block and inserted when another project explodes it",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: STYLED takes no arguments\n");
                return false;
            }
            if (!needStylesModule(s, L"STYLED")) return false;
            return runReportDemo(s, L"STYLED", "libdozuvstylesdemo.so", "dozuvStyledDemo",
                                 L"nothing was added", true);
        });
    session.addHostCommand(
        L"LABELPRIMITIVES",
        L"LABELPRIMITIVES - the style module's label drawing primitives: every arrow kind, "
        L"framed texts, a rounded box and a solid hatch, recorded and added to the drawing",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: LABELPRIMITIVES takes no arguments\n");
                return false;
            }
            if (!needStylesModule(s, L"LABELPRIMITIVES")) return false;
            return runReportDemo(s, L"LABELPRIMITIVES", "libdozuvstylesdemo.so",
                                 "dozuvLabelPrimitivesDemo", L"nothing was added", true);
        });
    session.addHostCommand(
        L"STYLESTREE",
        L"STYLESTREE - the style module's root of the drawing: its data version and the tree "
        L"nodes \"Objects\", \"Documents\" and \"Styles\" with their marks and keys",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: STYLESTREE takes no arguments\n");
                return false;
            }
            return runStylesArgsDemo(s, L"STYLESTREE", "dozuvStylesTreeDemo", {},
                                     L" node(s) listed");
        });
    session.addHostCommand(
        L"STYLEADD",
        L"STYLEADD <key> <name> - a marker style named <name> entered in the drawing's "
        L"\"Styles\" node under <key>, as older drawings keyed them",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 3) {
                s.print(L"Error: STYLEADD takes a key and a name\n");
                return false;
            }
            const std::vector<std::wstring> args(a.begin() + 1, a.end());
            return runStylesArgsDemo(s, L"STYLEADD", "dozuvStyleAddDemo", args, L" style(s) added");
        });
    session.addHostCommand(
        L"DRAWINGVERSION",
        L"DRAWINGVERSION [<version>] - the drawing's data version and whether the style module "
        L"works with it; with a number, the record is set to it first",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() > 2) {
                s.print(L"Error: DRAWINGVERSION takes at most one version\n");
                return false;
            }
            const std::vector<std::wstring> args(a.begin() + 1, a.end());
            return runStylesArgsDemo(s, L"DRAWINGVERSION", "dozuvDrawingVersionDemo", args,
                                     L" record(s) set");
        });
    session.addHostCommand(
        L"SMARTSORT",
        L"SMARTSORT <name>... - the names in the style module's natural order (Roman numerals, "
        L"numbers, then texts by their numbers) and alphabetically",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() < 2) {
                s.print(L"Error: SMARTSORT takes at least one name\n");
                return false;
            }
            const std::vector<std::wstring> args(a.begin() + 1, a.end());
            return runStylesArgsDemo(s, L"SMARTSORT", "dozuvSmartSortDemo", args,
                                     L" object(s) added");
        });
    session.addHostCommand(
        L"PALETTE",
        L"PALETTE <type 0-6> <count> - the style module's colour palette as solid squares, ten "
        L"to a row",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 3) {
                s.print(L"Error: PALETTE takes a palette type and a count\n");
                return false;
            }
            const std::vector<std::wstring> args(a.begin() + 1, a.end());
            return runStylesArgsDemo(s, L"PALETTE", "dozuvPaletteDemo", args, L" square(s) added");
        });
    session.addHostCommand(
        L"PROPERTYSET",
        L"PROPERTYSET - an object-data property set attached to a new circle: its values, one "
        L"refused by its range, and their listing",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: PROPERTYSET takes no arguments\n");
                return false;
            }
            return runStylesArgsDemo(s, L"PROPERTYSET", "dozuvPropertySetDemo", {},
                                     L" circle(s) added");
        });
    session.addHostCommand(
        L"EXPRESSION",
        L"EXPRESSION <text>... - each text as the next expression _E1, _E2, ... over the value "
        L"{x} = 2.5: its value or its error",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() < 2) {
                s.print(L"Error: EXPRESSION takes at least one expression text\n");
                return false;
            }
            const std::vector<std::wstring> args(a.begin() + 1, a.end());
            return runStylesArgsDemo(s, L"EXPRESSION", "dozuvExpressionDemo", args,
                                     L" expression(s) evaluated");
        });
    session.addHostCommand(
        L"REPORTTABLE",
        L"REPORTTABLE <file.xlsx> <list.png> - a report table of the polylines on the layer "
        L"\"Дороги\": host tables in the drawing, a workbook and a picture of its list",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 3) {
                s.print(L"Error: REPORTTABLE takes a workbook file and a picture file\n");
                return false;
            }
            std::filesystem::path workbook, picture;
            if (!s.outputPath(a[1], workbook) || !s.outputPath(a[2], picture)) return false;
            const std::vector<std::wstring> args = {HostSession::nativeName(workbook),
                                                    picture.wstring()};
            return runStylesArgsDemo(s, L"REPORTTABLE", "dozuvReportTableDemo", args,
                                     L" host table(s) built");
        });
    session.addHostCommand(
        L"VALUEGROUPS",
        L"VALUEGROUPS <method 0-2> <groups> <values...> - the class breaks that divide the "
        L"values into groups: equal intervals, equal counts or distance from the mean",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() < 3) {
                s.print(L"Error: VALUEGROUPS takes a method, a group count and values\n");
                return false;
            }
            const std::vector<std::wstring> args(a.begin() + 1, a.end());
            return runStylesArgsDemo(s, L"VALUEGROUPS", "dozuvValueGroupsDemo", args,
                                     L" object(s) added");
        });
    session.addHostCommand(
        L"SPLINECROSSINGS",
        L"SPLINECROSSINGS - a point list crossing quadratic and cubic spline polylines, met on "
        L"their splines",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: SPLINECROSSINGS takes no arguments\n");
                return false;
            }
            return runStylesArgsDemo(s, L"SPLINECROSSINGS", "dozuvSplineCrossingsDemo", {},
                                     L" object(s) added");
        });
    session.addHostCommand(
        L"DATAPROPERTIES",
        L"DATAPROPERTIES - the style module's five kinds of data property: their text forms, "
        L"domains, shown defaults and display texts read back",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: DATAPROPERTIES takes no arguments\n");
                return false;
            }
            return runStylesArgsDemo(s, L"DATAPROPERTIES", "dozuvDataPropertiesDemo", {},
                                     L" object(s) added");
        });
    session.addHostCommand(
        L"ELEMENTPOLYLINE",
        L"ELEMENTPOLYLINE - an element polyline of tangents, floating, free and full "
        L"curves and a spline, with one grip dragged",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: ELEMENTPOLYLINE takes no arguments\n");
                return false;
            }
            return runReportDemo(s, L"ELEMENTPOLYLINE", "libdozuvobjectsdemo.so",
                                 "dozuvElementPolylineDemo", L"the polyline could not be built");
        });
    session.addHostCommand(
        L"OUTLINES",
        L"OUTLINES - the utility module's outline services: a star shaded with trees, a "
        L"zigzag clipped by a rectangle, a region by the boundary command, a text's frame",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: OUTLINES takes no arguments\n");
                return false;
            }
            return runReportDemo(s, L"OUTLINES", "libdozuvobjectsdemo.so", "dozuvOutlinesDemo");
        });
    session.addHostCommand(
        L"CONVERT",
        L"CONVERT <range text> <number> <colour> <degrees> - the utility module reads and "
        L"writes them; a layer in the colour and two texts in the standard text styles",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 5) {
                s.print(
                    L"Error: CONVERT takes a range text, a number, a colour and an angle in "
                    L"degrees\n");
                return false;
            }
            const std::vector<std::wstring> args(a.begin() + 1, a.end());
            return runConvert(s, args);
        });
    session.addHostCommand(
        L"MTEXT",
        L"MTEXT x,y <height> <width> <contents> - a multiline text wrapped within the width (0: "
        L"not wrapped), and below it in red the single-line texts it explodes into",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            ZcGePoint3d at;
            double height = 0, width = 0;
            if (a.size() != 5 || !planPoint(a[1], at) || !parseNumber(a[2], height) ||
                !parseNumber(a[3], width) || !(height > 0) || width < 0) {
                s.print(
                    L"Error: MTEXT takes a point x,y, a height above 0, a width of 0 or more and "
                    L"the contents\n");
                return false;
            }
            const std::size_t comma = a[1].find(L',');
            const std::vector<std::wstring> args = {a[1].substr(0, comma), a[1].substr(comma + 1),
                                                    a[2], a[3], a[4]};
            return runMText(s, args);
        });
    session.addHostCommand(
        L"QUANTITY",
        L"QUANTITY <file> - a quantity registry of four materials given as a group to a closed "
        L"polyline of 20 m by 5 m: the quantities computed for it written to <file> "
        L"(semicolon-separated UTF-8 text)",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 2) {
                s.print(L"Error: QUANTITY takes an output file name\n");
                return false;
            }
            if (!needStylesModule(s, L"QUANTITY")) return false;
            std::filesystem::path path;
            if (!s.outputPath(a[1], path)) return false;
            const std::vector<std::wstring> args = {HostSession::nativeName(path)};
            return runStylesArgsDemo(s, L"QUANTITY", "dozuvQuantityDemo", args,
                                     L" quantit(ies) written to " + a[1]);
        });
    session.addHostCommand(
        L"PLACEMENTS",
        L"PLACEMENTS - a label location of each of the sixteen placement kinds on a polyline "
        L"and three views, with its direction",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: PLACEMENTS takes no arguments\n");
                return false;
            }
            if (!needStylesModule(s, L"PLACEMENTS")) return false;
            return runReportDemo(s, L"PLACEMENTS", "libdozuvstylesdemo.so", "dozuvPlacementsDemo",
                                 L"nothing was added", true);
        });
    session.addHostCommand(
        L"CURVEDTEXT",
        L"CURVEDTEXT - label texts set along a curve with their bent frames and masks, and one "
        L"the curve does not reach, framed straight",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: CURVEDTEXT takes no arguments\n");
                return false;
            }
            if (!needStylesModule(s, L"CURVEDTEXT")) return false;
            return runReportDemo(s, L"CURVEDTEXT", "libdozuvstylesdemo.so", "dozuvCurvedTextDemo",
                                 L"nothing was added", true);
        });
    session.addHostCommand(
        L"LABELLAYOUT",
        L"LABELLAYOUT - a label style's layout of segments anchored to one another and to a "
        L"polyline's vertices, drawn at each vertex and added to the drawing",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: LABELLAYOUT takes no arguments\n");
                return false;
            }
            if (!needStylesModule(s, L"LABELLAYOUT")) return false;
            return runReportDemo(s, L"LABELLAYOUT", "libdozuvstylesdemo.so", "dozuvLabelLayoutDemo",
                                 L"nothing was added", true);
        });
    session.addHostCommand(
        L"LABELTEXTS",
        L"LABELTEXTS - label texts along a polyline: fields filled from the labelled legs, a "
        L"rounded frame, a mask, a diameter sign; texts along an arc; added to the drawing",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: LABELTEXTS takes no arguments\n");
                return false;
            }
            if (!needStylesModule(s, L"LABELTEXTS")) return false;
            return runReportDemo(s, L"LABELTEXTS", "libdozuvstylesdemo.so", "dozuvLabelTextsDemo",
                                 L"nothing was added", true);
        });
    session.addHostCommand(
        L"LABELCOMPONENTS",
        L"LABELCOMPONENTS - a label sheet along a polyline: ticks with base lines anchored to "
        L"them, signs repeated in a row, and leaders whose shelves carry two texts and turn to "
        L"the side the leader runs; added to the drawing",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: LABELCOMPONENTS takes no arguments\n");
                return false;
            }
            if (!needStylesModule(s, L"LABELCOMPONENTS")) return false;
            return runReportDemo(s, L"LABELCOMPONENTS", "libdozuvstylesdemo.so",
                                 "dozuvLabelComponentsDemo", L"nothing was added", true);
        });
    session.addHostCommand(
        L"LABELS",
        L"LABELS - label entities of four manholes: two in the default form, one dragged onto a "
        L"shelf in a rounded frame, one fixed beside its manhole without a shelf, with leaders",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 1) {
                s.print(L"Error: LABELS takes no arguments\n");
                return false;
            }
            if (!needStylesModule(s, L"LABELS")) return false;
            return runReportDemo(s, L"LABELS", "libdozuvstylesdemo.so", "dozuvLabelsDemo",
                                 L"nothing was added", true);
        });
}

}  // namespace dozuv
