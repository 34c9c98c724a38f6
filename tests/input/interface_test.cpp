#include <gtest/gtest.h>

#include "input/input_subsystem.h"

TEST(InputInterface, ReferenceCountingSharesAndDestroysTheObject)
{
    InputSubsystem* first = GetInterface();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetInterface(), first);
    EXPECT_FALSE(ReleaseInterface());  // one reference left, the object lives on
    EXPECT_EQ(first->GetState(1), 0);
    EXPECT_TRUE(ReleaseInterface());   // the last reference destroys it
    EXPECT_TRUE(ReleaseInterface());   // nothing left to release

    InputSubsystem* again = GetInterface();  // a new object with a count of one
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(ReleaseInterface());
}

TEST(InputInterface, ObjectWithoutDevicesReadsNothing)
{
    InputSubsystem* input = GetInterface();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->deviceFlags, 0);
    input->mouseDeltaX = 5;
    input->mouseDeltaY = -5;
    input->mouseDeltaZ = 120;
    EXPECT_EQ(input->Poll(), 0);
    EXPECT_EQ(input->mouseDeltaX, 0);
    EXPECT_EQ(input->mouseDeltaY, 0);
    EXPECT_EQ(input->mouseDeltaZ, 0);
    for (KeyCode code : {0, 1, 57, 256, 259, 276, 1695})
        EXPECT_EQ(input->GetState(code), 0) << code;
    for (KeyCode outside : {-1, 1696, 100000})
        EXPECT_EQ(input->GetState(outside), 0) << outside;
    EXPECT_EQ(input->PopEvent(), 0u);
    EXPECT_FALSE(input->IsInitialized());

    // Without a window the keyboard, the mouse and every controller are left out.
    InputInitData noWindow{nullptr, nullptr};
    EXPECT_TRUE(input->Initialize(&noWindow));
    EXPECT_EQ(input->deviceFlags, HasControllers);
    input->mouseDeltaX = 5;
    EXPECT_EQ(input->Poll(), 0);
    EXPECT_EQ(input->mouseDeltaX, 0);
    EXPECT_EQ(input->GetState(1), 0);
    EXPECT_FALSE(input->Initialize(nullptr));
    EXPECT_TRUE(ReleaseInterface());
}
