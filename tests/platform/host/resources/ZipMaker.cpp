/*
 * Builds test archives through libzip: each entry is added with its bytes, then marked as stored
 * or as a symbolic link if asked, and the archive is written on close. A refused entry does not
 * stop the others, but it makes the result false.
 */
#include "platform/host/resources/ZipMaker.h"

#include <sys/stat.h>
#include <zip.h>

namespace test {

bool makeZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
    std::filesystem::create_directories(path.parent_path());
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (zip == nullptr) {
        return false;
    }
    bool ok = true;
    for (const ZipEntry& e : entries) {
        // The buffer is read when the archive is closed; the entries outlive that.
        zip_source_t* source = zip_source_buffer(zip, e.bytes.data(), e.bytes.size(), 0);
        const zip_int64_t index =
            source == nullptr ? -1 : zip_file_add(zip, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // libzip takes over a source only when the add succeeds, so a refused one is freed
            // here; freeing null does nothing.
            zip_source_free(source);
            ok = false;
        } else if (e.stored) {
            // The call stands before ok so that it still runs after an earlier failure, and that
            // failure is kept.
            ok = zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) == 0 && ok;
        }
        if (index >= 0 && e.symlink) {
            // The Unix mode belongs in the upper 16 bits of the attributes: octal 120777 becomes
            // 0xA1FF0000.
            const zip_uint32_t mode = S_IFLNK | 0777;
            ok = zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                                  mode << 16) == 0 &&
                 ok;
        }
    }
    if (zip_close(zip) != 0) {
        // A failed close does not free the archive, so it is discarded.
        zip_discard(zip);
        return false;
    }
    return ok;
}

} // namespace test
