#pragma once

#include <string>
#include <vector>

/** What an LV2 host reads about a plug-in's choices: every enumeration parameter of a
    bundle as lilv finds it, the way hosts that offer the labels (Ardour's generic editor
    and automation lanes, jalv) read them. */
namespace lv2test
{
struct ScalePoint
{
    std::string label;
    float value = 0.0f;

    bool operator== (const ScalePoint& other) const { return label == other.label && value == other.value; }
};

struct Enumeration
{
    std::string uri; // the parameter's property, "<plug-in URI>:<escaped ID>"
    float minimum = 0.0f, maximum = 0.0f;
    bool toggled = false;
    std::vector<ScalePoint> points; // by value, then label

    bool operator== (const Enumeration& other) const
    {
        return uri == other.uri && minimum == other.minimum && maximum == other.maximum && toggled == other.toggled &&
               points == other.points;
    }
};

struct Description
{
    std::string error;                     // empty when the bundle held the plug-in and its parameters
    std::vector<Enumeration> enumerations; // by URI
};

/** Loads the bundle folder into a fresh lilv world and lists the enumerations among the
    parameters the plug-in `pluginUri` declares writable. */
Description readEnumerations (const std::string& bundleFolder, const std::string& pluginUri);

/** Who a host's plug-in browser names as the plug-in's author (lilv's author name,
    e-mail and homepage; empty where the bundle gives none). */
struct Author
{
    std::string error; // empty when the bundle held the plug-in
    std::string name, email, homepage;
};

Author readAuthor (const std::string& bundleFolder, const std::string& pluginUri);
} // namespace lv2test
