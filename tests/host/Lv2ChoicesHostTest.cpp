#include "modules/ModuleProcessors.h"
#include "processor/PluginProcessor.h"
#include "tests/host/EmbeddedState.h"
#include "tests/support/HostHarness.h"
#include "tests/support/Lv2Enumerations.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using hosttest::Format;
using namespace embeddedstate;

namespace
{
struct Lv2Product
{
    const char* target;
    std::unique_ptr<juce::AudioProcessor> (*make)();
};

void PrintTo (const Lv2Product& product, std::ostream* os)
{
    *os << product.target;
}

std::unique_ptr<juce::AudioProcessor> makeMain()
{
    return makeWhole<QORBasePluginAudioProcessor>();
}

template <Params::ModuleKind kind>
std::unique_ptr<juce::AudioProcessor> makeModule()
{
    return Modules::makeModuleProcessor (kind);
}

const Lv2Product lv2Products[] = {{"QORMelisna", makeMain},
                                  {"QORDynamicsModule", makeModule<Params::ModuleKind::dynamics>},
                                  {"QOREQModule", makeModule<Params::ModuleKind::eq>},
                                  {"QORDistortionModule", makeModule<Params::ModuleKind::distortion>},
                                  {"QORTimeModule", makeModule<Params::ModuleKind::time>},
                                  {"QORFXModule", makeModule<Params::ModuleKind::fx>}};

/** The property under which JUCE's LV2 client publishes a parameter: the plug-in's URI,
    ':' and the URL-escaped ID with each '%' turned into '_'. */
std::string propertyOf (const juce::String& pluginUri, const juce::String& id)
{
    return (pluginUri + ":" + juce::URL::addEscapeChars (id, true).replaceCharacter ('%', '_')).toStdString();
}

/** The parameters JUCE's LV2 client describes as enumerations: stepped ones with a
    point per step. */
bool isEnumeration (const juce::AudioProcessorParameter& p)
{
    return p.isDiscrete() && p.getNumSteps() >= 2 && p.getNumSteps() < 1000;
}
} // namespace

/** The LV2 bundles as a host reads them and the plug-ins they load: each label a host
    offers for a choice or a toggle, sent as the value the bundle gives it, selects that
    item in the plug-in (its state says which, the plug-in's own parameter names it). */
class Lv2Choices : public ::testing::TestWithParam<Lv2Product>
{
protected:
    hosttest::PluginHost host;
};

TEST_P (Lv2Choices, EveryOfferedLabelSelectsItsItem)
{
    const auto& product = GetParam();
    const auto pluginUri = hosttest::lv2UriOf (product.target);
    const auto read = lv2test::readEnumerations (hosttest::bundlePath (product.target, Format::LV2).toStdString(),
                                                 pluginUri.toStdString());
    ASSERT_EQ (read.error, "");

    // The plug-in's own parameters, built here: IDs, ranges and item texts.
    const auto reference = product.make();
    std::map<std::string, juce::RangedAudioParameter*> stepped;
    for (auto* p : reference->getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p); ranged != nullptr && isEnumeration (*p))
            stepped[propertyOf (pluginUri, ranged->getParameterID())] = ranged;

    std::set<std::string> offered;
    for (const auto& e : read.enumerations)
        offered.insert (e.uri);
    std::set<std::string> expected;
    for (const auto& [uri, p] : stepped)
        expected.insert (uri);
    ASSERT_EQ (offered, expected) << "every choice and toggle, and nothing else, is an enumeration";

    juce::String error;
    auto plugin = host.load (product.target, Format::LV2, error);
    ASSERT_NE (plugin, nullptr) << error;
    constexpr int blockSize = 64;
    ASSERT_TRUE (plugin->prepare (48000.0, blockSize));
    const auto silence = testsupport::makeSilence (blockSize);

    for (const auto& e : read.enumerations)
    {
        SCOPED_TRACE (e.uri);
        auto* own = stepped.at (e.uri);
        const auto id = own->getParameterID();
        const auto& range = own->getNormalisableRange();
        EXPECT_EQ (e.minimum, range.start);
        EXPECT_EQ (e.maximum, range.end);
        EXPECT_EQ (e.toggled, own->isBoolean());
        ASSERT_EQ (static_cast<int> (e.points.size()), own->getNumSteps()) << "one point per item";

        auto* hosted = plugin->parameter (id);
        ASSERT_NE (hosted, nullptr);
        std::set<float> selected;
        for (const auto& point : e.points)
        {
            SCOPED_TRACE (point.label);
            // JUCE's host spans the bundle's range linearly and sends the plain value.
            hosted->beginChangeGesture();
            hosted->setValueNotifyingHost ((point.value - e.minimum) / (e.maximum - e.minimum));
            hosted->endChangeGesture();
            plugin->process (silence, blockSize);

            const auto held = embeddedState (plugin->saveState()).getChildWithProperty ("id", id);
            ASSERT_TRUE (held.isValid()) << "the plug-in's state holds " << id;
            const auto value = static_cast<float> (held.getProperty ("value"));
            EXPECT_EQ (own->getText (own->convertTo0to1 (value), 256), juce::String (point.label))
                << "sent " << point.value << ", the plug-in holds " << value;
            selected.insert (value);
        }
        EXPECT_EQ (selected.size(), e.points.size()) << "each item is offered once";
    }
}

INSTANTIATE_TEST_SUITE_P (Products, Lv2Choices, ::testing::ValuesIn (lv2Products),
                          [] (const ::testing::TestParamInfo<Lv2Product>& row)
                          { return std::string (row.param.target); });
