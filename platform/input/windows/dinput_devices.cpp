#include "platform/input/windows/dinput_devices.h"

#include <cstddef>
#include <new>

namespace platform {
namespace {

// The item offsets that the device layer reads are those of these records.
static_assert(offsetof(DIMOUSESTATE, lX) == 0 && offsetof(DIMOUSESTATE, lY) == 4 && offsetof(DIMOUSESTATE, lZ) == 8);
static_assert(offsetof(DIMOUSESTATE, rgbButtons) == 12 && sizeof(DIMOUSESTATE::rgbButtons) == 4);
static_assert(offsetof(DIJOYSTATE2, lX) == 0 && offsetof(DIJOYSTATE2, lRz) == 20);
static_assert(offsetof(DIJOYSTATE2, rglSlider) == 24 && offsetof(DIJOYSTATE2, rgdwPOV) == 32);
static_assert(offsetof(DIJOYSTATE2, rgbButtons) == 48 && sizeof(DIJOYSTATE2::rgbButtons) == 128);
static_assert(sizeof(DIDEVCAPS) == 44 && sizeof(DIPROPSTRING) == 536);

using AxisStep = std::function<bool(std::uint32_t)>;
using ControllerStep = std::function<bool(const ControllerInstance&)>;

DIPROPHEADER DeviceHeader(DWORD size) { return {size, sizeof(DIPROPHEADER), 0, DIPH_DEVICE}; }

BOOL CALLBACK AxisFound(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID step)
{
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
    while (used + 1 < capacity && used < nameCapacity && name[used] != 0) {
        text[used] = static_cast<char16_t>(name[used]);
        ++used;
    }
    // A cut never leaves the first half of a surrogate pair without its second.
    const bool cut = used < nameCapacity && name[used] != 0;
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

// ---- DirectInputDevice ----

DirectInputDevice::DirectInputDevice(IDirectInputDevice8A* taken) : device(taken) {}

DirectInputDevice::~DirectInputDevice() { device->Release(); }

DeviceResult DirectInputDevice::SetDataFormat(DataFormat format)
{
    switch (format) {
    case DataFormat::Keyboard: return ResultOf(device->SetDataFormat(&c_dfDIKeyboard));
    case DataFormat::Mouse: return ResultOf(device->SetDataFormat(&c_dfDIMouse));
    case DataFormat::Joystick: return ResultOf(device->SetDataFormat(&c_dfDIJoystick2));
    case DataFormat::None: break;
    }
    return DeviceResult::Failed;
}

DeviceResult DirectInputDevice::SetCooperativeLevel(void* window, CooperativeLevel level)
{
    const DWORD flags =
        DISCL_FOREGROUND | (level == CooperativeLevel::ExclusiveForeground ? DISCL_EXCLUSIVE : DISCL_NONEXCLUSIVE);
    return ResultOf(device->SetCooperativeLevel(static_cast<HWND>(window), flags));
}

DeviceResult DirectInputDevice::SetEventNotification(DeviceEvent* event)
{
    return ResultOf(device->SetEventNotification(event != nullptr ? event->Handle() : nullptr));
}

DeviceResult DirectInputDevice::SetWord(REFGUID property, DWORD value)
{
    DIPROPDWORD word{DeviceHeader(sizeof(DIPROPDWORD)), value};
    return ResultOf(device->SetProperty(property, &word.diph));
}

DeviceResult DirectInputDevice::SetBufferSize(std::uint32_t items) { return SetWord(DIPROP_BUFFERSIZE, items); }

DeviceResult DirectInputDevice::SetRelativeAxes() { return SetWord(DIPROP_AXISMODE, DIPROPAXISMODE_REL); }

DeviceResult DirectInputDevice::SetRange(std::uint32_t axis, std::int32_t minimum, std::int32_t maximum)
{
    DIPROPRANGE range{{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), axis, DIPH_BYID}, minimum, maximum};
    return ResultOf(device->SetProperty(DIPROP_RANGE, &range.diph));
}

DeviceResult DirectInputDevice::GetCapabilities(DeviceCapabilities& caps)
{
    DIDEVCAPS found{};
    found.dwSize = sizeof(DIDEVCAPS);
    const DeviceResult result = ResultOf(device->GetCapabilities(&found));
    if (result == DeviceResult::Ok)
        caps = {found.dwAxes, found.dwButtons, found.dwPOVs};
    return result;
}

DeviceResult DirectInputDevice::GetProductName(char16_t* text, std::size_t capacity)
{
    DIPROPSTRING name{};
    name.diph = DeviceHeader(sizeof(DIPROPSTRING));
    const DeviceResult result = ResultOf(device->GetProperty(DIPROP_PRODUCTNAME, &name.diph));
    if (result == DeviceResult::Ok)
        CopyName(name.wsz, MAX_PATH, text, capacity);
    return result;
}

DeviceResult DirectInputDevice::EnumAxes(const AxisStep& step)
{
    return ResultOf(device->EnumObjects(AxisFound, const_cast<AxisStep*>(&step), DIDFT_AXIS));
}

DeviceResult DirectInputDevice::Acquire() { return ResultOf(device->Acquire()); }

DeviceResult DirectInputDevice::Unacquire() { return ResultOf(device->Unacquire()); }

DeviceResult DirectInputDevice::Poll() { return ResultOf(device->Poll()); }

DeviceResult DirectInputDevice::PeekCount(std::uint32_t& count)
{
    DWORD pending = INFINITE;
    const DeviceResult result =
        ResultOf(device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), nullptr, &pending, DIGDD_PEEK));
    if (result == DeviceResult::Ok)
        count = pending;
    return result;
}

