/*
 * Holds a temporary file open for the life of a stream object, and deletes it on destruction.
 */
#include "ruv/misc/persist/ScopedStreamFile.h"

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"

#include <cstdio>

ScopedStreamFile::ScopedStreamFile() : opened_(create(OS().files().makeTempFileName({}), kWrite)) {}

ScopedStreamFile::~ScopedStreamFile()
{
    // Taken before close(), after which getFileName() has no file to ask.
    WispenString<wchar_t> const name = getFileName();
    close();
    if (!OS().files().deleteFile(name))
        std::perror("Error deleting file");
}
