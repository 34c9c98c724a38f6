#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The name a person plays under in a game, as the host decides it for everyone: the name
// they asked for without the spaces around it; "Player N" (N their place, counting from 1)
// when that leaves nothing, or would read "You", which every machine's standings call its
// own person; then, when another in the game already has it (in any case), followed by
// the first number from 2 that makes it theirs alone ("Ann 2", "Ann 3"), cut to fit.
std::string PersonName(const std::string& asked, std::size_t place, const std::vector<std::string>& taken);
