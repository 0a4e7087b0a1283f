#pragma once

#include <array>

/** The constants that tell the main plug-in's compressor from the module plug-ins' build
    (Dynamics module compressor, Time module duckers): styles, time-constant modes,
    construction defaults and how the range parameter's bottom value is read. One
    QORCompressor class serves both; it is handed one of the two tables. */
struct CompressorConstants
{
    /** One compressor style. A style that is not `defined` changes nothing when chosen. */
    struct Style
    {
        bool defined = false;
        float ratio = 1.0f;
        float kneeDb = 0.0f;
        /** When set, the style moves the detector's high shelf (it then filters the detector). */
        bool setsShelf = false;
        float shelfFrequencyHz = 0.0f;
        float shelfGainDb = 0.0f;
        bool lookAhead = false;
        /** Saturation after the gain stage: 0 none, 1 the analogue curve, 2 the tube curve. */
        int colour = 0;
    };

    struct Times
    {
        float attackSeconds;
        float releaseSeconds;
    };

    std::array<Style, 4> styles;
    Times fast;
    Times slow;
    /** Auto mode: attack and release are the crest-factor estimates times these. */
    float autoAttackScale;
    float autoReleaseScale;

    float defaultRatio;
    float defaultKneeDb;
    /** Initial range in dB; -infinity for no floor. */
    float defaultRangeDb;
    float defaultShelfGainDb;
    /** Main plug-in: a range parameter at its bottom (-40 dB) or lower means no limit. */
    bool rangeAtBottomIsUnlimited;

    static const CompressorConstants& mainPlugin() noexcept;
    static const CompressorConstants& modulePlugins() noexcept;
};
