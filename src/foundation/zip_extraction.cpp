/*
 * Unpacks a zip archive in two passes: the first normalises and checks each entry name, the second
 * creates folders and writes files. A file is written to a draft beside its target and renamed at
 * the end, so a failed read does not leave a half-written target.
 */
#include "foundation/zip_extraction.h"

#include <fstream>

#include "engine/content/zip_archive.h"
#include "engine/core/exception.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace Zentho::IO {
namespace {

void WriteEntry(const ZipReader& reader, const ZipReader::Entry& entry, const fs::path& target) {
    const fs::path draft = target.string() + ".draft";
    try {
        std::ofstream output(draft, std::ios::binary);
        reader.ReadTo(entry, [&](ByteView piece) { output << AsText(piece); });
        // Flushing brings a buffered write error to light before the rename.
        if (!output.flush()) throw Exception("Cannot write " + target.string());
        fs::rename(draft, target);
    } catch (const std::exception&) {
        fs::remove(draft);
        throw;
    }
}

}  // namespace

void ExtractZip(ByteView archive, const fs::path& folder, const ZipExtraction& how) {
    const ZipReader reader(archive, how.password);
    std::vector<ZipReader::Entry> entries = reader.Entries();
    for (ZipReader::Entry& entry : entries) {
        // Slashes are unified before the check, so "..\x" is judged as "../x".
        entry.name = ReplaceAll(entry.name, "\\", "/");
        if (!entry.name.empty() && !IsContainedPath(entry.name)) {
            throw Exception(Format("The zip entry {0} would leave {1}", entry.name, folder.string()));
        }
    }

    fs::create_directories(folder);
    for (const ZipReader::Entry& entry : entries) {
        const fs::path target = folder / entry.name;
        fs::create_directories(target.parent_path());
        // A folder entry such as "a/b/" has no filename, and the line above has already created
        // it.
        if (!target.has_filename() || (!how.overwrite && fs::exists(target))) continue;
        WriteEntry(reader, entry, target);
        if (how.restorePermissions && entry.permissions) fs::permissions(target, fs::perms(*entry.permissions));
    }
}

}  // namespace Zentho::IO
