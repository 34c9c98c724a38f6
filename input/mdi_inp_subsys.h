#pragma once

#include "input/input_subsystem.h"

// The plug-in's one object: the operations of InputSubsystem over the library-wide device
// layer. Created by the first GetInterface; destroyed by the ReleaseInterface that drops
// the last reference, or when the library unloads.
class MDIInpSubsys final : public InputSubsystem {
public:
    explicit MDIInpSubsys(void* module);
    ~MDIInpSubsys();
    MDIInpSubsys(const MDIInpSubsys&) = delete;
    MDIInpSubsys& operator=(const MDIInpSubsys&) = delete;

    bool Initialize(InputInitData* data) override;
    bool IsInitialized() override;
    int Poll() override;
    InputEvent PopEvent() override;
    int GetState(KeyCode code) override;
    void SetDoublePressTime(int milliseconds) override;
    const char16_t* GetControllerName(int unused, int index) override;
    KeyCode CodeFromName(const char* name) override;
    const char* NameFromCode(KeyCode code) override;
    char GetLastChar() override;
    void Reserved() override;
};

// The library's own module handle: recorded by the load notification and by the
// constructor, forgotten when the object goes.
extern void* moduleHandle;
