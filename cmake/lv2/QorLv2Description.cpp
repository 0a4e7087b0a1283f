// Mends what JUCE's LV2 client writes into a bundle's dsp.ttl:
//
//   qor_lv2_description <bundle>/dsp.ttl
//
// Scale points. JUCE describes each parameter with its plain range (a choice of n items
// runs from 0 to n - 1, and that plain value is what a host sends and what the plug-in
// reads), but writes the scale points of stepped parameters at normalised values
// (0, 1/(n-1), ..., 1). A host that offers the points' labels then sends a value that
// selects another item. Here point k of n gets the value minimum + k * (maximum -
// minimum) / (n - 1): item k of a choice, off and on of a toggle. JUCE writes the points
// in item order and the label of each next to its value; labels, ranges and everything
// else stay as they are.
//
// Empty URIs. Where the plug-in names no e-mail address or homepage, JUCE still writes
// `foaf:mbox <>` and `foaf:homepage <>`; an empty relative URI is the file itself, which
// hosts then show as the author's address. Each such statement is left out.
//
// Rewriting a file that is already right changes nothing. Runs after JUCE's helper has
// written the bundle's Turtle files. A layout it does not know (an enumeration without
// its range or with fewer than two points, a point without its value, an empty URI
// anywhere but as the object of a statement on a line of its own) fails the build
// instead of being passed over.

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
/** Where a number starts and how long it is, inside the file's text. */
struct NumberAt
{
    size_t position = 0;
    size_t length = 0;
    double value = 0.0;
};

bool isNumberChar (char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

/** The number after each `key` (a whole line's start, "\n\tlv2:minimum ") in [begin, end). */
std::vector<NumberAt> numbersAfter (const std::string& text, size_t begin, size_t end, const std::string& key)
{
    std::vector<NumberAt> found;
    for (auto at = text.find (key, begin); at != std::string::npos && at < end; at = text.find (key, at + 1))
    {
        NumberAt number;
        number.position = at + key.size();
        while (number.position + number.length < end && isNumberChar (text[number.position + number.length]))
            ++number.length;
        const auto digits = text.substr (number.position, number.length);
        char* stop = nullptr;
        errno = 0;
        number.value = std::strtod (digits.c_str(), &stop);
        if (digits.empty() || stop != digits.c_str() + digits.size() || errno != 0 || ! std::isfinite (number.value))
            throw std::runtime_error ("no number after \"" + key.substr (key.find_first_not_of ("\n\t")) + "\"");
        found.push_back (number);
    }
    return found;
}

std::string formatted (double value)
{
    const auto whole = std::round (value);
    char buffer[64];
    if (std::abs (value - whole) < 1.0e-9 && std::abs (whole) < 1.0e15)
        std::snprintf (buffer, sizeof buffer, "%lld", static_cast<long long> (whole));
    else
        std::snprintf (buffer, sizeof buffer, "%.9g", value);
    return buffer;
}

size_t count (const std::string& text, size_t begin, size_t end, const std::string& what)
{
    size_t n = 0;
    for (auto at = text.find (what, begin); at != std::string::npos && at < end; at = text.find (what, at + 1))
        ++n;
    return n;
}

/** The text with every enumeration's points at its item values, and how many
    enumerations it holds. Each subject JUCE writes is one block ending in a blank line. */
std::string withItemValues (const std::string& text, int& enumerations)
{
    std::string result;
    enumerations = 0;
    size_t begin = 0;
    while (begin < text.size())
    {
        auto end = text.find ("\n\n", begin);
        end = end == std::string::npos ? text.size() : end + 2;
        std::string block = text.substr (begin, end - begin);
        begin = end;

        const bool isParameter = block.find ("\n\ta lv2:Parameter ;") != std::string::npos;
        if (! isParameter || block.find ("lv2:portProperty lv2:enumeration") == std::string::npos)
        {
            result += block;
            continue;
        }

        const auto subject = block.substr (0, block.find ('\n'));
        try
        {
            const auto minimum = numbersAfter (block, 0, block.size(), "\n\tlv2:minimum ");
            const auto maximum = numbersAfter (block, 0, block.size(), "\n\tlv2:maximum ");
            if (minimum.size() != 1 || maximum.size() != 1)
                throw std::runtime_error ("not one lv2:minimum and one lv2:maximum");

            const auto points = count (block, 0, block.size(), "lv2:scalePoint");
            const auto labels = count (block, 0, block.size(), "\n\t\trdfs:label ");
            auto values = numbersAfter (block, 0, block.size(), "\n\t\trdf:value ");
            if (points != 1 || values.size() < 2 || labels != values.size())
                throw std::runtime_error ("not a list of two or more points, each with a label and a value");

            // Last to first, so the earlier positions stay where they were.
            const auto n = values.size();
            for (size_t k = n; k-- > 0;)
            {
                const double item = k == n - 1 ? maximum[0].value
                                               : minimum[0].value + static_cast<double> (k) *
                                                                        (maximum[0].value - minimum[0].value) /
                                                                        static_cast<double> (n - 1);
                block.replace (values[k].position, values[k].length, formatted (item));
            }
        }
        catch (const std::exception& e)
        {
            throw std::runtime_error (subject + ": " + e.what());
        }

        ++enumerations;
        result += block;
    }
    return result;
}
/** The text without the statements whose object is the empty URI: each is a line of its
    own, "<tabs><predicate> <> ;", inside a subject's or a blank node's list. */
std::string withoutEmptyUris (const std::string& text)
{
    const std::string empty = " <> ;";
    std::string result;
    size_t begin = 0;
    while (begin < text.size())
    {
        auto end = text.find ('\n', begin);
        end = end == std::string::npos ? text.size() : end + 1;
        const auto line = text.substr (begin, end - begin);
        begin = end;
        if (line.find ("<>") == std::string::npos)
        {
            result += line;
            continue;
        }
        const auto body = line.substr (0, line.find_last_not_of ("\r\n") + 1);
        const auto predicateStart = body.find_first_not_of ('\t');
        const bool statement = predicateStart > 0 && predicateStart != std::string::npos &&
                               body.size() > empty.size() &&
                               body.compare (body.size() - empty.size(), empty.size(), empty) == 0 &&
                               body.find_first_of (" \t<\"", predicateStart) == body.size() - empty.size();
        if (! statement)
            throw std::runtime_error ("an empty URI outside a statement of its own: " + body);
    }
    return result;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: qor_lv2_description <bundle>/dsp.ttl\n";
        return 2;
    }
    const std::string path = argv[1];

    try
    {
        std::ifstream in (path, std::ios::binary);
        if (! in)
            throw std::runtime_error ("cannot read the file");
        std::ostringstream read;
        read << in.rdbuf();
        const auto text = read.str();
        if (text.find ("a lv2:Parameter") == std::string::npos)
            throw std::runtime_error ("no lv2:Parameter in it: not the plug-in's description");

        int enumerations = 0;
        const auto fixed = withoutEmptyUris (withItemValues (text, enumerations));
        if (fixed == text)
            return 0;

        // Beside the file, then over it: an interrupted step leaves the old file whole.
        const auto scratch = path + ".mended";
        {
            std::ofstream out (scratch, std::ios::binary | std::ios::trunc);
            out << fixed;
            out.close();
            if (! out)
                throw std::runtime_error ("cannot write " + scratch);
        }
        if (std::rename (scratch.c_str(), path.c_str()) != 0)
        {
            std::remove (scratch.c_str());
            throw std::runtime_error ("cannot replace the file");
        }
    }
    catch (const std::exception& e)
    {
        std::cerr << "qor_lv2_description: " << path << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
