// How the plug-in reads its keyboard and mouse, on every system: the same input sent as
// the system's own gives the same states, events, deltas and characters.
#include "tests/input/device_fixture.h"

TEST_F(InputDevices, KeyPressHoldReleaseAndDoublePress)
{
    Key(17, true);
    EXPECT_EQ(Poll(), 1);
    EXPECT_EQ(input->GetState(17), StateDown);  // a first press pairs with nothing
    EXPECT_EQ(Drain(), std::vector<InputEvent>{Word(17, StateDown)});
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(input->GetState(17), StateDown);  // held

    Key(17, false);
    Poll();
    EXPECT_EQ(input->GetState(17), 0);
    EXPECT_EQ(Drain(), std::vector<InputEvent>{Word(17, 0)});

    Key(17, true);
    Poll();
    EXPECT_EQ(input->GetState(17), StateDown | StateDoublePress);

    input->SetDoublePressTime(10);
    Key(17, false);
    Pause(30);
    Key(17, true);
    Poll();
    EXPECT_EQ(input->GetState(17), StateDown);

    input->SetDoublePressTime(-1);  // a negative interval pairs no presses
    Key(17, false);
    Key(17, true);
    Poll();
    EXPECT_EQ(input->GetState(17), StateDown);
    Key(17, false);
}

TEST_F(InputDevices, EventsComeOutNewestFirst)
{
    Key(30, true);
    Key(31, true);
    Button(0, true);
    EXPECT_EQ(Poll(), 3);
    // Mouse before keyboard in the queue, so the keys come out first.
    EXPECT_EQ(Drain(), (std::vector<InputEvent>{Word(31, StateDown), Word(30, StateDown), Word(259, StateDown)}));
    EXPECT_EQ(input->PopEvent(), 0u);
    Poll();
    EXPECT_EQ(input->PopEvent(), 0u);  // the queue lives for one poll
    EXPECT_EQ(input->GetState(30), StateDown);
    Key(30, false);
    Key(31, false);
    Button(0, false);
}

TEST_F(InputDevices, MouseDeltasLastOnePollAxisStatesStay)
{
    Motion(5, -3);
    Motion(2, 0);
    Wheel(1);
    EXPECT_EQ(Poll(), 4);
    EXPECT_EQ(input->mouseDeltaX, 7);
    EXPECT_EQ(input->mouseDeltaY, -3);
    EXPECT_EQ(input->mouseDeltaZ, 120);
    EXPECT_EQ(input->GetState(256), 2);
    EXPECT_EQ(input->GetState(257), 65533);  // -3 in 16 bits
    EXPECT_EQ(input->GetState(258), 120);

    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(input->mouseDeltaX, 0);
    EXPECT_EQ(input->mouseDeltaY, 0);
    EXPECT_EQ(input->mouseDeltaZ, 0);
    EXPECT_EQ(input->GetState(256), 2);
    EXPECT_EQ(input->GetState(257), 65533);
}

TEST_F(InputDevices, MouseButtonsInDeviceOrder)
{
    for (int button = 0; button < 4; ++button) {
        const KeyCode code = 259 + button;
        Button(button, true);
        Poll();
        EXPECT_EQ(input->GetState(code), StateDown) << code;
        Button(button, false);
        Poll();
        EXPECT_EQ(input->GetState(code), 0) << code;
    }
    Button(4, true);  // the mouse format has four buttons
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(input->GetState(263), 0);
    Button(4, false);
}

TEST_F(InputDevices, FullQueueLeavesTheRestForTheNextPoll)
{
    for (int i = 0; i < 100; ++i)
        Motion(1, 0);
    for (int i = 0; i < 100; ++i) {
        Key(57, true);
        Key(57, false);
    }
    Key(57, true);
    EXPECT_EQ(Poll(), 301);
    EXPECT_EQ(Drain().size(), 256u);
    EXPECT_EQ(input->mouseDeltaX, 100);
    EXPECT_EQ(input->GetState(57), 0);  // 156 key events read, the last a release

    EXPECT_EQ(Poll(), 45);
    EXPECT_EQ(Drain().size(), 45u);
    EXPECT_EQ(input->GetState(57), StateDown | StateDoublePress);
    Key(57, false);
}

TEST_F(InputDevices, AcquisitionFollowsWindowFocus)
{
    Key(32, true);
    Poll();
    Focus(false);
    Key(32, false);  // not seen: the window has no focus
    Motion(4, 4);
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(input->GetState(32), StateDown);
    EXPECT_EQ(input->mouseDeltaX, 0);

    Focus(true);
    Poll();
    Key(32, true);
    Poll();
    EXPECT_EQ(input->GetState(32) & StateDown, StateDown);
    Key(32, false);
    Poll();
    EXPECT_EQ(input->GetState(32), 0);
}

TEST_F(InputDevices, LastCharFollowsLayoutShiftAndCapsLock)
{
    const struct {
        KeyCode key;
        bool shift;
        bool capsLock;
        char expected;
    } cases[] = {
        {30, false, false, 'a'}, {30, true, false, 'A'}, {30, false, true, 'A'}, {30, true, true, 'a'},
        {2, false, false, '1'},  {2, true, false, '!'},  {2, false, true, '1'},  {53, true, false, '?'},
        {57, false, false, ' '}, {28, false, false, '\r'}, {59, false, false, 0},  // Space, Return, F1
    };
    for (const auto& c : cases) {
        Modifiers(c.shift, c.capsLock);
        Key(c.key, true);
        Key(c.key, false);
        Poll();
        EXPECT_EQ(input->GetLastChar(), c.expected) << c.key << " shift " << c.shift << " caps lock " << c.capsLock;
    }
    Modifiers(false, false);
    Poll();
    EXPECT_EQ(input->GetLastChar(), 0);  // no press in this poll

    Key(48, true);
    Key(200, true);  // B, then Up: a later key without a character clears it
    Poll();
    EXPECT_EQ(input->GetLastChar(), 0);
    Key(48, false);
    Key(200, false);
}
