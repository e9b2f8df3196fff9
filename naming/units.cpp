#include "naming/units.h"

#include <stdint.h>
#include <string.h>

#include <initializer_list>

#include "naming/names.h"

namespace {

enum {
    MAX_NAMES = 2 * NUM_CONVERSIONS,
    MAX_QUANTITIES = 32,
    NAME_SLOTS = 2048  // a power of two, well above MAX_NAMES
};

struct Graph {
    CatalogueName names[MAX_NAMES];
    int nameCount;
    int slots[NAME_SLOTS];          // a name's index + 1 by the hash of its words; 0: free
    int representative[MAX_NAMES];  // the name each unit is shown by
    const char *shown[MAX_NAMES];   // by unit: its name, and its block where that tells it apart
    char shownPool[MAX_NAMES * 16];
    int unitCount;
    int quantity[MAX_NAMES];        // by unit
    const char *quantityNames[MAX_QUANTITIES];
    int quantityCount;
    int source[NUM_CONVERSIONS], target[NUM_CONVERSIONS];
    // The rows leaving each unit, in row order: rows[first[u]] up to
    // rows[first[u + 1]].
    int first[MAX_NAMES + 1];
    int rows[NUM_CONVERSIONS];
};

unsigned Hash(const char *category, const char *name)
{
    unsigned hash = 2166136261u;  // FNV-1a, of the name and the category's first letters
    for (const char *p = name; *p; ++p)
        hash = (hash ^ static_cast<unsigned char>(*p)) * 16777619u;
    for (const char *p = category; *p && p < category + 4; ++p)
        hash = (hash ^ static_cast<unsigned char>(*p)) * 16777619u;
    return hash;
}

// The slot of a name, or of the free place where it would go.
int &SlotOf(Graph &g, const char *category, const char *name)
{
    for (unsigned slot = Hash(category, name);; ++slot) {
        int &entry = g.slots[slot & (NAME_SLOTS - 1)];
        if (entry == 0)
            return entry;
        const CatalogueName &n = g.names[entry - 1];
        if (strcmp(n.name, name) == 0 && strcmp(n.category, category) == 0)
            return entry;
    }
}

int FindName(const Graph &g, const char *category, const char *name)
{
    return SlotOf(const_cast<Graph &>(g), category, name) - 1;
}

int AddName(Graph &g, const char *category, const char *name, Qualifiers blockQualifiers)
{
    // The table repeats its names, mostly as the very same strings: a name
    // seen at the same address in the same block is found without reading
    // it again.
    struct Seen {
        const char *category, *name;
        int index;
    };
    static Seen seen[NAME_SLOTS];
    Seen &last = seen[(reinterpret_cast<uintptr_t>(name) >> 3) & (NAME_SLOTS - 1)];
    if (last.name == name && last.category == category)
        return last.index;
    int &slot = SlotOf(g, category, name);
    if (slot == 0) {
        g.names[g.nameCount] = {category, name, -1, blockQualifiers};
        slot = ++g.nameCount;
    }
    last = {category, name, slot - 1};
    return slot - 1;
}

const BlockQuantity *BlockOf(const char *category)
{
    for (size_t i = 0; i < BLOCK_QUANTITY_COUNT; ++i)
        if (strcmp(BLOCK_QUANTITIES[i].category, category) == 0)
            return &BLOCK_QUANTITIES[i];
    return nullptr;
}

int QuantityOf(Graph &g, const char *category)
{
    const BlockQuantity *block = BlockOf(category);
    const char *name = block ? block->quantity : category;
    for (int q = 0; q < g.quantityCount; ++q)
        if (strcmp(g.quantityNames[q], name) == 0)
            return q;
    g.quantityNames[g.quantityCount] = name;
    return g.quantityCount++;
}

// The name a unit is shown by: the catalogue's, with its block where the
// block tells what the name leaves unsaid ("Pounds (Troy Weights/UK)").
const char *Shown(Graph &g, const CatalogueName &name)
{
    if (!name.blockQualifiers)
        return name.name;
    size_t used = 0;
    while (used < sizeof g.shownPool && g.shownPool[used])
        used += strlen(g.shownPool + used) + 1;
    size_t length = strlen(name.name) + strlen(name.category) + 4;
    if (used + length > sizeof g.shownPool)
        return name.name;
    char *shown = g.shownPool + used;
    strcpy(shown, name.name);
    strcat(shown, " (");
    strcat(shown, name.category);
    strcat(shown, ")");
    return shown;
}

// The name that `joined[name]` leads to, followed to the end.
int Joined(const int *joined, int name)
{
    for (int steps = 0; joined[name] != name && steps < MAX_NAMES; ++steps)
        name = joined[name];
    return name;
}

void Build(Graph &g)
{
    g.nameCount = g.unitCount = g.quantityCount = 0;
    memset(g.slots, 0, sizeof g.slots);
    memset(g.shownPool, 0, sizeof g.shownPool);
    int rowNames[NUM_CONVERSIONS][2];
    const char *category = "";
    Qualifiers blockQualifiers = 0;
    for (int row = 0; row < NUM_CONVERSIONS; ++row) {
        const Conversion &c = conversions[row];
        if (strcmp(c.category, category) != 0) {
            category = c.category;
            const BlockQuantity *block = BlockOf(category);
            Phrase phrase;
            ReadPhrase(block ? block->qualifiers : "", block ? strlen(block->qualifiers) : 0, false,
                       &phrase);
            blockQualifiers = phrase.qualifiers;
        }
        rowNames[row][0] = AddName(g, c.category, c.fromUnits, blockQualifiers);
        rowNames[row][1] = AddName(g, c.category, c.toUnits, blockQualifiers);
    }
    // A unit for each name that no join sends elsewhere, in the order of
    // the rows; every other name joins its unit.
    int joined[MAX_NAMES];
    for (int i = 0; i < g.nameCount; ++i)
        joined[i] = i;
    for (size_t j = 0; j < JOIN_COUNT; ++j) {
        int name = FindName(g, JOINS[j].category, JOINS[j].unit);
        int same = FindName(g, JOINS[j].sameCategory, JOINS[j].sameUnit);
        if (name >= 0 && same >= 0)
            joined[name] = same;
    }
    for (int i = 0; i < g.nameCount; ++i)
        if (Joined(joined, i) == i) {
            g.names[i].unit = g.unitCount;
            g.representative[g.unitCount] = i;
            g.shown[g.unitCount] = Shown(g, g.names[i]);
            g.quantity[g.unitCount] = QuantityOf(g, g.names[i].category);
            ++g.unitCount;
        }
    for (int i = 0; i < g.nameCount; ++i)
        g.names[i].unit = g.names[Joined(joined, i)].unit;

    for (int row = 0; row < NUM_CONVERSIONS; ++row) {
        g.source[row] = g.names[rowNames[row][0]].unit;
        g.target[row] = g.names[rowNames[row][1]].unit;
    }
    int count[MAX_NAMES + 1] = {};
    for (int row = 0; row < NUM_CONVERSIONS; ++row)
        ++count[g.source[row]];
    g.first[0] = 0;
    for (int u = 0; u < g.unitCount; ++u)
        g.first[u + 1] = g.first[u] + count[u];
    int filled[MAX_NAMES] = {};
    for (int row = 0; row < NUM_CONVERSIONS; ++row) {
        int u = g.source[row];
        g.rows[g.first[u] + filled[u]++] = row;
    }
}

const Graph &TheGraph()
{
    static Graph graph;
    static bool built = false;
    if (!built) {
        Build(graph);
        built = true;
    }
    return graph;
}

bool IsFormula(int row) { return conversions[row].multiplier < 0; }

}  // namespace

