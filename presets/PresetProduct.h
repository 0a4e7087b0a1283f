#pragma once

#include <juce_core/juce_core.h>

namespace Service
{
/** What sets one product's presets apart from another's: where they live, whether they
    are sorted into category and key folders, whether they carry the chain order and
    the extra slot, and which page flags travel with each file. The main plug-in and
    the five module plug-ins each build the one preset manager from one of these. */
struct PresetProduct
{
    /** Folder below the maker folder "QOR" that holds this product's presets. */
    juce::String folderName;

    /** Category folders (and key folders under "Major" and "Minor") below the root;
        without them every preset lies directly in the root. */
    bool hasCategoryTree = false;

    /** Each file stores the chain order and the extra slot, and a load restores them. */
    bool storesChain = false;

    /** Page-flag attributes written by a save and applied by a load, in file order. */
    juce::StringArray pageFlagKeys;

    static PresetProduct mainPlugin();
    static PresetProduct dynamicsModule();
    static PresetProduct eqModule();
    static PresetProduct distortionModule();
    static PresetProduct timeModule();
    static PresetProduct fxModule();
};
} // namespace Service
