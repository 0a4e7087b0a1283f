/*
 * Walks a serialized juce::ValueTree without building anything, and hands the bytes to JUCE once
 * that walk has succeeded. checkTree() and checkVar() share one Cursor that moves forward through
 * the stream, so each check relies on the ones before it having consumed exactly their own bytes.
 * A false result therefore ends the whole walk: the position after a failed read means nothing.
 * Recursion is limited by a depth that drops by one per nested tree or array.
 */
#include "params/ValueTreeStreamValidator.h"

namespace ValueTreeStreamValidator
{
namespace
{
// Markers of juce::var's binary form.
enum : juce::uint8
{
    varInt = 1,
    varBoolTrue = 2,
    varBoolFalse = 3,
    varDouble = 4,
    varString = 5,
    varInt64 = 6,
    varArray = 7,
    varBinary = 8,
    varUndefined = 9
};

// Read position over bytes it borrows and does not own. bytes and remaining move together in
// skip(), so their sum stays at the end of the data.
class Cursor
{
public:
    Cursor (const void* data, size_t size)
        : bytes (static_cast<const juce::uint8*> (data))
        , remaining (size)
    {
    }

    size_t left() const { return remaining; }

    bool skip (size_t n)
    {
        // Tested before the pointer moves, so a refused skip leaves the cursor where it was.
        if (n > remaining)
            return false;
        bytes += n;
        remaining -= n;
        return true;
    }

    bool readByte (juce::uint8& b)
    {
        if (remaining < 1)
            return false;
        b = *bytes;
        return skip (1);
    }

    // JUCE's compressed int: a size byte (low bits: count of value bytes, top bit: sign)
    // followed by that many little-endian bytes.
    bool readCompressedInt (juce::int64& value)
    {
        juce::uint8 sizeByte = 0;
        if (! readByte (sizeByte))
            return false;
        const int numBytes = sizeByte & 0x7f;
        // Four bytes fill the 32-bit value, and the limit also keeps the shift below at 24 or
        // less.
        if (numBytes > 4)
            return false;
        juce::uint32 v = 0;
        for (int i = 0; i < numBytes; ++i)
        {
            juce::uint8 b = 0;
            if (! readByte (b))
                return false;
            v |= static_cast<juce::uint32> (b) << (8 * i);
        }
        // The bytes 02 2C 01 give 0x2C + 0x100 = 300, and 82 2C 01 gives -300. Widening to 64 bits
        // before negating keeps magnitudes above the 32-bit signed range correct.
        value = (sizeByte & 0x80) != 0 ? -static_cast<juce::int64> (v) : static_cast<juce::int64> (v);
        return true;
    }

    // A null-terminated UTF-8 string; JUCE would accept a missing terminator at the end
    // of the stream, but a tree stream always has one.
    bool readString (bool& isEmpty)
    {
        for (size_t i = 0; i < remaining; ++i)
            if (bytes[i] == 0)
            {
                isEmpty = (i == 0);
                return skip (i + 1);
            }
        return false;
    }

private:
    const juce::uint8* bytes;
    size_t remaining;
};

// A value is a compressed size, a marker byte and a payload, where the size counts marker and
// payload. An int is thus declared as 5 and leaves a payload of 4.
bool checkVar (Cursor& c, int depth)
{
    juce::int64 numBytes = 0;
    if (! c.readCompressedInt (numBytes) || numBytes < 0 || static_cast<juce::uint64> (numBytes) > c.left())
        return false;
    // Size zero has no marker byte; returning here also keeps numBytes - 1 from going negative.
    if (numBytes == 0)
        return true; // void

    // Taken before the marker is read, because the declared size includes it.
    const auto start = c.left();
    juce::uint8 marker = 0;
    if (! c.readByte (marker))
        return false;
    const auto payload = static_cast<size_t> (numBytes - 1);

    // The reader takes fixed-size values by their type, whatever size was declared, so
    // the declared size must match or the rest of the stream would be misread.
    const auto fixedSize = [&] (size_t expected) { return payload == expected && c.skip (payload); };

    switch (marker)
    {
    case varInt:
        return fixedSize (4);
    case varInt64:
    case varDouble:
        return fixedSize (8);
    case varBoolTrue:
    case varBoolFalse:
        return fixedSize (0);

    case varArray:
    {
        // Arrays are the one value that recurses, so the other kinds still pass at depth 0.
        if (depth <= 0)
            return false;
        juce::int64 count = 0;
        // An element takes at least its size byte, so a count above the bytes left cannot be
        // genuine.
        if (! c.readCompressedInt (count) || count < 0 || static_cast<juce::uint64> (count) > c.left())
            return false;
        for (juce::int64 i = 0; i < count; ++i)
            if (! checkVar (c, depth - 1))
                return false;
        // The elements were checked against the whole stream, not the array's own size. Two void
        // elements need marker 1 + count 2 + elements 2 = 5 bytes; another declared size is
        // refused.
        return start - c.left() == static_cast<size_t> (numBytes);
    }

    case varString:
    case varBinary:
    case varUndefined:
    default: // unknown markers are skipped by their declared size
        return c.skip (payload);
    }
}

bool checkTree (Cursor& c, int depth)
{
    if (depth <= 0)
        return false;

    bool emptyType = false;
    if (! c.readString (emptyType) || emptyType)
        return false;

    juce::int64 numProperties = 0;
    // The smallest property takes three bytes: a one-character name, its terminator and a size
    // byte.
    if (! c.readCompressedInt (numProperties) || numProperties < 0 ||
        static_cast<juce::uint64> (numProperties) > c.left())
        return false;

    for (juce::int64 i = 0; i < numProperties; ++i)
    {
        bool emptyName = false;
        // Arrays in a property draw on the same depth budget as child trees.
        if (! c.readString (emptyName) || emptyName || ! checkVar (c, depth - 1))
            return false;
    }

    juce::int64 numChildren = 0;
    if (! c.readCompressedInt (numChildren) || numChildren < 0 || static_cast<juce::uint64> (numChildren) > c.left())
        return false;

    for (juce::int64 i = 0; i < numChildren; ++i)
        if (! checkTree (c, depth - 1))
            return false;

    return true;
}
} // namespace

bool isWellFormed (const void* data, size_t numBytes, int maxDepth)
{
    if (data == nullptr || numBytes == 0)
        return false;
    Cursor cursor (data, numBytes);
    return checkTree (cursor, maxDepth);
}

juce::ValueTree readValueTreeSafely (const void* data, size_t numBytes, const juce::Identifier& expectedType)
{
    if (! isWellFormed (data, numBytes))
        return {};

    auto tree = juce::ValueTree::readFromData (data, numBytes);
    // The type is compared after parsing because the walk does not keep the names it passes.
    if (! tree.isValid() || (expectedType.isValid() && ! tree.hasType (expectedType)))
        return {};
    return tree;
}
} // namespace ValueTreeStreamValidator
