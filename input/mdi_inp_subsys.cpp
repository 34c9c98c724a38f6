#include "input/mdi_inp_subsys.h"

#include <SDL.h>

void* moduleHandle = nullptr;

MDIInpSubsys::MDIInpSubsys(void* module) { moduleHandle = module; }

MDIInpSubsys::~MDIInpSubsys() { moduleHandle = nullptr; }

bool MDIInpSubsys::Initialize(InputInitData*) { return true; }

bool MDIInpSubsys::IsInitialized()
{
    SDL_LogDebug(SDL_LOG_CATEGORY_INPUT, "MDIInpSubsys::IsInitialized\n");
    return initialized != 0;
}

int MDIInpSubsys::Poll()
{
    mouseDeltaX = 0;
    mouseDeltaY = 0;
    mouseDeltaZ = 0;
    lastChar = 0;
    return 0;
}

InputEvent MDIInpSubsys::PopEvent() { return 0; }

int MDIInpSubsys::GetState(KeyCode) { return 0; }

void MDIInpSubsys::SetDoublePressTime(int) {}

const char16_t* MDIInpSubsys::GetControllerName(int, int) { return u""; }

KeyCode MDIInpSubsys::CodeFromName(const char*) { return -1; }

const char* MDIInpSubsys::NameFromCode(KeyCode) { return nullptr; }

char MDIInpSubsys::GetLastChar() { return lastChar; }

void MDIInpSubsys::Reserved() {}
