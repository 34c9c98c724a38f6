/*
 * Checks the input interface's key-name table both ways. Codes are table positions, and names
 * match without regard to case. Positions without a name are called Key plus two hex digits, and
 * the mouse axes and buttons follow from 256. Every name leads back to its code except one
 * duplicated name.
 */
#include <gtest/gtest.h>

#include <string>

#include "input/input_subsystem.h"

TEST(KeyNames, NamesAndCodesByTablePosition)
{
    InputSubsystem* input = GetInterface();
    ASSERT_NE(input, nullptr);

    const struct {
        const char* name;
        KeyCode code;
    } found[] = {
        {"space", 57}, {"Escape", 1}, {"ESCAPE", 1}, {"W", 17}, {"NumpadComma", 83},
        {"numpaddplus", 78}, {"Key00", 0}, {"Key54", 84}, {"Oem102", 86}, {"KeyFF", 255}, {"Up", 200}, {"MouseX", 256},
        {"Mouse0", 259}, {"Mouse7", 266},
    };
    for (const auto& c : found)
        EXPECT_EQ(input->CodeFromName(c.name), c.code) << c.name;
    // "Key53" fails because 0x53 is 83, which has its own name. The hex form exists only for
    // unnamed positions, and "Key100" has three digits.
    for (const char* unknown : {"", "NumpadPlus", "Mouse8", "Key100", "Spacebar", "Key53"})
        EXPECT_EQ(input->CodeFromName(unknown), -1) << unknown;
    EXPECT_EQ(input->CodeFromName(nullptr), -1);

    const struct {
        KeyCode code;
        const char* name;
    } named[] = {
        {0, "Key00"}, {1, "Escape"}, {17, "W"}, {57, "Space"}, {78, "NumpaddPlus"},
        {83, "NumpadComma"}, {84, "Key54"}, {179, "NumpadComma"}, {230, "WebFavourites"}, {238, "KeyEE"},
        {255, "KeyFF"}, {258, "MouseZ"}, {266, "Mouse7"},
    };
    for (const auto& c : named) {
        ASSERT_NE(input->NameFromCode(c.code), nullptr) << c.code;
        EXPECT_EQ(std::string(input->NameFromCode(c.code)), c.name) << c.code;
    }
    // Mouse7 at 266 is the last name, so 267 is the first code without one.
    for (KeyCode none : {267, 276, 1695, -1, -1000})
        EXPECT_EQ(input->NameFromCode(none), nullptr) << none;

    // Every name leads back to its own position, except the second "NumpadComma".
    for (KeyCode code = 0; code < 267; ++code) {
        if (code != 179) {
            EXPECT_EQ(input->CodeFromName(input->NameFromCode(code)), code) << code;
        }
    }
    // This releases the reference GetInterface took; it is the last, so the object is destroyed.
    EXPECT_TRUE(ReleaseInterface());
}
