/*
 * Drives the platform input devices: SetUpDevices creates the input system, a slot per enumerated
 * controller, the mouse and the keyboard, and PollDevices turns each buffered item into a key code
 * and state word, stored in the state table and queued, reading controllers, then mouse, then
 * keyboard. All state is module-wide; PollDevices reads only what SetUpDevices set up, and
 * ReleaseDevices undoes it.
 */
#include "input/device_layer.h"

#include "input/input_state.h"
#include "platform/input/input_devices.h"
#include "platform/input/keyboard_layout.h"

using platform::DeviceItem;
using platform::DeviceResult;
using platform::InputDevice;

namespace {

constexpr int maxControllers = 32;
constexpr std::uint32_t deviceBufferSize = 256;
constexpr std::int32_t controllerAxisRange = 1000;
// Mouse codes run from 256 (three axes, then eight buttons from 259); controller n takes 44 codes
// from 276 + 44 n, 12 axes and then 32 buttons.
constexpr KeyCode mouseBase = 256;
constexpr KeyCode firstMouseButton = 259;
constexpr KeyCode controllerBase = 276;
constexpr KeyCode controllerStride = 44;
constexpr int firstControllerButton = 12;
// An item whose data equals this is a press; any other value is a release.
constexpr std::uint32_t pressedData = 0x80;
constexpr int nameLength = 260;

// pending is the count peeked in the last poll, which PollDevices sums; received holds the item
// just read.
struct ControllerSlot {
    InputDevice* device = nullptr;
    platform::DeviceCapabilities caps;
    platform::DeviceEvent event;  // kept, not registered: nothing waits on it
    std::uint32_t pending = 0;
    DeviceItem received;
};

platform::InputSystem* inputSystem = nullptr;
void* window = nullptr;
platform::KeyboardLayout layout;
InputDevice* keyboard = nullptr;
platform::DeviceEvent keyboardEvent;
InputDevice* mouse = nullptr;
platform::DeviceEvent mouseEvent;
ControllerSlot controllers[maxControllers];
int controllerCount = 0;
char16_t controllerName[nameLength];

// Tries to get the device back after it was lost or never acquired; the outcome shows in
// the next read.
void Reacquire(InputDevice* device)
{
    // Stops at the first result that is neither NotAcquired nor InputLost, a success or another
    // error alike, after at most ten tries.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const DeviceResult result = device->Acquire();
        if (result != DeviceResult::NotAcquired && result != DeviceResult::InputLost)
            return;
    }
}

// One enumerated controller into the next free slot. False stops the enumeration.
bool SetUpController(const platform::ControllerInstance& instance)
{
    // A failure below also returns false, so a controller that cannot be set up ends the
    // enumeration for all later ones; a slot is claimed only by the final increment.
    if (controllerCount >= maxControllers)
        return false;
    ControllerSlot& slot = controllers[controllerCount];
    InputDevice* device = inputSystem->CreateController(instance);
    if (device == nullptr)
        return true;  // skipped; the enumeration goes on
    if (device->SetDataFormat(platform::DataFormat::Joystick) != DeviceResult::Ok ||
        device->SetCooperativeLevel(window, platform::CooperativeLevel::ExclusiveForeground) != DeviceResult::Ok ||
        device->GetCapabilities(slot.caps) != DeviceResult::Ok || !slot.event.Create()) {
        inputSystem->ReleaseDevice(device);
        slot.event.Close();
        return false;
    }
    device->SetBufferSize(deviceBufferSize);  // a controller without a buffer still counts
    // Each axis is given the range -1000 to 1000; a walk that does not end Ok drops the
    // controller.
    const DeviceResult walked = device->EnumAxes([device](std::uint32_t axis) {
        return device->SetRange(axis, -controllerAxisRange, controllerAxisRange) == DeviceResult::Ok;
    });
    if (walked != DeviceResult::Ok) {
        inputSystem->ReleaseDevice(device);
        slot.event.Close();
        return false;
    }
    // The controller is not acquired here; ReadControllers reacquires it when its Poll fails.
    slot.device = device;
    slot.pending = 0;
    ++controllerCount;
    return true;
}

