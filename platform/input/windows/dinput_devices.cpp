/*
 * Implements the input devices over DirectInput 8. The system object owns the IDirectInput8A
 * reference and creates one wrapper for each keyboard, mouse or controller; each wrapper owns its
 * device reference, which ReleaseReference gives back when the wrapper is deleted. Each wrapper
 * method forwards to the matching DirectInput call and maps the HRESULT through ResultOf.
 * Enumerations pass the caller's std::function as the callback context and turn its false into
 * DIENUM_STOP.
 */
#include "platform/input/windows/dinput_devices.h"

#include <memory>
#include <new>

namespace platform {

// On this platform a controller is identified by its DirectInput instance GUID.
struct ControllerInstance {
    GUID instance;
};

namespace {

// The item offsets that the device layer reads are those of these records.
static_assert(offsetof(DIMOUSESTATE, lX) == 0 && offsetof(DIMOUSESTATE, lY) == 4 && offsetof(DIMOUSESTATE, lZ) == 8);
// The mouse record has four button bytes after three four-byte axes.
static_assert(offsetof(DIMOUSESTATE, rgbButtons) == 12 && sizeof(DIMOUSESTATE::rgbButtons) == 4);
static_assert(offsetof(DIJOYSTATE2, lX) == 0 && offsetof(DIJOYSTATE2, lRz) == 20);
static_assert(offsetof(DIJOYSTATE2, rglSlider) == 24 && offsetof(DIJOYSTATE2, rgdwPOV) == 32);
static_assert(offsetof(DIJOYSTATE2, rgbButtons) == 48 && sizeof(DIJOYSTATE2::rgbButtons) == 128);
// DIPROPSTRING is a 16-byte header followed by MAX_PATH wide characters (16 + 260 * 2 = 536),
// which CopyName relies on.
static_assert(sizeof(DIDEVCAPS) == 44 && sizeof(DIPROPSTRING) == 536);

using AxisStep = std::function<bool(std::uint32_t)>;
using ControllerStep = std::function<bool(const ControllerInstance&)>;

// A header that addresses the whole device: object 0, with DIPH_DEVICE.
DIPROPHEADER DeviceHeader(DWORD size) { return {size, sizeof(DIPROPHEADER), 0, DIPH_DEVICE}; }

BOOL CALLBACK AxisFound(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID step)
{
    // The object's dwType is the identifier that SetRange later passes with DIPH_BYID.
    return (*static_cast<const AxisStep*>(step))(object->dwType) ? DIENUM_CONTINUE : DIENUM_STOP;
}

BOOL CALLBACK ControllerFound(LPCDIDEVICEINSTANCEA device, LPVOID step)
{
    return (*static_cast<const ControllerStep*>(step))(ControllerInstance{device->guidInstance}) ? DIENUM_CONTINUE
                                                                                                : DIENUM_STOP;
}

}  // namespace

DeviceResult ResultOf(HRESULT result)
{
    if (SUCCEEDED(result))
        return DeviceResult::Ok;
    if (result == DIERR_NOTACQUIRED)
        return DeviceResult::NotAcquired;
    if (result == DIERR_INPUTLOST)
        return DeviceResult::InputLost;
    return DeviceResult::Failed;
}

void CopyName(const WCHAR* name, std::size_t nameCapacity, char16_t* text, std::size_t capacity)
{
    if (capacity == 0)
        return;
    std::size_t used = 0;
    // The used < nameCapacity test stops at the end of a name that has no terminator.
    while (used + 1 < capacity && used < nameCapacity && name[used] != 0) {
        text[used] = static_cast<char16_t>(name[used]);
        ++used;
    }
    // A cut never leaves the first half of a surrogate pair without its second.
    const bool cut = used < nameCapacity && name[used] != 0;
    // For example, with capacity 4 and a name longer than 3 units, 3 units are copied; if the
    // third is a high surrogate, it is dropped and the terminator goes at index 2.
    if (cut && used > 0 && text[used - 1] >= 0xD800 && text[used - 1] <= 0xDBFF)
        --used;
    text[used] = 0;
}

// ---- DeviceEvent ----

bool DeviceEvent::Create()
{
    Close();
    handle = CreateEventA(nullptr, FALSE, FALSE, nullptr);  // auto-reset, not signalled, unnamed
    return handle != nullptr;
}

void DeviceEvent::Close()
{
    if (handle != nullptr)
        CloseHandle(handle);
    handle = nullptr;
}

namespace {

// Gives a DirectInput object's reference back.
struct ReleaseReference {
    // Used as the deleter of the unique_ptr members below, so each reference is released once.
    void operator()(IUnknown* object) const { object->Release(); }
};

class DirectInputDevice final : public InputDevice {
public:
    // Takes over the reference.
    explicit DirectInputDevice(IDirectInputDevice8A* taken) : device(taken) {}

