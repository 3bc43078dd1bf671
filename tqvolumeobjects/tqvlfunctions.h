#pragma once
// The volumes module's exported functions: its managers, for the outside
// command modules that keep material sets and volume computations.
class TqVlObjectManager;
class TqVlStyleManager;

// The managers held by the application object; null while the module is
// not attached.
TqVlStyleManager* tqvlStyleManager();
TqVlObjectManager* tqvlObjectManager();
