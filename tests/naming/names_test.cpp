// The tables of names: every name leads to a unit of the catalogue, and the
// catalogue's own names lead to their units.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "naming/index.h"
#include "naming/names.h"
#include "naming/naming.h"
#include "naming/units.h"

namespace {

// Asks FindUnits for every unit the text could name, up to MAX_UNIT_MATCHES of them, and passes if
// `unit` is among the matches. A name that also matches other units still passes, so this checks
// reach, not uniqueness.
bool Finds(const std::string &text, int unit)
{
    UnitMatch matches[MAX_UNIT_MATCHES];
    int count = FindUnits(text.data(), text.size(), matches);
    for (int i = 0; i < count; ++i)
        if (matches[i].unit == unit)
            return true;
    return false;
}

// Each comma-separated phrase of `list`.
template <typename Take>
void EachName(const char *list, Take take)
{
    // strcspn takes the phrase up to the next comma, and strspn then skips that comma and any
    // blanks after it. For example, "foot, feet" gives "foot" and then "feet". An empty list gives
    // nothing, and a trailing comma ends the loop without adding an empty phrase.
    for (const char *p = list; *p;) {
        size_t n = strcspn(p, ",");
        take(std::string(p, n));
        p += n;
        p += strspn(p, ", ");
    }
}

TEST(UnitNames, EveryNameLeadsToItsUnitOfTheCatalogue)
{
    for (size_t i = 0; i < UNIT_NAMES_COUNT; ++i) {
        const UnitNames &names = UNIT_NAMES[i];
        // A negative unit means the category and unit pair names nothing in the catalogue, so the
        // loop stops there rather than checking names against a unit that does not exist.
        int unit = UnitNamed(names.category, names.unit);
        ASSERT_GE(unit, 0) << names.category << ": " << names.unit;
        EachName(names.names, [&](const std::string &name) {
            EXPECT_TRUE(Finds(name, unit)) << name << " -> " << names.unit;
            // When the row has qualifiers, each name must also reach its unit with the qualifiers
            // written before it.
            if (names.qualifiers[0]) {
                EXPECT_TRUE(Finds(std::string(names.qualifiers) + " " + name, unit))
                    << names.qualifiers << " " << name;
            }
        });
    }
}

TEST(UnitNames, EveryUnitAnswersToTheCatalogueName)
{
    for (int i = 0; i < CatalogueNameCount(); ++i) {
        const CatalogueName &name = CatalogueNameAt(i);
        std::string said = name.name;
        const BlockQuantity *block = nullptr;
        // There is no break, so if a category appeared twice, the last matching block would be
        // used.
        for (size_t b = 0; b < BLOCK_QUANTITY_COUNT; ++b)
            if (strcmp(BLOCK_QUANTITIES[b].category, name.category) == 0)
                block = &BLOCK_QUANTITIES[b];
        ASSERT_TRUE(block) << "no quantity for block " << name.category;
        // The block's qualifiers follow the catalogue name, so a name that needs a qualifier to be
        // told apart still reaches its unit.
        EXPECT_TRUE(Finds(said + " " + block->qualifiers, name.unit))
            << said << " (" << name.category << ")";
    }
}

TEST(UnitNames, EveryIndexEntryFits)
{
    // Names too long to read, or beyond the index's room, would silently
    // name nothing.
    int expected = CatalogueNameCount();
    // The index must hold exactly the catalogue's own names plus every phrase of every names row,
    // with no more and no fewer.
    for (size_t i = 0; i < UNIT_NAMES_COUNT; ++i)
        EachName(UNIT_NAMES[i].names, [&](const std::string &) { ++expected; });
    EXPECT_EQ(NameEntryCount(), expected);
    for (int i = 0; i < NameEntryCount(); ++i)
        EXPECT_NE(*NameEntryAt(i).base, '\0') << i;
}

TEST(Abbreviations, EachLeadsToAUnitOrToOneTheCatalogueLacks)
{
    for (size_t i = 0; i < ABBREVIATION_COUNT; ++i) {
        const char *word = ABBREVIATIONS[i].word;
        UnitMatch matches[MAX_UNIT_MATCHES];
        // An abbreviation counts as named if it finds a unit or is one of the absent units, where
        // FindAbsent gives a non-negative index.
        bool named = FindUnits(word, strlen(word), matches) > 0 || FindAbsent(word, strlen(word)) >= 0;
        // "fl" and "hg" only ever stand within a name.
        if (strcmp(word, "fl") != 0 && strcmp(word, "hg") != 0 && strcmp(word, "h2o") != 0) {
            EXPECT_TRUE(named) << word;
        }
    }
}

TEST(AbsentUnits, AreRefusedWithWhatTheCatalogueHasNearest)
{
    for (size_t i = 0; i < ABSENT_UNIT_COUNT; ++i)
        EachName(ABSENT_UNITS[i].names, [&](const std::string &name) {
            static Answer answer;
            // Each absent name is put into a full request in the form "1 <name> to metres".
            AnswerRequest(("1 " + name + " to metres").c_str(), 6, &answer);
            EXPECT_EQ(answer.kind, ANSWER_BAD_CONVERSION) << name;
            // A find result of 0 means the message starts with this phrase rather than merely
            // containing it.
            EXPECT_EQ(std::string(answer.message).find("the catalogue has no"), 0u)
                << name << ": " << answer.message;
        });
}

TEST(Blocks, EveryBlockHasItsQuantity)
{
    for (int row = 0; row < NUM_CONVERSIONS; ++row) {
        bool found = false;
        for (size_t b = 0; b < BLOCK_QUANTITY_COUNT; ++b)
            found = found || strcmp(BLOCK_QUANTITIES[b].category, conversions[row].category) == 0;
        EXPECT_TRUE(found) << conversions[row].category;
    }
}

}  // namespace
