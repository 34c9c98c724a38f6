/*
 * Walks both trees together in the same child order and stops at the first difference. An ASSERT
 * failure returns only from the current call, so the parent call still checks the remaining
 * siblings.
 */
#pragma once

#include "sim/level/level.h"

#include <gtest/gtest.h>

#include <cstring>

// Two quadtrees alike node for node: centres, children and the leaves' triangles.
inline void ExpectSameTree(const QuadNode& a, const QuadNode& b) {
    ASSERT_EQ(a.centerX, b.centerX);
    ASSERT_EQ(a.centerZ, b.centerZ);
    ASSERT_EQ(a.triangleCount, b.triangleCount);
    if (a.triangleCount > 0) {
        ASSERT_EQ(std::memcmp(a.triangles, b.triangles, sizeof(Triangle) * a.triangleCount), 0);
    }
    for (int s = 0; s < 4; ++s) {
        ASSERT_EQ(a.children[s] == nullptr, b.children[s] == nullptr);
        if (a.children[s]) ExpectSameTree(*a.children[s], *b.children[s]);
    }
}
