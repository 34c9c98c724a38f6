/*
 * Implements the input devices over SDL2. An event watch, registered by the system object, runs on
 * whichever thread pumps SDL events; it takes the system's mutex and hands every event to each
 * registered device's Take. The owning thread configures a device (format, window, buffer, ranges)
 * only while it is not acquired, then acquires it and drains items with PeekCount and Read under
 * the same mutex. Pointer capture for an exclusive mouse is switched only on the owning thread,
 * and a read that finds input lost releases it.
 */
#include "platform/input/linux/sdl_devices.h"

#include <SDL.h>

#include <algorithm>

namespace platform {
namespace {

// UTF-8 to UTF-16, zero-terminated within capacity; malformed bytes become U+FFFD and a
// surrogate pair is never split by the end of the buffer.
void Utf8ToUtf16(const char* text, char16_t* out, std::size_t capacity)
{
    std::size_t used = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        char32_t c = 0xFFFD;
        // The lead byte gives the count of continuation bytes; stray continuation bytes
        // (0x80..0xBF) and 0xF8 and above count as malformed.
        int extra = *p >= 0xF8 ? -1 : *p >= 0xF0 ? 3 : *p >= 0xE0 ? 2 : *p >= 0xC0 ? 1 : *p >= 0x80 ? -1 : 0;
        if (extra == 0) {
            c = *p++;
        } else if (extra < 0) {
            ++p;
        } else {
            // The mask keeps the lead byte's payload bits: 0x1F for two-byte, 0x0F for three-byte
            // and 0x07 for four-byte sequences.
            char32_t value = *p++ & (0x3F >> extra);
            int i = 0;
            // The loop stops at the first byte that is not a continuation, including the
            // terminating zero, so a truncated sequence never reads past the string; that byte is
            // decoded next.
            for (; i < extra && (*p & 0xC0) == 0x80; ++i)
                value = (value << 6) | (*p++ & 0x3F);
            if (i == extra && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF))
                c = value;
        }
        const std::size_t units = c > 0xFFFF ? 2 : 1;
        // Using >= keeps one unit free for the terminator: with capacity 4 and 2 units used, a
        // pair needs 2 more, and 4 >= 4 ends the copy before the pair.
        if (used + units >= capacity)
            break;
        if (units == 2) {
            // For example, U+1F600 leaves 0xF600 after subtracting 0x10000, giving 0xD800 + 0x3D =
            // 0xD83D and 0xDC00 + 0x200 = 0xDE00.
            out[used++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out[used++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out[used++] = static_cast<char16_t>(c);
        }
    }
    if (capacity > 0)
        out[used] = 0;
}

}  // namespace

// ---- DeviceEvent ----

bool DeviceEvent::Create()
{
    // Close runs first, so a second Create frees the earlier flag.
    Close();
    handle = new EventFlag;
    return true;
}

void DeviceEvent::Close()
{
    delete static_cast<EventFlag*>(handle);
    handle = nullptr;
}

// ---- SdlInputDevice: set-up ----

SdlInputDevice::SdlInputDevice(SdlInputSystem& owner, Kind deviceKind) : system(owner), kind(deviceKind) {}

DeviceResult SdlInputDevice::SetDataFormat(DataFormat wanted)
{
    // Only the format that matches the device's kind is accepted.
    const DataFormat own = kind == Kind::Keyboard ? DataFormat::Keyboard
                         : kind == Kind::Mouse    ? DataFormat::Mouse
                                                  : DataFormat::Joystick;
    std::lock_guard guard(system.lock);
    if (wanted != own || acquired)
        return DeviceResult::Failed;
    format = wanted;
    return DeviceResult::Ok;
}

DeviceResult SdlInputDevice::SetCooperativeLevel(void* handle, CooperativeLevel wanted)
{
    auto* sdlWindow = static_cast<SDL_Window*>(handle);
    // SDL uses 0 for "no window", so a null or invalid handle fails.
    const Uint32 id = sdlWindow != nullptr ? SDL_GetWindowID(sdlWindow) : 0;
    if (id == 0)
        return DeviceResult::Failed;
    const bool hasFocus = (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
    std::lock_guard guard(system.lock);
    if (acquired)
        return DeviceResult::Failed;
    window = sdlWindow;
    windowId = id;
    level = wanted;
    // Focus is sampled here because Acquire refuses an unfocused window.
    focused = hasFocus;
    return DeviceResult::Ok;
}

DeviceResult SdlInputDevice::SetEventNotification(DeviceEvent* event)
{
    std::lock_guard guard(system.lock);
    if (acquired)
        return DeviceResult::Failed;
    notification = event;
    return DeviceResult::Ok;
}

DeviceResult SdlInputDevice::SetBufferSize(std::uint32_t items)
{
    std::lock_guard guard(system.lock);
    if (acquired)
        return DeviceResult::Failed;
    // Resizing drops any pending items and restarts the ring at slot 0.
    ring.assign(items, DeviceItem{});
    head = 0;
    count = 0;
    return DeviceResult::Ok;
}

DeviceResult SdlInputDevice::SetRelativeAxes()
{
    return kind == Kind::Mouse ? DeviceResult::Ok : DeviceResult::Failed;
}

DeviceResult SdlInputDevice::SetRange(std::uint32_t axis, std::int32_t minimum, std::int32_t maximum)
{
    // An axis identifier is the byte offset of a four-byte value: offset 8 is index 2 and offset
    // 28 is index 7, while offset 32 or any offset not divisible by 4 fails.
    const std::uint32_t index = axis / 4;
    if (kind != Kind::Controller || axis % 4 != 0 || index >= axisCount || minimum > maximum)
        return DeviceResult::Failed;
    std::lock_guard guard(system.lock);
    ranges[index] = {minimum, maximum};
    return DeviceResult::Ok;
}

DeviceResult SdlInputDevice::GetCapabilities(DeviceCapabilities& caps)
{
    switch (kind) {
    case Kind::Keyboard:
        // The keyboard reports one button for each of 256 key codes; the mouse reports three axes.
        caps = {0, 256, 0};
        break;
    case Kind::Mouse:
        caps = {3, mouseButtons, 0};
        break;
    case Kind::Controller:
        // A negative SDL count, which signals an error, clamps to 0.
        caps.axes = static_cast<std::uint32_t>(std::clamp(SDL_JoystickNumAxes(joystick), 0, axisCount));
        caps.buttons = static_cast<std::uint32_t>(std::clamp(SDL_JoystickNumButtons(joystick), 0, joystickButtons));
        caps.povs = static_cast<std::uint32_t>(std::clamp(SDL_JoystickNumHats(joystick), 0, joystickHats));
        break;
    }
    return DeviceResult::Ok;
}

DeviceResult SdlInputDevice::GetProductName(char16_t* text, std::size_t capacity)
{
    if (text == nullptr || capacity == 0)
        return DeviceResult::Failed;
    // SDL_JoystickName can return null, which is checked next.
    const char* name = kind == Kind::Keyboard ? "Keyboard" : kind == Kind::Mouse ? "Mouse" : SDL_JoystickName(joystick);
    if (name == nullptr)
        return DeviceResult::Failed;
    Utf8ToUtf16(name, text, capacity);
    return DeviceResult::Ok;
}

DeviceResult SdlInputDevice::EnumAxes(const std::function<bool(std::uint32_t)>& step)
{
    if (kind != Kind::Controller)
        return DeviceResult::Failed;
    const int axes = std::clamp(SDL_JoystickNumAxes(joystick), 0, axisCount);
    for (int axis = 0; axis < axes; ++axis) {
        // The identifiers handed out are the same offsets that SetRange accepts.
        if (!step(static_cast<std::uint32_t>(axis) * 4))
            break;
    }
    return DeviceResult::Ok;
}

// ---- SdlInputDevice: acquisition and reading ----

DeviceResult SdlInputDevice::Acquire()
{
    {
        std::lock_guard guard(system.lock);
        // Setup that is incomplete, or an unplugged device, is a hard failure; a missing focus
        // only gives NotAcquired, so the caller can try again.
        if (format == DataFormat::None || windowId == 0 || unplugged)
            return DeviceResult::Failed;
        if (!focused)
            return DeviceResult::NotAcquired;
        // Acquiring an already acquired device keeps its pending items.
        if (!acquired) {
            acquired = true;
            lost = false;
            head = 0;
            count = 0;
        }
    }
    // The capture call stays outside the lock so that SDL is never called while the event watch
    // could be waiting on that lock.
    if (kind == Kind::Mouse && level == CooperativeLevel::ExclusiveForeground)
        SetPointerCaptured(true);
    return DeviceResult::Ok;
}

DeviceResult SdlInputDevice::Unacquire()
{
    {
        std::lock_guard guard(system.lock);
        acquired = false;
        lost = false;
        head = 0;
        count = 0;
    }
    // This runs for every kind, because SetPointerCaptured does nothing unless a capture is
    // active.
    SetPointerCaptured(false);
    return DeviceResult::Ok;
}

// The caller must hold the system's lock; lost separates InputLost from a plain NotAcquired.
DeviceResult SdlInputDevice::ReadableLocked() const
{
    if (acquired)
        return DeviceResult::Ok;
    return lost ? DeviceResult::InputLost : DeviceResult::NotAcquired;
}

DeviceResult SdlInputDevice::Poll()
{
    std::lock_guard guard(system.lock);
    return ReadableLocked();
}

DeviceResult SdlInputDevice::PeekCount(std::uint32_t& pending)
{
    DeviceResult result;
    {
        std::lock_guard guard(system.lock);
        result = ReadableLocked();
        if (result == DeviceResult::Ok)
            pending = static_cast<std::uint32_t>(count);
    }
    // A lost device gives up the pointer here, on the owning thread, because capture is never
    // switched inside the watch.
    if (result == DeviceResult::InputLost)
        SetPointerCaptured(false);
    return result;
}

DeviceResult SdlInputDevice::Read(DeviceItem& item, std::uint32_t& taken)
{
    DeviceResult result;
    {
        std::lock_guard guard(system.lock);
        result = ReadableLocked();
        if (result == DeviceResult::Ok) {
            // An empty ring still returns Ok, with taken set to 0.
            taken = count > 0 ? 1 : 0;
            if (count > 0) {
                item = ring[head];
                head = (head + 1) % ring.size();
                --count;
            }
        }
    }
    if (result == DeviceResult::InputLost)
        SetPointerCaptured(false);
    return result;
}

// Relative mouse mode hides and captures the pointer; it is switched from the owning
// thread only, never from inside the event watch.
void SdlInputDevice::SetPointerCaptured(bool captured)
{
    if (captured == pointerCaptured)
        return;
    pointerCaptured = captured;
    // Once the video subsystem has shut down, only the flag is updated.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

// ---- SdlInputSystem ----

InputSystem* InputSystem::Create(void*)
{
    // The joystick subsystem started here is shut down again by the destructor.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return nullptr;
    return new SdlInputSystem;
}

SdlInputSystem::SdlInputSystem() { SDL_AddEventWatch(&SdlInputSystem::Watch, this); }

SdlInputSystem::~SdlInputSystem()
{
    // The watch is removed first, so no event reaches devices while they are released;
    // ReleaseDevice erases each device, which ends the loop.
    SDL_DelEventWatch(&SdlInputSystem::Watch, this);
    while (!devices.empty())
        ReleaseDevice(devices.back());
    // After SDL_Quit there is nothing left to shut down.
    if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

int SdlInputSystem::Watch(void* owner, SDL_Event* event)
{
    auto* system = static_cast<SdlInputSystem*>(owner);
    // The lock covers the whole walk, so a device cannot be released while it is taking an event.
    std::lock_guard guard(system->lock);
    for (SdlInputDevice* device : system->devices)
        device->Take(*event);
    return 1;
}

bool SdlInputSystem::EnumControllers(const std::function<bool(const ControllerInstance&)>& step)
{
    const int attached = SDL_NumJoysticks();
    if (attached < 0)
        return false;
    for (int index = 0; index < attached; ++index) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        // Negative instance IDs are skipped, and a false return from step stops the walk.
        if (id >= 0 && !step(ControllerInstance{id, index}))
            break;
    }
    return true;
}

InputDevice* SdlInputSystem::Add(SdlInputDevice* device)
{
    std::lock_guard guard(lock);
    devices.push_back(device);
    return device;
}

InputDevice* SdlInputSystem::CreateController(const ControllerInstance& instance)
{
    // Device indexes shift when a controller is attached or removed, so the index must still map
    // to the enumerated ID.
    if (instance.index < 0 || SDL_JoystickGetDeviceInstanceID(instance.index) != instance.id)
        return nullptr;
    SDL_Joystick* opened = SDL_JoystickOpen(instance.index);
    if (opened == nullptr)
        return nullptr;
    auto* device = new SdlInputDevice(*this, SdlInputDevice::Kind::Controller);
    device->joystick = opened;
    device->joystickId = instance.id;
    return Add(device);
}

InputDevice* SdlInputSystem::CreateKeyboard()
{
    return Add(new SdlInputDevice(*this, SdlInputDevice::Kind::Keyboard));
}

InputDevice* SdlInputSystem::CreateMouse() { return Add(new SdlInputDevice(*this, SdlInputDevice::Kind::Mouse)); }

void SdlInputSystem::ReleaseDevice(InputDevice* released)
{
    if (released == nullptr)
        return;
    auto* device = static_cast<SdlInputDevice*>(released);  // every device here is one of ours
    // Unacquiring first clears the buffer and releases any pointer capture.
    device->Unacquire();
    {
        std::lock_guard guard(lock);
        // Once removed under the lock, the device no longer gets events from the watch and can be
        // deleted.
        std::erase(devices, device);
    }
    // The joystick is closed only while its subsystem is still running.
    if (device->joystick != nullptr && SDL_WasInit(SDL_INIT_JOYSTICK) != 0)
        SDL_JoystickClose(device->joystick);
    delete device;
}

}  // namespace platform