// Mouse or keyboard: every step must succeed, or the device is left out.
InputDevice* SetUpDevice(InputDevice* device, platform::DataFormat format, platform::CooperativeLevel level,
                         platform::DeviceEvent& event)
{
    if (device == nullptr)
        return nullptr;
    // The && chain stops at the first failing step; only the mouse also needs relative axes.
    const bool ready = device->SetDataFormat(format) == DeviceResult::Ok &&
                       device->SetCooperativeLevel(window, level) == DeviceResult::Ok && event.Create() &&
                       device->SetEventNotification(&event) == DeviceResult::Ok &&
                       (format != platform::DataFormat::Mouse || device->SetRelativeAxes() == DeviceResult::Ok) &&
                       device->SetBufferSize(deviceBufferSize) == DeviceResult::Ok;
    if (!ready) {
        inputSystem->ReleaseDevice(device);
        event.Close();
        return nullptr;
    }
    // The result is not checked: a device that did not come up fails its first peek in
    // PollDevices, which then reacquires it.
    device->Acquire();
    return device;
}

// Peeks the pending count; a device that fails gets one Reacquire and a second peek.
bool PeekAfterReacquire(InputDevice* device, std::uint32_t& pending)
{
    if (device->PeekCount(pending) == DeviceResult::Ok)
        return true;
    Reacquire(device);
    return device->PeekCount(pending) == DeviceResult::Ok;
}

void ControllerItem(int index, const DeviceItem& item)
{
    int k;
    // Offsets 0 to 44 in steps of 4 are axes k 0 to 11, offsets 48 to 79 are buttons k 12 to 43;
    // controller 1's offset 50 gives 276 + 44 + 14 = 334.
    if (item.offset < 48 && item.offset % 4 == 0)
        k = static_cast<int>(item.offset / 4);
    else if (item.offset >= 48 && item.offset < 80)
        k = firstControllerButton + static_cast<int>(item.offset - 48);
    else
        return;
    const KeyCode code = controllerBase + controllerStride * index + k;
    // A button gets KeyWord's press and double-press marks; an axis keeps the low 16 bits of its
    // value, so -5 becomes 0xFFFB.
    const InputEvent word = k >= firstControllerButton
                                ? KeyWord(code, item.data == pressedData, item.timeStamp)
                                : (static_cast<InputEvent>(code) << 16) | (item.data & 0xFFFF);
    StoreState(code, word);
    QueueEvent(word);
}

void ReadControllers()
{
    for (int i = 0; i < controllerCount; ++i) {
        ControllerSlot& slot = controllers[i];
        if (slot.device->Poll() != DeviceResult::Ok)
            Reacquire(slot.device);
        // Zeroed first, so a controller whose peek fails adds nothing to PollDevices' total.
        slot.pending = 0;
        // A controller with nothing to give, or that failed, does not hold up the others.
        if (slot.device->PeekCount(slot.pending) != DeviceResult::Ok)
            continue;
        // This loop does not stop at a full queue; QueueEvent then drops the event while the state
        // table still takes it.
        for (std::uint32_t n = 0; n < slot.pending; ++n) {
            std::uint32_t got = 1;
            const DeviceResult result = slot.device->Read(slot.received, got);
            if (result == DeviceResult::InputLost)
                Reacquire(slot.device);
            if (result != DeviceResult::Ok || got == 0)
                break;
            ControllerItem(i, slot.received);
        }
    }
}

int MouseIndex(std::uint32_t offset)
{
    // Offsets 0, 4 and 8 are the three axes as indices 0 to 2, offsets 12 to 19 the buttons as 3
    // to 10; -1 drops the item.
    if (offset == 0 || offset == 4 || offset == 8)
        return static_cast<int>(offset / 4);
    if (offset >= 12 && offset < 20)
        return 3 + static_cast<int>(offset - 12);
    return -1;
}

void MouseItem(InputSubsystem& object, const DeviceItem& item)
{
    const int index = MouseIndex(item.offset);
    if (index < 0)
        return;
    const KeyCode code = mouseBase + index;
    InputEvent word;
    if (code >= firstMouseButton) {
        word = KeyWord(code, item.data == pressedData, item.timeStamp);
        StoreState(code, word);
    } else {
        word = (static_cast<InputEvent>(code) << 16) | (item.data & 0xFFFF);
        // An axis stores the raw data, not the word, and adds it as a signed value to this poll's
        // delta, which PollDevices zeroed.
        StoreState(code, item.data);
        const auto motion = static_cast<std::int32_t>(item.data);
        std::int32_t& delta = index == 0 ? object.mouseDeltaX : index == 1 ? object.mouseDeltaY : object.mouseDeltaZ;
        delta += motion;
    }
    QueueEvent(word);
}

