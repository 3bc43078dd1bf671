/*
 * Turns a numeric kind code into a new node object of the matching class, built with the network
 * passed in. The switch is the whole mapping, and each branch returns at once. A number without a
 * case still gives an object, so a caller that must tell unknown kinds apart has to test the code
 * itself.
 */
#include "tqntvertexfactory.h"

#include "tqnetworkobjects/tqdbchamber.h"
#include "tqnetworkobjects/tqdbcompensator.h"
#include "tqnetworkobjects/tqdbcompensatorvertex.h"
#include "tqnetworkobjects/tqdbconnectortobuliding.h"
#include "tqnetworkobjects/tqdbconnectortoconstruction.h"
#include "tqnetworkobjects/tqdbdock.h"
#include "tqnetworkobjects/tqdbfirehydrant.h"
#include "tqnetworkobjects/tqdbfixedstay.h"
#include "tqnetworkobjects/tqdbgasbibb.h"
#include "tqnetworkobjects/tqdbgasregulator.h"
#include "tqnetworkobjects/tqdbgastransition.h"
#include "tqnetworkobjects/tqdbhydrolock.h"
#include "tqnetworkobjects/tqdblight.h"
#include "tqnetworkobjects/tqdbslidestay.h"
#include "tqnetworkobjects/tqdbstormcollector.h"
#include "tqnetworkobjects/tqdbvertexconstruction.h"
#include "tqnetworkobjects/tqdbwaterinlet.h"

// The network is only passed to the constructor; nothing here adds the node to a list of vertices.
// The result is a base pointer, whatever class was built.
TqDbVertex* tqntMakeVertex(int code, TqDbNet* net) {
    switch (code) {
        case TqDbVertex::kConnector:
            return new TqDbConnector(net);
        case TqDbVertex::kShaft:
            return new TqDbShaft(net);
        case TqDbVertex::kChamber:
            return new TqDbChamber(net);
        case TqDbVertex::kFireHydrant:
            return new TqDbFireHydrant(net);
        case TqDbVertex::kCornerVertex:
            return new TqDbCornerVertex(net);
        case TqDbVertex::kLight:
            return new TqDbLight(net);
        case TqDbVertex::kConnectorToBuilding:
            return new TqDbConnectorToBuliding(net);
        case TqDbVertex::kConnectorToConstruction:
            return new TqDbConnectorToConstruction(net);
        case TqDbVertex::kGasTransition:
            return new TqDbGasTransition(net);
        case TqDbVertex::kGasRegulator:
            return new TqDbGasRegulator(net);
        case TqDbVertex::kGasBibb:
            return new TqDbGasBibb(net);
        case TqDbVertex::kStormCollector:
            return new TqDbStormCollector(net);
        case TqDbVertex::kHydroLock:
            return new TqDbHydroLock(net);
        case TqDbVertex::kWaterInlet:
            return new TqDbWaterInlet(net);
        case TqDbVertex::kDock:
            return new TqDbDock(net);
        case TqDbVertex::kCompensator:
            return new TqDbCompensator(net);
        case TqDbVertex::kCompensatorVertex:
            return new TqDbCompensatorVertex(net);
        case TqDbVertex::kFixedStay:
            return new TqDbFixedStay(net);
        case TqDbVertex::kSlideStay:
            return new TqDbSlideStay(net);
        case TqDbVertex::kVertexConstruction:
            return new TqDbVertexConstruction(net);
        default:
            // This branch reports nothing: a new kind whose case is forgotten above comes out as a
            // plain node, without the behaviour of its own class.
            return new TqDbVertex(net);
    }
}
