#pragma once

#include "dsp/dynamics/CompressorConstants.h"

/** What tells the main plug-in's Time module from the Time Module plug-in's build of the
    same classes: the compressor constants its duckers use and the value its level meters
    show before the first block. The ID sets are chosen per call (main or extra tab in the
    main plug-in, the one module set in the module plug-in). */
struct TimeConfig
{
    const CompressorConstants& duckerConstants;
    float initialMeterDb;

    static const TimeConfig& mainPlugin() noexcept
    {
        static const TimeConfig config{CompressorConstants::mainPlugin(), -60.0f};
        return config;
    }

    static const TimeConfig& modulePlugin() noexcept
    {
        static const TimeConfig config{CompressorConstants::modulePlugins(), -72.0f};
        return config;
    }
};
