#pragma once

#include <mutex>
#include <vector>

#include "platform/input/input_devices.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_Joystick;

// The devices over SDL2. Every SDL keyboard, mouse and joystick event is captured as SDL
// pumps it (an event watch), so the window's own event loop keeps all its events, and is
// stored in the buffer of each device that wants it. A device collects items only while it
// is acquired, and it can be acquired only while its window has input focus. The window
// handed to SetCooperativeLevel is the SDL window itself.

namespace platform {

struct ControllerInstance {
    std::int32_t id = -1;
    int index = -1;
};

// The object behind a DeviceEvent: a flag that the device sets when an item arrives.
struct EventFlag {
    bool signalled = false;
};

class SdlInputSystem;

class SdlInputDevice final : public InputDevice {
public:
    DeviceResult SetDataFormat(DataFormat format) override;
    DeviceResult SetCooperativeLevel(void* window, CooperativeLevel level) override;
    DeviceResult SetEventNotification(DeviceEvent* event) override;
    DeviceResult SetBufferSize(std::uint32_t items) override;
    DeviceResult SetRelativeAxes() override;
    // The axis identifier is its offset in the joystick layout.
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
    friend class SdlInputSystem;
    enum class Kind { Keyboard, Mouse, Controller };
    struct AxisRange {
        std::int32_t minimum = 0;
        std::int32_t maximum = 65535;
    };
    static constexpr int axisCount = 8;  // six axes and two sliders
    static constexpr int mouseButtons = 4;
    static constexpr int joystickHats = 4;
    static constexpr int joystickButtons = 128;

    SdlInputDevice(SdlInputSystem& system, Kind kind);
    void Take(const ::SDL_Event& event);
    void Store(std::uint32_t offset, std::uint32_t data, std::uint32_t timeStamp);
    void TakeKeyboard(const ::SDL_Event& event);
    void TakeMouse(const ::SDL_Event& event);
    void TakeController(const ::SDL_Event& event);
    DeviceResult ReadableLocked() const;
    void SetPointerCaptured(bool captured);

    SdlInputSystem& system;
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

// Starts SDL's joystick and event handling.
class SdlInputSystem final : public InputSystem {
public:
    SdlInputSystem();
    ~SdlInputSystem() override;
    SdlInputSystem(const SdlInputSystem&) = delete;
    SdlInputSystem& operator=(const SdlInputSystem&) = delete;

    bool EnumControllers(const std::function<bool(const ControllerInstance&)>& step) override;
    InputDevice* CreateController(const ControllerInstance& instance) override;
    InputDevice* CreateKeyboard() override;
    InputDevice* CreateMouse() override;
    void ReleaseDevice(InputDevice* device) override;

private:
    friend class SdlInputDevice;
    InputDevice* Add(SdlInputDevice* device);
    static int Watch(void* system, ::SDL_Event* event);

    std::mutex lock;
    std::vector<SdlInputDevice*> devices;
};

}  // namespace platform
