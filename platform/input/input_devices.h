#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// Buffered keyboard, mouse and game-controller devices: the input object, the devices it
// creates and their data formats, cooperative levels, properties, acquisition and buffered
// items. Each system has its own implementation behind these classes: DirectInput 8 on
// Windows, SDL2 elsewhere.

namespace platform {

enum class DeviceResult {
    Ok,
    Failed,       // bad request, or the device cannot do it
    NotAcquired,  // the device was not acquired (or its window is not in the foreground)
    InputLost,    // the device was acquired and lost it: focus left, or it was unplugged
};

// Item layouts. Keyboard: offset = key code (set-1 scan code), data 0x80 down / 0 up.
// Mouse: X 0, Y 4, wheel 8 (relative motion; the wheel 120 per notch, positive away from
// the user), buttons 12-15. Joystick: axes 0-20, sliders 24/28, hats 32-44 (hundredths of
// degrees, 0xFFFFFFFF centred), buttons 48-175.
enum class DataFormat { None, Keyboard, Mouse, Joystick };

enum class CooperativeLevel { NonExclusiveForeground, ExclusiveForeground };

struct DeviceItem {
    std::uint32_t offset = 0;
    std::uint32_t data = 0;
    std::uint32_t timeStamp = 0;  // milliseconds
};

struct DeviceCapabilities {
    std::uint32_t axes = 0;
    std::uint32_t buttons = 0;
    std::uint32_t povs = 0;
};

// A notification event: an auto-reset event object that a device signals when data
// arrives for it. Nothing has to wait on it.
class DeviceEvent {
public:
    DeviceEvent() = default;
    ~DeviceEvent() { Close(); }
    DeviceEvent(const DeviceEvent&) = delete;
    DeviceEvent& operator=(const DeviceEvent&) = delete;

    // A new event, not signalled, in place of any earlier one; false when the system
    // cannot make one.
    bool Create();
    void Close();
    // The system's event object; null before Create.
    void* Handle() const { return handle; }

private:
    void* handle = nullptr;
};

// How the enumeration names an attached controller to CreateController; each system has
// its own.
struct ControllerInstance;

class InputDevice {
public:
    virtual ~InputDevice() = default;

    virtual DeviceResult SetDataFormat(DataFormat format) = 0;
    // window is the one handed to the plug-in's Initialize.
    virtual DeviceResult SetCooperativeLevel(void* window, CooperativeLevel level) = 0;
    virtual DeviceResult SetEventNotification(DeviceEvent* event) = 0;
    virtual DeviceResult SetBufferSize(std::uint32_t items) = 0;
    // Mouse axes report relative motion; only a mouse accepts this.
    virtual DeviceResult SetRelativeAxes() = 0;
    // axis is an identifier that EnumAxes gave.
    virtual DeviceResult SetRange(std::uint32_t axis, std::int32_t minimum, std::int32_t maximum) = 0;
    virtual DeviceResult GetCapabilities(DeviceCapabilities& caps) = 0;
    // UTF-16, zero-terminated within capacity; the text is left as it was on failure.
    virtual DeviceResult GetProductName(char16_t* text, std::size_t capacity) = 0;
    // Calls step with the identifier of each axis and slider until it returns false.
    virtual DeviceResult EnumAxes(const std::function<bool(std::uint32_t axis)>& step) = 0;

    virtual DeviceResult Acquire() = 0;
    virtual DeviceResult Unacquire() = 0;
    virtual DeviceResult Poll() = 0;
    // The number of buffered items, which stay buffered.
    virtual DeviceResult PeekCount(std::uint32_t& count) = 0;
    // Takes the oldest item; count becomes 1, or 0 when the buffer is empty.
    virtual DeviceResult Read(DeviceItem& item, std::uint32_t& count) = 0;
};

// The input object: starts the system's input and owns the devices it creates.
class InputSystem {
public:
    // Null when the system's input cannot start. programInstance is the one handed to the
    // plug-in's Initialize.
    static InputSystem* Create(void* programInstance);
    virtual ~InputSystem() = default;

    // Calls step for each attached controller until it returns false; false when the
    // controllers cannot be listed.
    virtual bool EnumControllers(const std::function<bool(const ControllerInstance&)>& step) = 0;
    // Null when the device cannot be created.
    virtual InputDevice* CreateController(const ControllerInstance& instance) = 0;
    virtual InputDevice* CreateKeyboard() = 0;
    virtual InputDevice* CreateMouse() = 0;
    virtual void ReleaseDevice(InputDevice* device) = 0;
};

}  // namespace platform
