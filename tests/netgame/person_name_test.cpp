// The name a person plays under, as the host decides it.
#include "netgame/person_name.h"

#include <gtest/gtest.h>

namespace {
TEST(PersonName, NeverBlankNeverYouAndUniqueInTheGame) {
    // The case that uses this expects 22 of these characters plus " 2", so a clashing name is cut
    // to keep the same length of 24 characters with its number.
    const std::string longest(24, 'x');
    struct Case {
        const char* what;
        std::string asked;
        // Default names count from one past this, as place 2 gives "Player 3".
        std::size_t place;
        // Names already in the game; clashes ignore case, as "ann" against "Ann" and "Ann 2"
        // becomes "ann 3".
        std::vector<std::string> taken;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"a name as asked", "Ann", 1, {"Bo"}, "Ann"},
        {"spaces around it go", "  Ann  ", 1, {}, "Ann"},
        {"nothing", "", 2, {}, "Player 3"},
        {"only spaces", "    ", 2, {}, "Player 3"},
        {"what the standings call one's own", "You", 1, {}, "Player 2"},
        {"the same in another case", " yOU ", 1, {}, "Player 2"},
        {"a second", "Ann", 1, {"Ann"}, "Ann 2"},
        {"a third, in another case", "ann", 2, {"Ann", "Ann 2"}, "ann 3"},
        {"the first number free", "Ann", 3, {"Ann", "", "Ann 3"}, "Ann 2"},
        {"a default another already has", "", 1, {"Player 2"}, "Player 2 2"},
        {"the longest, cut to fit its number", longest, 1, {longest}, std::string(22, 'x') + " 2"},
        {"unprintable characters", "A\tB", 0, {}, "A?B"},
    };
    // Each failure is labelled with its case's `what`, so the loop runs every case rather than
    // stopping at the first.
    for (const Case& c : cases) EXPECT_EQ(PersonName(c.asked, c.place, c.taken), c.name) << c.what;
}
}  // namespace
