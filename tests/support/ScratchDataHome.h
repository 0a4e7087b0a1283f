#pragma once

#include <juce_core/juce_core.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

namespace testsupport
{
/** Points XDG_DATA_HOME (where the processors keep their preset folders) at a fresh
    folder of this process's own for the life of the object, then restores the previous
    value and deletes the folder. The name carries the process ID and a random part, so
    test programs running side by side never share, or delete, each other's folder. */
class ScopedDataHome
{
public:
    explicit ScopedDataHome (const juce::String& prefix = "qor-tests")
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile (prefix + "-" + juce::String ((int) getpid()) + "-" +
                                     juce::String::toHexString (juce::Random::getSystemRandom().nextInt64())))
    {
        folder.createDirectory();
        if (const auto* old = std::getenv ("XDG_DATA_HOME"))
            previous = std::string (old);
        pointAt (folder);
    }

    ~ScopedDataHome()
    {
        if (previous)
            setenv ("XDG_DATA_HOME", previous->c_str(), 1);
        else
            unsetenv ("XDG_DATA_HOME");
        folder.deleteRecursively (false);
    }

    /** Points XDG_DATA_HOME somewhere else (a missing or unwritable folder, say) until the
        object goes. */
    void pointAt (const juce::File& dataHome) { setenv ("XDG_DATA_HOME", dataHome.getFullPathName().toRawUTF8(), 1); }

    const juce::File folder;

private:
    std::optional<std::string> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedDataHome)
};

/** A scratch data home for a whole test program. Register it with
    QOR_SCRATCH_DATA_HOME() in any of the program's files; registering it in several files
    is harmless (each has its own folder, the newest set up is the one in use). */
class ScratchDataHomeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { home.emplace(); }
    void TearDown() override { home.reset(); }

private:
    std::optional<ScopedDataHome> home;
};
} // namespace testsupport

#define QOR_SCRATCH_DATA_HOME()                                                                                        \
    [[maybe_unused]] static ::testing::Environment* const qorScratchDataHome_ =                                        \
        ::testing::AddGlobalTestEnvironment (new ::testsupport::ScratchDataHomeEnvironment())