void KeyItem(InputSubsystem& object, const DeviceItem& item)
{
    if (item.offset >= 256)
        return;
    const auto code = static_cast<KeyCode>(item.offset);
    const bool down = item.data == pressedData;
    const InputEvent word = KeyWord(code, down, item.timeStamp);
    // Only a press sets lastChar, the low byte of the layout's character; of several presses in
    // one poll the last wins.
    if (down)
        object.lastChar = static_cast<char>(platform::LayoutCharacter(layout, code) & 0xFF);
    StoreState(code, word);
    QueueEvent(word);
}

// Reads up to the pending count while the queue has room; what is left stays in the
// device's buffer for the next poll.
template <typename Handle>
std::uint32_t ReadIntoQueue(InputDevice* device, Handle handle)
{
    std::uint32_t pending = 0;
    if (!PeekAfterReacquire(device, pending))
        return 0;
    for (std::uint32_t left = pending; left > 0 && !EventQueueFull(); --left) {
        DeviceItem item;
        std::uint32_t got = 1;
        if (device->Read(item, got) != DeviceResult::Ok || got == 0)
            break;
        handle(item);
    }
    // The peeked count, not the number read, so items left in the buffer by a full queue still
    // count in PollDevices' total.
    return pending;
}

}  // namespace

bool SetUpDevices(const InputInitData& data, std::uint8_t& deviceFlags)
{
    // Releasing first lets a second call replace the earlier devices; deviceFlags stays 0 when the
    // input system does not start.
    ReleaseDevices();
    deviceFlags = 0;
    window = data.window;
    layout = platform::CurrentKeyboardLayout();
    inputSystem = platform::InputSystem::Create(data.instance);
    if (inputSystem == nullptr)
        return false;
    if (inputSystem->EnumControllers(SetUpController))
        deviceFlags |= HasControllers;
    mouse = SetUpDevice(inputSystem->CreateMouse(), platform::DataFormat::Mouse,
                        platform::CooperativeLevel::ExclusiveForeground, mouseEvent);
    if (mouse != nullptr)
        deviceFlags |= HasMouse;
    keyboard = SetUpDevice(inputSystem->CreateKeyboard(), platform::DataFormat::Keyboard,
                           platform::CooperativeLevel::NonExclusiveForeground, keyboardEvent);
    if (keyboard != nullptr)
        deviceFlags |= HasKeyboard;
    // Cleared after setup, so no key's first press pairs as a double press with one from before.
    ClearStates();
    return true;
}

int PollDevices(InputSubsystem& object)
{
    std::uint32_t total = 0;
    // Controllers go first and fill the queue before the mouse and keyboard, whose reads stop when
    // it is full; TakeNewestEvent then hands out the keyboard's last event first.
    EmptyEventQueue();
    ReadControllers();
    for (int i = 0; i < controllerCount; ++i)
        total += controllers[i].pending;

    object.mouseDeltaX = 0;
    object.mouseDeltaY = 0;
    object.mouseDeltaZ = 0;
    if (mouse != nullptr)
        total += ReadIntoQueue(mouse, [&](const DeviceItem& item) { MouseItem(object, item); });

    object.lastChar = 0;
    if (keyboard != nullptr)
        total += ReadIntoQueue(keyboard, [&](const DeviceItem& item) { KeyItem(object, item); });
    return static_cast<int>(total);
}

void ReleaseDevices()
{
    for (int i = 0; i < controllerCount; ++i)
        controllers[i].device->Unacquire();
    if (mouse != nullptr)
        mouse->Unacquire();
    if (keyboard != nullptr)
        keyboard->Unacquire();
    // Every device is unacquired before any is released, and the input system is deleted only
    // after all of them.
    for (int i = 0; i < controllerCount; ++i) {
        inputSystem->ReleaseDevice(controllers[i].device);
        controllers[i].device = nullptr;
    }
    if (mouse != nullptr)
        inputSystem->ReleaseDevice(mouse);
    if (keyboard != nullptr)
        inputSystem->ReleaseDevice(keyboard);
    mouse = nullptr;
    keyboard = nullptr;
    delete inputSystem;
    inputSystem = nullptr;
    // The events go once no device can signal them.
    for (int i = 0; i < controllerCount; ++i)
        controllers[i].event.Close();
    // Zeroed only after the loop above, which needs the count to reach the events.
    controllerCount = 0;
    mouseEvent.Close();
    keyboardEvent.Close();
}

const char16_t* ControllerName(int index)
{
    // Each call overwrites the one shared buffer, so a caller keeping two names must copy the
    // first.
    if (index < 0 || index >= controllerCount) {
        controllerName[0] = 0;
        return controllerName;
    }
    controllers[index].device->GetProductName(controllerName, nameLength);
    return controllerName;
}
