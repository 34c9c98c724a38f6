// Any bytes as a 3DS file: imported, then drawn. Without a current OpenGL context the
// GL calls do nothing, but drawing still walks every face index through the arrays.
#include "fuzz/fuzz_folder.h"
#include "model3ds/model3ds.h"
#include "platform/message_box.h"

#include <cstddef>
#include <cstdint>

namespace {
void IgnoreMessage(const char*, const char*) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetMessageBoxSink(IgnoreMessage);
    const std::string path = WriteFuzzFile("model.3ds", data, size);
    Model3DS model;
    model.Import(path.c_str());
    model.Draw();
    return 0;
}
