// Fuzz target: the zip layer alone. Reads the directory (or walks the local headers without one), checks every
// entry's local header, and inflates every part piece by piece through libzip.
#include "base/positioned_read.h"
#include "formats/zip_directory.h"
#include "formats/zip_package.h"
#include "memory_file.h"

#include <cstddef>
#include <cstdint>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    deckwright::UniqueFd fd = deckwright::fuzz::MemoryFileOf(data, size);
    if (!fd)
        return 0;
    auto directory = deckwright::ReadZipDirectory(fd.get(), size);
    if (directory) {
        for (std::size_t i = 0; i < directory->entries.size(); ++i) {
            const auto& e = directory->entries[i];
            auto header = deckwright::ReadAt(fd.get(), e.local, deckwright::kZipLocalHeaderBytes + e.name.size());
            if (header)
                (void)deckwright::CheckLocalHeader(directory.value(), i, header.value());
        }
    }
    auto package = deckwright::ZipPackage::open(std::move(fd), size);
    if (package && directory) {
        (void)package.value()->namesDifferingInCase();
        for (const auto& e : directory->entries) {
            auto part = package.value()->openPart(e.name);
            if (!part)
                continue;
            char buffer[4096];
            for (;;) {
                auto got = part.value()->read(buffer, sizeof buffer);
                if (!got || got.value() == 0)
                    break;
            }
        }
    }
    return 0;
}
