// SPDX-License-Identifier: GPL-3.0-or-later
// What the player needs from the platform: sound output and a web browser. The host plugs in the
// real ones; tests plug in recorders.
#pragma once

#include <string>
#include <string_view>

namespace player {

class SoundPort {
public:
    virtual ~SoundPort() = default;
    // Starts the library sound `linkage` from its beginning; volume 0..100, pan -100..100.
    virtual void play(std::string_view linkage, int volume, int pan) = 0;
    // Whether a started sound is still being heard. The clock keeps running while one is, and a port may
    // use the question to let its output go once the last sound has ended.
    virtual bool sounding() { return false; }
};

class UrlPort {
public:
    virtual ~UrlPort() = default;
    // Opens `url` in the browser window named `window` ("_blank", "_top", ...).
    virtual void open(std::string_view url, std::string_view window) = 0;
};

} // namespace player
