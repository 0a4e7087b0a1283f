/*
 * Turns the bytes of a preset file into a LoadedPreset, or into a failure whose message says why
 * not. The cheap nesting count runs on the raw bytes before the parser sees them; parameter
 * values, chain settings and page flags are then examined in the parsed tree. Nothing is applied
 * here, and the caller's result is assigned after the last check, so a refused file leaves it as
 * it was.
 */
#include "presets/PresetReader.h"

#include <cmath>

namespace Service
{
namespace
{
const juce::Identifier dspOrderKey{"dspOrder"};
const juce::Identifier extraTypeKey{"extraProcessorType"};
const juce::Identifier idKey{"id"};
const juce::Identifier valueKey{"value"};

// Indexed by an entry's numeric value, 0 to 5, so the sequence has to match the numbering of
// DSP_Options::Option.
const juce::String moduleNames[]{"Compressor", "EQ", "Distortion", "Time", "FX", "Extra"};

// A cheap upper bound on element nesting, counted before the recursive parser runs.
bool nestsTooDeep (const juce::MemoryBlock& bytes, int limit)
{
    const auto* data = static_cast<const char*> (bytes.getData());
    const auto size = bytes.getSize();
    int depth = 0;

    for (size_t i = 0; i + 1 < size; ++i)
    {
        if (data[i] == '<')
        {
            const auto next = data[i + 1];
            // An opening tag adds one level and a closing tag takes it off; with a limit of 32,
            // the 33rd level ends the scan. Tags starting with "?" or "!" open no element and are
            // not counted.
            if (next == '/')
                --depth;
            else if (next != '?' && next != '!' && ++depth > limit)
                return true;
        }
        else if (data[i] == '/' && data[i + 1] == '>')
        {
            --depth;
        }
    }

    return false;
}

// Value trees have no text content; a document that carries some is not a preset.
bool holdsText (const juce::XmlElement& element)
{
    for (const auto* child : element.getChildIterator())
        if (child->isTextElement() || holdsText (*child))
            return true;

    return false;
}

// The character list keeps out words such as "nan", the digit test a lone "-" or "e", and the
// finite test a number too large for a double.
bool isNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    return trimmed.isNotEmpty() && trimmed.containsOnly ("0123456789+-.eE") && trimmed.containsAnyOf ("0123456789") &&
           std::isfinite (trimmed.getDoubleValue());
}

bool isInteger (const juce::String& text)
{
    auto digits = text.trim();
    if (digits.startsWithChar ('-') || digits.startsWithChar ('+'))
        digits = digits.substring (1);
    // Nine digits make at most 999999999, which fits a 32-bit int, so an overflowing number cannot
    // pass as a small one.
    return digits.isNotEmpty() && digits.length() <= 9 && digits.containsOnly ("0123456789");
}
} // namespace

bool PresetReader::readFlag (const juce::var& value)
{
    const auto text = value.toString().trim();
    // getIntValue reads the leading digits and gives 0 without any, so "2" and "-1" are true,
    // while "0", "no" and "0.5" are false.
    return text.getIntValue() != 0 || text.equalsIgnoreCase ("true") || text.equalsIgnoreCase ("yes");
}

juce::Result PresetReader::checkOrder (const std::vector<DSP_Options::Option>& order, int extraType)
{
    if (order.size() > maxOrderLength)
        return juce::Result::fail ("Its chain order is too long.");

    bool seen[6]{};

    for (const auto entry : order)
    {
        const auto value = static_cast<std::int32_t> (entry);

        // Has to come before seen[value], which has room for 0 to 5 only.
        if (value < 0 || value > 6)
            return juce::Result::fail ("Its chain order holds an unknown module (" + juce::String (value) + ").");

        // An empty slot may repeat: 0, 6, 1, 6 gets through this loop, while 0, 6, 0 is refused
        // for its second Compressor.
        if (value == 6)
            continue;

        if (seen[value])
            return juce::Result::fail ("Its chain order holds the " + moduleNames[value] + " module twice.");

        seen[value] = true;
    }

    if (seen[DSP_Options::extraModule] && (extraType < 0 || extraType > 4))
        return juce::Result::fail ("Its chain order holds the extra tab, but no module for it.");

    // The chain's own rule has the last word, so that nothing passes here that the
    // processor would refuse.
    if (! DSP_Options::isValidOrder (order, extraType >= 0 && extraType <= 4))
        return juce::Result::fail ("Its chain order cannot be used.");

    return juce::Result::ok();
}

juce::Result PresetReader::read (const juce::MemoryBlock& bytes, const PresetProduct& product,
                                 const juce::AudioProcessorValueTreeState& parameters,
                                 const std::vector<DSP_Options::Option>& orderInUse, int extraTypeInUse,
                                 LoadedPreset& result)
{
    const auto notAPreset = juce::Result::fail ("The file is not a preset.");

    if (nestsTooDeep (bytes, maxNestingDepth))
        return notAPreset;

    const auto text = bytes.toString();

    // The parser accepts a document cut off inside the root element's opening tag as a
    // complete element; a truncated file must not load as a preset with no parameters.
    if (! text.trimEnd().endsWithChar ('>'))
        return notAPreset;

    const auto xml = juce::XmlDocument::parse (text);
    if (xml == nullptr || holdsText (*xml))
        return notAPreset;

    auto state = juce::ValueTree::fromXml (*xml);
    if (! state.isValid())
        return notAPreset;

    LoadedPreset loaded;

    for (const auto& child : state)
    {
        const auto id = child.getProperty (idKey).toString();
        if (parameters.getParameter (id) == nullptr || ! child.hasProperty (valueKey))
            continue;

        if (! isNumber (child.getProperty (valueKey).toString()))
            return juce::Result::fail ("Its value of \"" + id + "\" is not a number.");
    }

    // Without a stored chain, order and extraProcessorType stay unset even when the file holds
    // them.
    if (product.storesChain)
    {
        if (state.hasProperty (extraTypeKey))
        {
            // getIntValue alone would read "3x" as 3, a valid type, so the text is tested too.
            const auto typeText = state.getProperty (extraTypeKey).toString();
            const auto type = typeText.getIntValue();

            // -1 is what an instance without an extra module stores.
            if (! isInteger (typeText) || type < -1 || type > 4)
                return juce::Result::fail ("Its extra tab names an unknown module (" + typeText.trim() + ").");

            loaded.extraProcessorType = type;
        }

        // The reader keeps an attribute whose memory block does not decode under its
        // prefixed name.
        if (state.hasProperty ("base64:" + dspOrderKey.toString()))
            return juce::Result::fail ("Its chain order cannot be read.");

        if (state.hasProperty (dspOrderKey))
            loaded.order =
                juce::VariantConverter<std::vector<DSP_Options::Option>>::fromVar (state.getProperty (dspOrderKey));

        // Checks the pair as it would stand after the load: an order with the extra tab in a file
        // that names no type gets past the extra-tab test when type 2 is in use, but not when it
        // is -1.
        const auto check =
            checkOrder (loaded.order.value_or (orderInUse), loaded.extraProcessorType.value_or (extraTypeInUse));
        if (check.failed())
            return check;
    }

    // A key the file lacks gets no entry, which keeps "not stored" apart from "stored as false".
    for (const auto& key : product.pageFlagKeys)
        if (state.hasProperty (key))
            loaded.pageFlags.emplace_back (key, readFlag (state.getProperty (key)));

    loaded.state = state;
    result = std::move (loaded);
    return juce::Result::ok();
}
} // namespace Service
