/*
 * Implements each InputSubsystem operation by forwarding it to the library-wide device layer,
 * state table and key-name table. The object keeps no data of its own beyond the base members.
 */
#include "input/mdi_inp_subsys.h"

#include "input/device_layer.h"
#include "input/input_state.h"
#include "input/key_names.h"
#include "platform/input/debug_output.h"

// Shared with the library's load notification, which may set it before any object exists.
void* moduleHandle = nullptr;

MDIInpSubsys::MDIInpSubsys(void* module) { moduleHandle = module; }

MDIInpSubsys::~MDIInpSubsys()
{
    // Devices go before the handle is forgotten, while the library's handle is still recorded.
    ReleaseDevices();
    moduleHandle = nullptr;
}

bool MDIInpSubsys::Initialize(InputInitData* data)
{
    if (data == nullptr)
        return false;
    // Device setup reports which devices it opened by setting bits in deviceFlags.
    return SetUpDevices(*data, deviceFlags);
}

bool MDIInpSubsys::IsInitialized()
{
    platform::DebugOutput("MDIInpSubsys::IsInitialized\n");
    return initialized != 0;
}

// Poll receives the object itself, so it can write the mouse deltas and lastChar.
int MDIInpSubsys::Poll() { return PollDevices(*this); }

InputEvent MDIInpSubsys::PopEvent() { return TakeNewestEvent(); }

int MDIInpSubsys::GetState(KeyCode code) { return StateOf(code); }

void MDIInpSubsys::SetDoublePressTime(int milliseconds) { SetDoublePressInterval(milliseconds); }

const char16_t* MDIInpSubsys::GetControllerName(int, int index) { return ControllerName(index); }

KeyCode MDIInpSubsys::CodeFromName(const char* name) { return KeyCodeFromName(name); }

const char* MDIInpSubsys::NameFromCode(KeyCode code) { return NameFromKeyCode(code); }

char MDIInpSubsys::GetLastChar() { return lastChar; }

void MDIInpSubsys::Reserved() {}
