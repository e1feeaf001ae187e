// Fuzz target: the compound-file layer alone, opening the usual streams and reading them through.
#include "formats/ppt/compound_file.h"
#include "memory_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    deckwright::UniqueFd fd = deckwright::fuzz::MemoryFileOf(data, size);
    if (!fd)
        return 0;
    auto file = deckwright::CompoundFile::open(std::move(fd));
    if (!file)
        return 0;
    for (const char* name : {"PowerPoint Document", "Current User", "Pictures", "EncryptionInfo", "EncryptedPackage",
                             "\x05SummaryInformation"}) {
        if (!file.value()->hasStream(name))
            continue;
        auto stream = file.value()->openStream(name);
        if (!stream)
            continue;
        std::uint64_t total = std::min<std::uint64_t>(stream.value()->size(), 1u << 20);
        for (std::uint64_t at = 0; at < total; at += 1000)
            (void)stream.value()->read(at, 1500); // reads that cross sector edges and the end
    }
    return 0;
}
