// Reading names as people write them into one canonical form.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "naming/words.h"

namespace {

std::string Read(const char *text, bool expand)
{
    Phrase phrase;
    ReadPhrase(text, strlen(text), expand, &phrase);
    return phrase.fits ? phrase.base : "(does not fit)";
}

struct Case {
    const char *typed;
    const char *read;      // as typed
    const char *spelt;     // with abbreviations spelt out
};

const Case CASES[] = {
    // Case, plural and US spelling
    {"Kilometers", "kilometre", "kilometre"},
    {"FEET", "foot", "foot"},
    {"inches", "inch", "inch"},
    {"liters", "litre", "litre"},
    {"kilogrammes", "kilogram", "kilogram"},
    {"degrees Celsius", "celsius", "celsius"},
    {"lbs", "lb", "pound"},
    // "per" and "/", square and cubic however said
    {"kilometres per hour", "kilometre/hour", "kilometre/hour"},
    {"km/h", "km/h", "kilometre/hour"},
    {"sq ft", "square ft", "square foot"},
    {"ft2", "square ft", "square foot"},
    {"ft^2", "square ft", "square foot"},
    {"m\xc2\xb2", "square m", "square metre"},          // m²
    {"cu. ft.", "cubic ft", "cubic foot"},
    {"ft\xc2\xb3", "cubic ft", "cubic foot"},           // ft³
    {"metres squared", "square metre", "square metre"},
    {"g/cm3", "g/cubic cm", "gram/cubic centimetre"},
    {"cc", "cc", "cubic centimetre"},
    // Symbols people paste, and their Latin-1 bytes from a Windows console
    {"\xc2\xb0" "C", "c", "c"},                          // °C
    {"\xb0" "F", "f", "f"},                              // °F in Latin-1
    {"\xc2\xb5m", "um", "micron"},                       // µm
    {"\xce\xbcm", "um", "micron"},                       // μm, the Greek letter
    {"N\xc2\xb7m", "n m", "newton metre"},               // N·m
    // Words left unsaid, qualifiers set aside, brackets and hyphens
    {"Inches of mercury", "inch mercury", "inch mercury"},
    {"Gallons (liquid, US)", "gallon", "gallon"},
    {"pounds-force/square inch", "pound force/square inch", "pound force/square inch"},
    {"fl oz", "fl oz", "fluid ounce"},
    {"nmi", "nmi", "mile"},
    // Words beyond ASCII stay as typed; too much fits nothing
    {"\xc3\xa5ngstr\xc3\xb6ms", "\xc3\xa5ngstr\xc3\xb6m", "\xc3\xa5ngstr\xc3\xb6m"},
    {"square", "(does not fit)", "(does not fit)"},
    {"a b c d e f g h i j k l m n o p q", "(does not fit)", "(does not fit)"},
};

TEST(ReadPhrase, GivesOneFormForEveryWayOfWriting)
{
    for (const Case &c : CASES) {
        EXPECT_EQ(Read(c.typed, false), c.read) << c.typed;
        EXPECT_EQ(Read(c.typed, true), c.spelt) << c.typed;
    }
}

TEST(ReadPhrase, SetsQualifiersAsideInAnyOrder)
{
    Phrase a, b, c;
    ReadPhrase("US gallons", 10, false, &a);
    ReadPhrase("gallon (us)", 11, false, &b);
    ReadPhrase("gallon", 6, false, &c);
    EXPECT_EQ(std::string(a.base), b.base);
    EXPECT_EQ(a.qualifiers, b.qualifiers);
    EXPECT_NE(a.qualifiers, 0u);
    EXPECT_EQ(c.qualifiers, 0u);

    Phrase imperial, uk;
    ReadPhrase("imperial", 8, false, &imperial);
    ReadPhrase("UK", 2, false, &uk);
    EXPECT_EQ(imperial.qualifiers, uk.qualifiers);
}

TEST(Separators, AreWholeWordsInAnyCase)
{
    EXPECT_TRUE(IsTo("TO", 2));
    EXPECT_FALSE(IsTo("ton", 3));
    EXPECT_TRUE(IsIn("In", 2));
    EXPECT_TRUE(IsIn("into", 4));
    EXPECT_FALSE(IsIn("inch", 4));
}

}  // namespace
