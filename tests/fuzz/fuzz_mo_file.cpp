// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of compiled catalogues. Reading must never crash, read outside the
// bytes or swell; a catalogue it takes must look every text up to what it read.
#include "i18n/mo_file.hpp"

#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto texts = i18n::readMo(std::span<const std::uint8_t>(data, size));
    if (!texts) return 0;
    const i18n::MoCatalogue catalogue("xx", *texts);
    for (const auto& [english, translated] : *texts)
        if (catalogue.lookUp(english.c_str()) != translated) std::abort();
    return 0;
}
