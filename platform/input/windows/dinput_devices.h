#pragma once

#define DIRECTINPUT_VERSION 0x0800
#include <dinput.h>

#include "platform/input/input_devices.h"

// The devices over DirectInput 8: the system keyboard and mouse and every attached game
// controller, in the data formats c_dfDIKeyboard, c_dfDIMouse and c_dfDIJoystick2, whose
// item offsets are the ones the device layer reads. The window handed to
// SetCooperativeLevel is the game's HWND.

namespace platform {

struct ControllerInstance {
    GUID instance;
};

// What a DirectInput result tells the device layer: every success code is Ok (an
// overflowed buffer still gives its items, acquiring twice has no effect); not acquired
// and lost input are told apart from every other failure.
DeviceResult ResultOf(HRESULT result);

// A product name into the caller's text: zero-terminated within capacity, also when the
// name fills its own buffer without a terminator.
void CopyName(const WCHAR* name, std::size_t nameCapacity, char16_t* text, std::size_t capacity);

class DirectInputDevice final : public InputDevice {
public:
    // Takes over the reference.
    explicit DirectInputDevice(IDirectInputDevice8A* device);
    ~DirectInputDevice() override;
    DirectInputDevice(const DirectInputDevice&) = delete;
    DirectInputDevice& operator=(const DirectInputDevice&) = delete;

    DeviceResult SetDataFormat(DataFormat format) override;
    DeviceResult SetCooperativeLevel(void* window, CooperativeLevel level) override;
    DeviceResult SetEventNotification(DeviceEvent* event) override;
    DeviceResult SetBufferSize(std::uint32_t items) override;
    DeviceResult SetRelativeAxes() override;
    // The axis identifier is the object's type identifier from the enumeration.
    DeviceResult SetRange(std::uint32_t axis, std::int32_t minimum, std::int32_t maximum) override;
    DeviceResult GetCapabilities(DeviceCapabilities& caps) override;
    DeviceResult GetProductName(char16_t* text, std::size_t capacity) override;
    DeviceResult EnumAxes(const std::function<bool(std::uint32_t axis)>& step) override;

    DeviceResult Acquire() override;
    DeviceResult Unacquire() override;
    DeviceResult Poll() override;
    DeviceResult PeekCount(std::uint32_t& count) override;
    DeviceResult Read(DeviceItem& item, std::uint32_t& count) override;

private:
    DeviceResult SetWord(REFGUID property, DWORD value);

    IDirectInputDevice8A* device;
};

class DirectInputSystem final : public InputSystem {
public:
    // Takes over the reference.
    explicit DirectInputSystem(IDirectInput8A* input);
    ~DirectInputSystem() override;
    DirectInputSystem(const DirectInputSystem&) = delete;
    DirectInputSystem& operator=(const DirectInputSystem&) = delete;

    bool EnumControllers(const std::function<bool(const ControllerInstance&)>& step) override;
    InputDevice* CreateController(const ControllerInstance& instance) override;
    InputDevice* CreateKeyboard() override;
    InputDevice* CreateMouse() override;
    void ReleaseDevice(InputDevice* device) override;

private:
    InputDevice* NewDevice(REFGUID instance);

    IDirectInput8A* input;
};

}  // namespace platform
