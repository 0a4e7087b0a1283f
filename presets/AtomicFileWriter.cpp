#include "presets/AtomicFileWriter.h"

#include <filesystem>
#include <system_error>

namespace Service
{
namespace
{
std::filesystem::path toPath (const juce::File& file)
{
#if JUCE_WINDOWS
    return std::filesystem::path (file.getFullPathName().toWideCharPointer());
#else
    return std::filesystem::path (file.getFullPathName().toStdString());
#endif
}
} // namespace

juce::Result AtomicFileWriter::write (const juce::File& target, const juce::MemoryBlock& bytes,
                                      const WriteStep& writeStep)
{
    if (target.isDirectory())
        return juce::Result::fail ("A folder is in the way of \"" + target.getFileName() + "\".");

    if (! target.getParentDirectory().isDirectory())
        return juce::Result::fail ("The folder \"" + target.getParentDirectory().getFullPathName() +
                                   "\" does not exist.");

    // Hidden, so that a file left behind by a crash never shows up as a preset.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    const auto& temporaryFile = temporary.getFile();

    {
        juce::FileOutputStream out (temporaryFile);

        if (out.failedToOpen())
            return juce::Result::fail ("The file could not be created: " + out.getStatus().getErrorMessage());

        const bool written = writeStep ? writeStep (out, bytes.getData(), bytes.getSize())
                                       : out.write (bytes.getData(), bytes.getSize());

        // flush() also syncs the file to the disk, so a rename cannot outrun the data.
        out.flush();

        if (! written || out.getStatus().failed())
        {
            const auto why = out.getStatus().failed() ? out.getStatus().getErrorMessage()
                                                      : juce::String ("the data could not be written");
            return juce::Result::fail ("The file could not be written: " + why);
        }
    }

    // A plain rename replaces the target in one step; juce::File::moveFileTo would
    // delete the target first and leave a moment without any file.
    std::error_code error;
    std::filesystem::rename (toPath (temporaryFile), toPath (target), error);

    if (error)
        return juce::Result::fail ("The file could not be replaced: " + juce::String (error.message()));

    return juce::Result::ok(); // the temporary file no longer exists, so nothing is deleted
}
} // namespace Service
