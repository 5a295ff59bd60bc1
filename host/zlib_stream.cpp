// SPDX-License-Identifier: GPL-3.0-or-later
// Thin wrappers over zlib's deflate and inflate that own the z_stream and turn its codes into results.
#include "host/zlib_stream.hpp"

#include <algorithm>
#include <climits>
#include <new>
#include <stdexcept>
#include <zlib.h>

namespace tarvel::host {

namespace {

constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 8;

// zlib counts in unsigned int, so larger buffers go in slices.
constexpr std::size_t kLargestSlice = UINT_MAX;

[[noreturn]] void throwZlibFailure(int code, const char* what) {
    if (code == Z_MEM_ERROR) throw std::bad_alloc();
    throw std::runtime_error(std::string("zlib ") + what + " failed with code " + std::to_string(code));
}

// Ends the compressor however the function that uses it is left; ending one that never started is harmless.
struct DeflateStream {
    z_stream stream{};
    DeflateStream() = default;
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;
    ~DeflateStream() { deflateEnd(&stream); }
};

} // namespace

std::vector<std::uint8_t> deflateAtDefaultLevel(std::span<const std::uint8_t> bytes) {
    DeflateStream compressor;
    z_stream& stream = compressor.stream;
    int code = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kWindowBits, kMemoryLevel,
                            Z_DEFAULT_STRATEGY);
    if (code != Z_OK) throwZlibFailure(code, "deflateInit2");

    std::vector<std::uint8_t> out;
    std::uint8_t chunk[16384];
    do {
        if (stream.avail_in == 0 && !bytes.empty()) {
            const std::size_t slice = std::min(bytes.size(), kLargestSlice);
            stream.next_in = const_cast<Bytef*>(bytes.data());
            stream.avail_in = static_cast<uInt>(slice);
            bytes = bytes.subspan(slice);
        }
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        code = deflate(&stream, bytes.empty() ? Z_FINISH : Z_NO_FLUSH);
        if (code == Z_STREAM_ERROR) throwZlibFailure(code, "deflate");
        out.insert(out.end(), chunk, stream.next_out);
    } while (code != Z_STREAM_END);
    return out;
}

InflateReader::InflateReader(std::span<const std::uint8_t> compressed)
    : unread_(compressed), stream_(std::make_unique<z_stream>()) {
    const int code = inflateInit2(stream_.get(), kWindowBits);
    if (code != Z_OK) throwZlibFailure(code, "inflateInit2");
}

InflateReader::~InflateReader() {
    inflateEnd(stream_.get());
}

bool InflateReader::readExactly(std::span<std::uint8_t> out) {
    while (!out.empty()) {
        if (state_ != State::Open) return false;
        out = out.subspan(inflateSome(out));
    }
    return true;
}

bool InflateReader::endsIntact() {
    std::uint8_t dropped[16384];
    while (state_ == State::Open)
        inflateSome(dropped);
    return state_ == State::Ended;
}

std::size_t InflateReader::inflateSome(std::span<std::uint8_t> out) {
    z_stream& stream = *stream_;
    if (stream.avail_in == 0 && !unread_.empty()) {
        const std::size_t slice = std::min(unread_.size(), kLargestSlice);
        stream.next_in = const_cast<Bytef*>(unread_.data());
        stream.avail_in = static_cast<uInt>(slice);
        unread_ = unread_.subspan(slice);
    }
    const std::size_t wanted = std::min(out.size(), kLargestSlice);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(wanted);
    switch (inflate(&stream, Z_NO_FLUSH)) {
    case Z_OK:
        break;
    case Z_STREAM_END: // zlib has checked the Adler-32 trailer by then
        state_ = State::Ended;
        break;
    case Z_MEM_ERROR:
        throw std::bad_alloc();
    default:
        // Z_BUF_ERROR: no progress was possible, every compressed byte is used up before the end;
        // Z_DATA_ERROR: damaged data or checksum; Z_NEED_DICT: no dictionary is ever agreed on.
        state_ = State::Broken;
        break;
    }
    return wanted - stream.avail_out;
}

} // namespace tarvel::host
