#pragma once

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/os/iFile.h"
#include "ruv/platform/os/linux/CompletionPort.h"
#include "ruv/platform/os/linux/FileDescriptor.h"

namespace Qv::Platform {

/// An open file on disk. Nothing is buffered here, and an asynchronous operation is carried out by the call that
/// starts it, which posts the outcome to the port before it returns; without a port it does nothing, and is false.
///
/// Calls at an offset may overlap on any threads; those at the position share it, and `close` waits for nobody, so
/// they are for one thread at a time.
class DiskFile final : public iFile {
public:
    /// Null on failure, and for a folder.
    static Ptr<iFile> open(WispenString<wchar_t> const& path, unsigned int access, eOpenBehaviour behaviour);

    DiskFile(WispenString<wchar_t> name, FileDescriptor descriptor);

    /// False when the file already has a port.
    bool reportTo(Ptr<CompletionPort> port);

    WispenString<wchar_t> getFileName() const override { return name_; }
    [[nodiscard]] unsigned int read(void* buffer, unsigned int count) override;
    [[nodiscard]] unsigned int readAt(std::uint64_t offset, void* buffer, unsigned int count) override;
    [[nodiscard]] bool readAsync(void* buffer, unsigned int count, Ptr<iAsyncContext> context) override;
    [[nodiscard]] bool readAtAsync(std::uint64_t offset, void* buffer, unsigned int count,
                                   Ptr<iAsyncContext> context) override;
    [[nodiscard]] bool write(void const* bytes, unsigned int count) override;
    [[nodiscard]] bool writeAsync(void const* bytes, unsigned int count, Ptr<iAsyncContext> context) override;
    [[nodiscard]] bool writeAt(std::uint64_t offset, void const* bytes, unsigned int count) override;
    [[nodiscard]] bool writeAtAsync(std::uint64_t offset, void const* bytes, unsigned int count,
                                    Ptr<iAsyncContext> context) override;
    [[nodiscard]] bool positionAt(std::uint64_t offset) override;
    std::uint64_t getPosition() const override;
    std::uint64_t getTime(eTimeType type) const override;
    [[nodiscard]] bool setTime(eTimeType type, std::uint64_t const& time) override;
    std::uint64_t getSize() const override;
    [[nodiscard]] bool truncate(std::uint64_t size) override;
    bool isOpen() const override { return static_cast<bool>(descriptor_); }
    unsigned int getCaps() const override { return asyncCap; }
    bool close() override { return descriptor_.close(); }

private:
    Ptr<CompletionPort> port();

    template <class Operation>
    bool runAndReport(Ptr<iAsyncContext> const& context, Operation operation);

    WispenString<wchar_t> const name_;
    FileDescriptor descriptor_;
    CriticalSection portLock_;
    Ptr<CompletionPort> port_;
};

}  // namespace Qv::Platform
