/*
 * Reads a plug-in's author details and its enumeration parameters out of an LV2 bundle through
 * lilv. Both readers build a fresh world with loadBundle, look the plug-in up by URI, and return
 * early with `error` set when a lookup fails. The world is declared before the nodes made from it,
 * so the nodes are freed first. Results hold copied strings and floats, so they outlive the world.
 */
#include "tests/support/Lv2Enumerations.h"

// The lilv that JUCE's LV2 hosting compiles in (qor_juce): the same library hosts use.
#include <lilv/lilv.h>

#include <algorithm>
#include <memory>
#include <tuple>

namespace lv2test
{
namespace
{
// Deleters for the lilv objects the caller owns. Pointers from lilv_nodes_get and
// lilv_plugins_get_by_uri are borrowed from their collection or world, so they stay raw and must
// not be wrapped in these.
struct NodeFree
{
    void operator() (LilvNode* node) const { lilv_node_free (node); }
};
struct NodesFree
{
    void operator() (LilvNodes* nodes) const { lilv_nodes_free (nodes); }
};
struct WorldFree
{
    void operator() (LilvWorld* world) const { lilv_world_free (world); }
};
using Node = std::unique_ptr<LilvNode, NodeFree>;
using Nodes = std::unique_ptr<LilvNodes, NodesFree>;

const char* const lv2Core = "http://lv2plug.in/ns/lv2core#";

// Accepts integers as well as decimals, since a bundle may write a bound as 0 or 0.0 and
// lilv_node_as_float converts both. A null node, meaning the property is missing, is not a number.
bool isNumber (const LilvNode* node)
{
    return node != nullptr && (lilv_node_is_float (node) || lilv_node_is_int (node));
}

using World = std::unique_ptr<LilvWorld, WorldFree>;

/** A fresh lilv world holding the bundle folder's description. */
World loadBundle (const std::string& bundleFolder)
{
    World world (lilv_world_new());
    auto folder = bundleFolder;
    // LV2 bundle URIs end in a slash, and lilv resolves the manifest against it: "/tmp/a.lv2"
    // becomes "/tmp/a.lv2/".
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    const Node bundle (lilv_new_file_uri (world.get(), nullptr, folder.c_str()));
    lilv_world_load_bundle (world.get(), bundle.get());
    return world;
}

// Copies the text, so callers may pass a temporary Node that is freed at the end of the same
// statement. Null becomes an empty string.
std::string textOf (const LilvNode* node)
{
    return node != nullptr ? lilv_node_as_string (node) : "";
}
} // namespace

Author readAuthor (const std::string& bundleFolder, const std::string& pluginUri)
{
    Author result;
    const auto world = loadBundle (bundleFolder);
    const Node pluginNode (lilv_new_uri (world.get(), pluginUri.c_str()));
    const auto* plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world.get()), pluginNode.get());
    if (plugin == nullptr)
    {
        result.error = "no plug-in " + pluginUri + " in " + bundleFolder;
        return result;
    }
    // The author calls load the plug-in's data files themselves, so no explicit
    // lilv_world_load_resource is needed here.
    result.name = textOf (Node (lilv_plugin_get_author_name (plugin)).get());
    result.email = textOf (Node (lilv_plugin_get_author_email (plugin)).get());
    result.homepage = textOf (Node (lilv_plugin_get_author_homepage (plugin)).get());
    return result;
}

Description readEnumerations (const std::string& bundleFolder, const std::string& pluginUri)
{
    Description result;
    const auto world = loadBundle (bundleFolder);
    auto* w = world.get();
    const auto uri = [w] (const std::string& text) { return Node (lilv_new_uri (w, text.c_str())); };

    const auto pluginNode = uri (pluginUri);
    if (lilv_plugins_get_by_uri (lilv_world_get_all_plugins (w), pluginNode.get()) == nullptr)
    {
        result.error = "no plug-in " + pluginUri + " in " + bundleFolder;
        return result;
    }
    // Loading the bundle reads just its manifest, and the world queries below do not fetch more.
    // This pulls in the files the manifest refers to; a result below 1 means none was read.
    if (lilv_world_load_resource (w, pluginNode.get()) < 1)
    {
        result.error = "the plug-in's description could not be read";
        return result;
    }

    const auto writable = uri ("http://lv2plug.in/ns/ext/patch#writable");
    const auto portProperty = uri (std::string (lv2Core) + "portProperty");
    const auto enumeration = uri (std::string (lv2Core) + "enumeration");
    const auto toggled = uri (std::string (lv2Core) + "toggled");
    const auto minimum = uri (std::string (lv2Core) + "minimum");
    const auto maximum = uri (std::string (lv2Core) + "maximum");
    const auto scalePoint = uri (std::string (lv2Core) + "scalePoint");
    const auto label = uri ("http://www.w3.org/2000/01/rdf-schema#label");
    const auto value = uri ("http://www.w3.org/1999/02/22-rdf-syntax-ns#value");

    // The null object is a wildcard. With no writable parameters the loop does not run, and the
    // result is empty without an error.
    const Nodes properties (lilv_world_find_nodes (w, pluginNode.get(), writable.get(), nullptr));
    LILV_FOREACH (nodes, i, properties.get())
    {
        const auto* property = lilv_nodes_get (properties.get(), i);
        if (! lilv_world_ask (w, property, portProperty.get(), enumeration.get()))
            continue;

        Enumeration e;
        e.uri = lilv_node_as_uri (property);
        e.toggled = lilv_world_ask (w, property, portProperty.get(), toggled.get());
        const Node low (lilv_world_get (w, property, minimum.get(), nullptr));
        const Node high (lilv_world_get (w, property, maximum.get(), nullptr));
        // Returning here leaves the enumerations gathered so far in place, unsorted, so check
        // `error` before using the list.
        if (! isNumber (low.get()) || ! isNumber (high.get()))
        {
            result.error = e.uri + " has no numeric lv2:minimum and lv2:maximum";
            return result;
        }
        e.minimum = lilv_node_as_float (low.get());
        e.maximum = lilv_node_as_float (high.get());

        const Nodes points (lilv_world_find_nodes (w, property, scalePoint.get(), nullptr));
        LILV_FOREACH (nodes, j, points.get())
        {
            const auto* point = lilv_nodes_get (points.get(), j);
            const Node pointLabel (lilv_world_get (w, point, label.get(), nullptr));
            const Node pointValue (lilv_world_get (w, point, value.get(), nullptr));
            if (pointLabel == nullptr || ! isNumber (pointValue.get()))
            {
                result.error = e.uri + " has a scale point without a label or a numeric value";
                return result;
            }
            e.points.push_back ({lilv_node_as_string (pointLabel.get()), lilv_node_as_float (pointValue.get())});
        }
        // RDF statements carry no order, so sorting makes two readings comparable with operator==.
        std::sort (e.points.begin(), e.points.end(),
                   [] (const ScalePoint& a, const ScalePoint& b)
                   { return std::tie (a.value, a.label) < std::tie (b.value, b.label); });
        result.enumerations.push_back (std::move (e));
    }
    std::sort (result.enumerations.begin(), result.enumerations.end(),
               [] (const Enumeration& a, const Enumeration& b) { return a.uri < b.uri; });
    return result;
}
} // namespace lv2test
