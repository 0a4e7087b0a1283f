#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

/** Helpers for the install tests: temporary folders, shell commands and snapshots of a
    folder tree that show whether anything in it was added, removed or rewritten. */
namespace installtest
{
namespace fs = std::filesystem;

/** The six products as a user sees them: the name every artefact carries, and the
    build target the host harness knows them by. */
struct Product
{
    const char* target;
    const char* name;
};

inline constexpr Product products[]{{"QORMelisna", "QOR Melisna"},
                                    {"QORDynamicsModule", "QOR Melisna Dynamics Module"},
                                    {"QOREQModule", "QOR Melisna EQ Module"},
                                    {"QORDistortionModule", "QOR Melisna Distortion Module"},
                                    {"QORTimeModule", "QOR Melisna Time Module"},
                                    {"QORFXModule", "QOR Melisna FX Module"}};

/** A fresh folder under the system's temporary folder, removed with everything in it. */
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir (const TempDir&) = delete;
    TempDir& operator= (const TempDir&) = delete;

    const fs::path& path() const { return dir; }

private:
    fs::path dir;
};

/** Quotes for /bin/sh. */
std::string shellQuoted (const std::string& text);

struct CommandResult
{
    int status = -1;    // exit status, or -1 when the command did not exit normally
    std::string output; // stdout and stderr together
};

CommandResult runCommand (const std::string& command);

/** Runs tools/install.sh with HOME set to `home` (and no XDG_DATA_HOME), with these
    arguments already quoted. `preamble` runs in the same shell first (a ulimit, say). */
CommandResult runInstallScript (const fs::path& home, const std::string& arguments, const std::string& preamble = {});

/** Every entry below `root` (relative path) with its type, mode and inode and, for files,
    size, modification time and (when small) contents: equal snapshots mean nothing was
    added, removed, replaced or rewritten. */
using Snapshot = std::map<std::string, std::string>;
Snapshot snapshot (const fs::path& root);

/** Readable difference of two snapshots for failure messages. */
std::string describeDifference (const Snapshot& expected, const Snapshot& actual);

/** True when `copy` holds the same names and bytes as `original` (a file or a tree). */
bool sameContents (const fs::path& original, const fs::path& copy);

void writeFile (const fs::path& file, const std::string& contents);
std::string readFile (const fs::path& file);

/** The six LV2 bundles in `lv2Folder` (where an install put them), read as a host reads
    them, offer every choice and toggle as the built bundles do: each item at its own
    value (the built bundles' test sends those values and checks the item they select). */
void expectLv2ChoicesAsBuilt (const fs::path& lv2Folder);

/** The six LV2 bundles in `lv2Folder` hold no empty URI `<>` in any Turtle file (it would
    name the file itself), and a host reads their author as the name alone. */
void expectLv2AuthorsWithoutEmptyUris (const fs::path& lv2Folder);
} // namespace installtest