int CatalogueNameCount() { return TheGraph().nameCount; }
const CatalogueName &CatalogueNameAt(int i) { return TheGraph().names[i]; }

int UnitNamed(const char *category, const char *name)
{
    const Graph &g = TheGraph();
    int i = FindName(g, category, name);
    return i < 0 ? -1 : g.names[i].unit;
}

int UnitCount() { return TheGraph().unitCount; }
const char *UnitName(int unit) { return TheGraph().shown[unit]; }
int UnitQuantity(int unit) { return TheGraph().quantity[unit]; }
const char *QuantityName(int quantity) { return TheGraph().quantityNames[quantity]; }

int RowSource(int row) { return TheGraph().source[row]; }
int RowTarget(int row) { return TheGraph().target[row]; }

bool FindChain(int from, int to, Reading *reading)
{
    const Graph &g = TheGraph();
    reading->from = static_cast<short>(from);
    reading->to = static_cast<short>(to);
    reading->rowCount = 0;
    reading->weak = false;
    if (from == to)
        return true;
    if (g.quantity[from] != g.quantity[to])
        return false;

    // Breadth first, from the source, through the rows in order.
    int cameBy[MAX_NAMES];  // the row that reached each unit, or -1
    for (int u = 0; u < g.unitCount; ++u)
        cameBy[u] = -1;
    int queue[MAX_NAMES];
    int head = 0, tail = 0;
    queue[tail++] = from;
    while (head < tail && cameBy[to] < 0) {
        int u = queue[head++];
        for (int i = g.first[u]; i < g.first[u + 1]; ++i) {
            int row = g.rows[i], v = g.target[row];
            if (v == from || cameBy[v] >= 0)
                continue;
            if (IsFormula(row) && !(u == from && v == to))
                continue;
            cameBy[v] = row;
            queue[tail++] = v;
        }
    }
    if (cameBy[to] < 0)
        return false;

    int length = 0;
    for (int u = to; u != from; u = g.source[cameBy[u]])
        ++length;
    if (length > MAX_CHAIN_ROWS)
        return false;
    reading->rowCount = static_cast<unsigned char>(length);
    for (int u = to, i = length - 1; u != from; u = g.source[cameBy[u]], --i)
        reading->rows[i] = static_cast<short>(cameBy[u]);
    return true;
}

double ChainMultiplier(const Reading &reading)
{
    double multiplier = 1;
    for (int i = 0; i < reading.rowCount; ++i)
        multiplier *= conversions[reading.rows[i]].multiplier;
    return multiplier;
}
