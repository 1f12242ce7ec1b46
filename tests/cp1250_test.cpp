#include "base/cp1250.h"

#include <gtest/gtest.h>

TEST(Cp1250, PolishLettersGoBothWays) {
    const std::string cp1250 = "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF \xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF";
    const std::string utf8 = "ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż";
    EXPECT_EQ(cp1250_to_utf8(cp1250), utf8);
    EXPECT_EQ(utf8_to_cp1250(utf8), cp1250);
    EXPECT_EQ(utf8_to_cp1250("PLAYER 1"), "PLAYER 1");
}

TEST(Cp1250, TextsOutsideTheCodePageAreRefused) {
    for (const char* text :
         {"日本", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD", "\xC5", "\x80", "\xE2\x82", "\xC0\x80", "\xC1\x81"})
        EXPECT_EQ(utf8_to_cp1250(text), std::nullopt) << text;
}

TEST(Cp1250, FileNamesAreShownWithTheirLettersOrAMark) {
    struct TCase {
        const char* name; // as the file system holds it
        const char* shown;
    };
    const TCase cases[] = {
        {"Classic", "Classic"},
        {"\xC5\x81\xC3\xB3\x64\xC5\xBA", "\xA3\xF3\x64\x9F"}, // Łódź
        {"\xE2\x82\xAC 5", "\x80 5"},                         // € has a place in the code page
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},                   // 日本: one mark a character
        {"\xF0\x9F\x98\x80!", "?!"},                          // a four-byte character
        {"Lo\xCC\x81\x64z\xCC\x81", "Lodz"},                  // accents stored as separate marks
        {"\xB3\xB9", "\xB3\xB9"},                             // not UTF-8: already Windows-1250
        {"a\x81z", "a?z"},                                    // a byte the code page leaves empty
        {"two\nlines\x7F", "two?lines?"},                     // control characters
        {"\xC3", "\xC3"},                                     // a cut sequence, taken as Windows-1250
    };
    for (const TCase& c : cases)
        EXPECT_EQ(utf8_to_cp1250_for_display(c.name), c.shown) << c.name;
}