DeviceResult DirectInputDevice::Read(DeviceItem& item, std::uint32_t& count)
{
    DIDEVICEOBJECTDATA data{};
    DWORD taken = 1;
    const DeviceResult result = ResultOf(device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), &data, &taken, 0));
    if (result != DeviceResult::Ok)
        return result;
    count = taken > 0 ? 1 : 0;
    if (taken > 0)
        item = {data.dwOfs, data.dwData, data.dwTimeStamp};
    return result;
}

// ---- DirectInputSystem ----

InputSystem* InputSystem::Create(void* programInstance)
{
    // A caller without its instance handle at hand means this program's own.
    const HINSTANCE instance =
        programInstance != nullptr ? static_cast<HINSTANCE>(programInstance) : GetModuleHandleA(nullptr);
    IDirectInput8A* input = nullptr;
    if (FAILED(DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8A, reinterpret_cast<void**>(&input),
                                  nullptr)))
        return nullptr;
    auto* system = new (std::nothrow) DirectInputSystem(input);
    if (system == nullptr)
        input->Release();
    return system;
}

DirectInputSystem::DirectInputSystem(IDirectInput8A* taken) : input(taken) {}

DirectInputSystem::~DirectInputSystem() { input->Release(); }

bool DirectInputSystem::EnumControllers(const ControllerStep& step)
{
    return SUCCEEDED(input->EnumDevices(DI8DEVCLASS_GAMECTRL, ControllerFound, const_cast<ControllerStep*>(&step),
                                        DIEDFL_ATTACHEDONLY));
}

InputDevice* DirectInputSystem::NewDevice(REFGUID instance)
{
    IDirectInputDevice8A* device = nullptr;
    if (FAILED(input->CreateDevice(instance, &device, nullptr)))
        return nullptr;
    auto* created = new (std::nothrow) DirectInputDevice(device);
    if (created == nullptr)
        device->Release();
    return created;
}

InputDevice* DirectInputSystem::CreateController(const ControllerInstance& instance)
{
    return NewDevice(instance.instance);
}

InputDevice* DirectInputSystem::CreateKeyboard() { return NewDevice(GUID_SysKeyboard); }

InputDevice* DirectInputSystem::CreateMouse() { return NewDevice(GUID_SysMouse); }

void DirectInputSystem::ReleaseDevice(InputDevice* device) { delete device; }

}  // namespace platform
