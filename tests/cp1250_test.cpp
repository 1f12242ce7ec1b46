#include "frontend/cp1250.h"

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
