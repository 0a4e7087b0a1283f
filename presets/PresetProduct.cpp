#include "presets/PresetProduct.h"

namespace Service
{
PresetProduct PresetProduct::mainPlugin()
{
    return {"QOR Melisna",
            true,
            true,
            {"compUIState", "eqUIState", "distUIState", "timeUIState", "fxUIState", "compHistoVisible"}};
}

PresetProduct PresetProduct::dynamicsModule()
{
    return {"QOR Melisna Dynamics Module", false, false, {"compUIState", "compHistoVisible"}};
}

PresetProduct PresetProduct::eqModule()
{
    return {"QOR Melisna EQ Module", false, false, {"eqUIState"}};
}

PresetProduct PresetProduct::distortionModule()
{
    return {"QOR Melisna Distortion Module", false, false, {"distUIState"}};
}

PresetProduct PresetProduct::timeModule()
{
    return {"QOR Melisna Time Module", false, false, {"timeUIState"}};
}

// The FX module has always stored its page flag under the distortion key; existing
// preset files depend on that.
PresetProduct PresetProduct::fxModule()
{
    return {"QOR Melisna FX Module", false, false, {"distUIState"}};
}
} // namespace Service
