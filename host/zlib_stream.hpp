// SPDX-License-Identifier: GPL-3.0-or-later
// zlib streams (RFC 1950) in memory: compressing a whole buffer, and reading a stream's uncompressed bytes a
// piece at a time, so that a reader asks only for what it needs and never inflates more than the data holds.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct z_stream_s;

namespace tarvel::host {

// One zlib stream at the default level (6), 32 KiB window, memory level 8, default strategy: it starts with
// the bytes 0x78 0x9C.
std::vector<std::uint8_t> deflateAtDefaultLevel(std::span<const std::uint8_t> bytes);

class InflateReader {
public:
    // `compressed` must outlive the reader.
    explicit InflateReader(std::span<const std::uint8_t> compressed);
    ~InflateReader();
    InflateReader(const InflateReader&) = delete;
    InflateReader& operator=(const InflateReader&) = delete;

    // Fills `out` with the next uncompressed bytes. False when the stream ends first, is damaged or is cut
    // short; the reader is of no further use then.
    bool readExactly(std::span<std::uint8_t> out);

    // Reads on to the stream's end, dropping what comes, and tells whether the stream ended whole and its
    // Adler-32 checksum matches. Compressed bytes after the end are not looked at.
    bool endsIntact();

private:
    enum class State { Open, Ended, Broken };

    // One inflate call into `out`; returns how many bytes it produced.
    std::size_t inflateSome(std::span<std::uint8_t> out);

    std::span<const std::uint8_t> unread_; // compressed bytes not yet handed to zlib
    std::unique_ptr<z_stream_s> stream_;
    State state_ = State::Open;
};

} // namespace tarvel::host