    DeviceResult SetDataFormat(DataFormat format) override
    {
        switch (format) {
        // Each format selects the predefined DirectInput layout whose offsets match the
        // static_asserts above.
        case DataFormat::Keyboard: return ResultOf(device->SetDataFormat(&c_dfDIKeyboard));
        case DataFormat::Mouse: return ResultOf(device->SetDataFormat(&c_dfDIMouse));
        case DataFormat::Joystick: return ResultOf(device->SetDataFormat(&c_dfDIJoystick2));
        case DataFormat::None: break;
        }
        return DeviceResult::Failed;
    }

    DeviceResult SetCooperativeLevel(void* window, CooperativeLevel level) override
    {
        // Both levels are foreground ones, so DirectInput unacquires the device when the window
        // loses focus.
        const DWORD flags = DISCL_FOREGROUND |
                            (level == CooperativeLevel::ExclusiveForeground ? DISCL_EXCLUSIVE : DISCL_NONEXCLUSIVE);
        return ResultOf(device->SetCooperativeLevel(static_cast<HWND>(window), flags));
    }

    DeviceResult SetEventNotification(DeviceEvent* event) override
    {
        // A null event clears the notification.
        return ResultOf(device->SetEventNotification(event != nullptr ? event->Handle() : nullptr));
    }

    DeviceResult SetBufferSize(std::uint32_t items) override { return SetWord(DIPROP_BUFFERSIZE, items); }

    DeviceResult SetRelativeAxes() override { return SetWord(DIPROP_AXISMODE, DIPROPAXISMODE_REL); }

    // The axis identifier is the object's type identifier from the enumeration.
    DeviceResult SetRange(std::uint32_t axis, std::int32_t minimum, std::int32_t maximum) override
    {
        // DIPH_BYID addresses the object by the type identifier that EnumAxes reported.
        DIPROPRANGE range{{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), axis, DIPH_BYID}, minimum, maximum};
        return ResultOf(device->SetProperty(DIPROP_RANGE, &range.diph));
    }

    DeviceResult GetCapabilities(DeviceCapabilities& caps) override
    {
        DIDEVCAPS found{};
        // DirectInput requires dwSize to be set before the call.
        found.dwSize = sizeof(DIDEVCAPS);
        const DeviceResult result = ResultOf(device->GetCapabilities(&found));
        if (result == DeviceResult::Ok)
            caps = {found.dwAxes, found.dwButtons, found.dwPOVs};
        return result;
    }

    DeviceResult GetProductName(char16_t* text, std::size_t capacity) override
    {
        DIPROPSTRING name{};
        name.diph = DeviceHeader(sizeof(DIPROPSTRING));
        const DeviceResult result = ResultOf(device->GetProperty(DIPROP_PRODUCTNAME, &name.diph));
        if (result == DeviceResult::Ok)
            CopyName(name.wsz, MAX_PATH, text, capacity);
        return result;
    }

