// The sound device's own clock: the seconds of sound the current OpenAL
// context's device has played (-1 without a device or the clock). A test of
// sound in real time waits for it and judges by it, since a busy machine
// holds the mixer back from the wall clock. Inline, so that the library
// preloaded into the real program (tests/showlog/) reads it the same way.
#pragma once

#include <AL/alc.h>
#include <AL/alext.h>

inline double deviceSeconds() {
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
    if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_device_clock")) return -1;
    auto clock = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    ALCint64SOFT nanoseconds = 0;
    clock(device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
    return double(nanoseconds) / 1e9;
}

// Services the media layer until the device has played `seconds` more than
// now: false if it has not within a minute.
bool playOn(double seconds);
