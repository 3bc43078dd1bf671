#pragma once
// TqPfStyleManager: the profiles module's part of a drawing's style tree,
// the nodes "Profile" and "View" below the alignments module's node, and
// the lookups the module's classes make in it: the node of a kind of style,
// the standard style of a kind, the expression storage of a kind. For now
// it builds the nodes and the standard profile and profile view styles; the
// label, table, band and settings styles come with their classes.
#include "tqprofileobjects/tqpfglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

class TqPfStyleManager {
public:
    // Every kind of style and every node of the module's tree.
    enum Kind : int {
        kStyleUnknown = 0,
        kStyleProfileRoot = 10,
        kStyleProfile = TqPf::kStyleProfile,
        kStyleProfileLabelRoot = 30,
        kStyleProfileLabelSet = 31,
        kStyleProfileLabelStation = 32,
        kStyleProfileLabelPVI = 33,
        kStyleProfileLabelTangent = 34,
        kStyleProfileLabelCurve = 35,
        kStyleProfileLabelHGP = 36,
        kStyleProfileLabelVGP = 37,
        kStyleProfileLabelStationData = 38,
        kStyleProfileTableRoot = 40,
        kStyleProfileTableEntity = 41,
        kStyleProfileTableElevation = 42,
        kStyleProfileTableStationData = 43,
        kStyleStationDataSet = 50,
        kStyleViewRoot = 60,
        kStyleView = 70,
        kStyleViewLabelRoot = 80,
        kStyleViewLabelStationElevation = TqPf::kStyleViewLabelStationElevation,
        kStyleViewLabelDepth = TqPf::kStyleViewLabelGrade,
        kStyleBandRoot = 90,
        kStyleBandSet = 91,
        kStyleBandProfile = 92,
        kStyleBandVG = 93,
        kStyleBandHG = 94,
        kStyleBandSD = 95,
        kStyleBandError = 96,
    };

    // Builds the nodes that are missing and the standard styles of the kinds
    // whose classes exist; 1 when it ran to the end, 0 when the alignments
    // module's node does not open.
    static int createDatabase(ZcDbDatabase* database);
    // The alignments module's style node ("Alignments_Root", else the style
    // tree root); null without a style tree.
    static ZcDbObjectId root(ZcDbDatabase* database);
    static ZcDbObjectId profileRoot(ZcDbDatabase* database);
    static ZcDbObjectId viewRoot(ZcDbDatabase* database);
    // The node of a kind; null for a kind without a node or when it is
    // missing. A parent node that does not open is reported as fatal.
    static ZcDbObjectId styleRoot(int kind, ZcDbDatabase* database);
    // The style named "Стандартный" in the kind's node; a node that does not
    // open is reported as fatal and answers null.
    static ZcDbObjectId styleStandard(int kind, ZcDbDatabase* database);
    // The same without a report: null when the node is missing or does not
    // open (the defaults of new objects take no style then).
    static ZcDbObjectId styleStandardIfAny(int kind, ZcDbDatabase* database);
    // The expression storage of the kind's node; null without the module's
    // style root. A node that does not open is reported as fatal.
    static ZcDbObjectId styleExpressionStorage(int kind, ZcDbDatabase* database);
    // The caption of a kind; "Неизвестный стиль" for containers and others.
    static CString styleTypeString(int kind);
};