    DeviceResult EnumAxes(const AxisStep& step) override
    {
        // The const_cast only serves the void* context; AxisFound calls step through a const
        // pointer.
        return ResultOf(device->EnumObjects(AxisFound, const_cast<AxisStep*>(&step), DIDFT_AXIS));
    }

    DeviceResult Acquire() override { return ResultOf(device->Acquire()); }

    DeviceResult Unacquire() override { return ResultOf(device->Unacquire()); }

    DeviceResult Poll() override { return ResultOf(device->Poll()); }

    // No buffer and an unlimited count with the peek flag: the count of buffered items,
    // which stay buffered.
    DeviceResult PeekCount(std::uint32_t& count) override
    {
        DWORD pending = INFINITE;
        const DeviceResult result =
            ResultOf(device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), nullptr, &pending, DIGDD_PEEK));
        if (result == DeviceResult::Ok)
            count = pending;
        return result;
    }

    DeviceResult Read(DeviceItem& item, std::uint32_t& count) override
    {
        DIDEVICEOBJECTDATA data{};
        // Asking for one item removes at most one item from the device's buffer.
        DWORD taken = 1;
        const DeviceResult result = ResultOf(device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), &data, &taken, 0));
        if (result != DeviceResult::Ok)
            return result;
        // Ok with 0 taken means the buffer was empty.
        count = taken > 0 ? 1 : 0;
        if (taken > 0)
            item = {data.dwOfs, data.dwData, data.dwTimeStamp};
        return result;
    }

private:
    DeviceResult SetWord(REFGUID property, DWORD value)
    {
        DIPROPDWORD word{DeviceHeader(sizeof(DIPROPDWORD)), value};
        return ResultOf(device->SetProperty(property, &word.diph));
    }

    std::unique_ptr<IDirectInputDevice8A, ReleaseReference> device;
};

class DirectInputSystem final : public InputSystem {
public:
    // Takes over the reference.
    explicit DirectInputSystem(IDirectInput8A* taken) : input(taken) {}

    bool EnumControllers(const ControllerStep& step) override
    {
        // Only attached devices are listed; the call fails as a whole only when EnumDevices fails.
        return SUCCEEDED(input->EnumDevices(DI8DEVCLASS_GAMECTRL, ControllerFound, const_cast<ControllerStep*>(&step),
                                            DIEDFL_ATTACHEDONLY));
    }

    InputDevice* CreateController(const ControllerInstance& instance) override { return NewDevice(instance.instance); }

    InputDevice* CreateKeyboard() override { return NewDevice(GUID_SysKeyboard); }

    InputDevice* CreateMouse() override { return NewDevice(GUID_SysMouse); }

    // Deleting the wrapper releases its device reference through the unique_ptr.
    void ReleaseDevice(InputDevice* device) override { delete device; }

private:
    InputDevice* NewDevice(REFGUID instance)
    {
        IDirectInputDevice8A* device = nullptr;
        if (FAILED(input->CreateDevice(instance, &device, nullptr)))
            return nullptr;
        // If the allocation fails, the new reference is released so it does not leak, and null is
        // returned.
        auto* created = new (std::nothrow) DirectInputDevice(device);
        if (created == nullptr)
            device->Release();
        return created;
    }

    std::unique_ptr<IDirectInput8A, ReleaseReference> input;
};

}  // namespace

InputSystem* InputSystem::Create(void* programInstance)
{
    // A caller without its instance handle at hand means this program's own.
    const HINSTANCE instance =
        programInstance != nullptr ? static_cast<HINSTANCE>(programInstance) : GetModuleHandleA(nullptr);
    IDirectInput8A* input = nullptr;
    // Requests the IDirectInput8A interface at the version defined in the header.
    if (FAILED(DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8A, reinterpret_cast<void**>(&input),
                                  nullptr)))
        return nullptr;
    auto* system = new (std::nothrow) DirectInputSystem(input);
    if (system == nullptr)
        input->Release();
    return system;
}

}  // namespace platform
