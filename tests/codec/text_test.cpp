/*
 * Checks IsName and ToName against one table. A name is 1 to MaxNameBytes bytes from space to '~'.
 * ToName cuts to MaxNameBytes and puts '?' for each other byte, so what it keeps is a name unless
 * it is empty.
 */
#include "codec/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Names, OneRuleForEveryName) {
    const struct {
        std::string text;
        bool name;
        std::string kept;  // ToName
    } cases[] = {
        {"Ann", true, "Ann"},
        {"A", true, "A"},
        {" ~!", true, " ~!"},
        {std::string(MaxNameBytes, 'W'), true, std::string(MaxNameBytes, 'W')},
        {"", false, ""},
        {std::string(MaxNameBytes + 1, 'W'), false, std::string(MaxNameBytes, 'W')},
        {"tab\there", false, "tab?here"},
        {"del\x7F", false, "del?"},
        {"caf\xC3\xA9", false, "caf??"},
        {std::string("nul\0x", 5), false, "nul?x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsName(c.text), c.name) << c.text;
        EXPECT_EQ(ToName(c.text), c.kept) << c.text;
        EXPECT_EQ(IsName(c.kept), !c.kept.empty()) << "what ToName keeps is a name: " << c.text;
    }
}

}  // namespace
