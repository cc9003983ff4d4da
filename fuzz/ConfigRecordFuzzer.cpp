// Any text, file, JSON or stream is safe to read as a record, and a record's text form reads back into the same
// entries.
#include "fuzz/support/FuzzSandbox.h"
#include "ruv/misc/config/configb.h"
#include "ruv/misc/persist/BufferPStream.h"
#include "ruv/misc/persist/JSONParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    WispenString<char> const text = fuzz::textOf(data, size);
    configb record;
    record.fromString(text);
    configb readBack;
    readBack.fromString(record.asString());
    if (static_cast<std::map<WispenString<char>, ConfigEntryT, configb::key_compare> const&>(readBack) != record)
        __builtin_trap();

    (void)configb(fuzz::fileHolding(L"record.dat", data, size)).asString();
    (void)configb().read(JSON::parse(text));

    BufferPStream stream(Qv::makePtr<ByteBufferImpl>(data, static_cast<unsigned>(size), ByteBufferImpl::kUnaligned));
    (void)configb(stream).asString();
    return 0;
}
