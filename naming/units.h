// The catalogue's units as one graph: a node for each unit, however many
// blocks name it (the joins of names.cpp), an edge for each row, and the
// quantity each unit measures.
#ifndef MX_NAMING_UNITS_H
#define MX_NAMING_UNITS_H

#include "catalogue/catalogue.h"
#include "naming/naming.h"
#include "naming/words.h"

// Names of units as the catalogue writes them: a unit's name in one block.
struct CatalogueName {
    const char *category;
    const char *name;
    int unit;
    Qualifiers blockQualifiers;  // those its block's units carry unsaid
};

int CatalogueNameCount();
const CatalogueName &CatalogueNameAt(int i);

// The unit that `name` in block `category` is, or -1.
int UnitNamed(const char *category, const char *name);

// Units are numbered from 0 in the order the catalogue first names them.
int UnitCount();
// The name messages give a unit: the catalogue's fullest name for it.
const char *UnitName(int unit);
// The quantity a unit measures, numbered from 0, and its name.
int UnitQuantity(int unit);
const char *QuantityName(int quantity);
int RowSource(int row);
int RowTarget(int row);

// The shortest chain of rows from unit `from` to unit `to` of the same
// quantity, into `reading`; among chains of one length, the one reached
// first through the lowest rows. A formula row stands only alone. False
// when no chain joins them.
bool FindChain(int from, int to, Reading *reading);

// The product of a chain's multipliers, in the order of its rows; the
// formula rows have none.
double ChainMultiplier(const Reading &reading);

#endif
