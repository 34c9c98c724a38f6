#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

union SDL_Event;
struct SDL_Window;
struct _SDL_Joystick;

// Buffered keyboard, mouse and game-controller devices over SDL2. Every SDL keyboard,
// mouse and joystick event is captured as SDL pumps it (an event watch), so the window's
// own event loop keeps all its events, and is stored in the buffer of each device that
// wants it. A device collects items only while it is acquired, and it can be acquired only
// while its window has input focus.

namespace platform {

enum class DeviceResult {
    Ok,
    Failed,       // bad request, or the device cannot do it
    NotAcquired,  // the device was not acquired (or its window has no focus)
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

// Set when data arrives for the device that registered it; nothing has to wait on it.
struct DeviceEvent {
    bool signalled = false;
};

struct ControllerInstance {
    std::int32_t id = -1;
    int index = -1;
};

class InputSystem;

class InputDevice {
public:
    DeviceResult SetDataFormat(DataFormat format);
    DeviceResult SetCooperativeLevel(void* window, CooperativeLevel level);
    DeviceResult SetEventNotification(DeviceEvent* event);
    DeviceResult SetBufferSize(std::uint32_t items);
    // Mouse axes report relative motion; only a mouse accepts this.
    DeviceResult SetRelativeAxes();
    DeviceResult SetRange(std::uint32_t axisOffset, std::int32_t minimum, std::int32_t maximum);
    DeviceResult GetCapabilities(DeviceCapabilities& caps);
    // UTF-16, zero-terminated within capacity.
    DeviceResult GetProductName(char16_t* text, std::size_t capacity);
    // Calls step with the offset of each axis and slider until it returns false.
    DeviceResult EnumAxes(const std::function<bool(std::uint32_t offset)>& step);

    DeviceResult Acquire();
    DeviceResult Unacquire();
    DeviceResult Poll();
    DeviceResult PeekCount(std::uint32_t& count);
    // Takes the oldest item; count becomes 1, or 0 when the buffer is empty.
    DeviceResult Read(DeviceItem& item, std::uint32_t& count);

private:
    friend class InputSystem;
    enum class Kind { Keyboard, Mouse, Controller };
    struct AxisRange {
        std::int32_t minimum = 0;
        std::int32_t maximum = 65535;
    };
    static constexpr int axisCount = 8;  // six axes and two sliders
    static constexpr int mouseButtons = 4;
    static constexpr int joystickHats = 4;
    static constexpr int joystickButtons = 128;

    InputDevice(InputSystem& system, Kind kind);
    void Take(const ::SDL_Event& event);
    void Store(std::uint32_t offset, std::uint32_t data, std::uint32_t timeStamp);
    void TakeKeyboard(const ::SDL_Event& event);
    void TakeMouse(const ::SDL_Event& event);
    void TakeController(const ::SDL_Event& event);
    DeviceResult ReadableLocked() const;
    void SetPointerCaptured(bool captured);

    InputSystem& system;
    const Kind kind;
    ::_SDL_Joystick* joystick = nullptr;  // controllers only
    std::int32_t joystickId = -1;
    DataFormat format = DataFormat::None;
    ::SDL_Window* window = nullptr;
    std::uint32_t windowId = 0;
    CooperativeLevel level = CooperativeLevel::NonExclusiveForeground;
    DeviceEvent* notification = nullptr;
    AxisRange ranges[axisCount];

    // Shared with the event watch, under the system's lock.
    bool focused = false;
    bool acquired = false;
    bool lost = false;
    bool unplugged = false;
    bool pointerCaptured = false;  // touched by the owning thread only
    std::vector<DeviceItem> ring;
    std::size_t head = 0;
    std::size_t count = 0;
};

// The input object: starts SDL's joystick and event handling and owns the devices.
class InputSystem {
public:
    // Null when SDL cannot start its joystick and event subsystems.
    static InputSystem* Create();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Calls step for each attached controller until it returns false.
    bool EnumControllers(const std::function<bool(const ControllerInstance&)>& step);
    InputDevice* CreateController(const ControllerInstance& instance);
    InputDevice* CreateKeyboard();
    InputDevice* CreateMouse();
    void ReleaseDevice(InputDevice* device);

private:
    friend class InputDevice;
    InputSystem() = default;
    InputDevice* Add(InputDevice* device);
    static int Watch(void* system, ::SDL_Event* event);

    std::mutex lock;
    std::vector<InputDevice*> devices;
};

}  // namespace platform
