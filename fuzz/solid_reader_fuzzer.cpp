// libFuzzer target of the solid file reader: any bytes, and after every
// successful load the solid must stay within its model.
#include "model/space/solid.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024)
        return -1;
    static const auto solid = std::make_unique<space::CTeleso>();
    if (solid->LoadFromBytes(reinterpret_cast<const char*>(data), size) && !solid->InvariantsHold())
        std::abort();
    return 0;
}
