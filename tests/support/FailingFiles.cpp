#include "tests/support/FailingFiles.h"

#include "ruv/platform/base/CriticalSection.h"

#include <map>

namespace support {

/// Counts operations and decides which fail. Shared by the service and its open files.
class FaultPlan {
public:
    /// Fails the operations of `kind`, or of any kind, whose numbers lie from `first` to `last`. They count from 1.
    struct Rule {
        std::optional<FileOperation> kind;
        unsigned first = 0;
        unsigned last = 0;
        std::optional<FileOperation> always;  ///< Fails every time as well, uncounted among the others.
    };

    void follow(Rule rule)
    {
        ScopedLock const held(lock_);
        rule_ = rule;
        counts_.clear();
        matches_ = failures_ = 0;
    }

    bool allows(FileOperation kind)
    {
        ScopedLock const held(lock_);
        ++counts_[kind];
        if (rule_.always == kind) {
            ++failures_;
            return false;
        }
        if (rule_.kind.value_or(kind) != kind || ++matches_ < rule_.first || matches_ > rule_.last)
            return true;
        ++failures_;
        return false;
    }

    unsigned count(FileOperation kind)
    {
        ScopedLock const held(lock_);
        return counts_[kind];
    }

    unsigned failures()
    {
        ScopedLock const held(lock_);
        return failures_;
    }

private:
    CriticalSection lock_;
    Rule rule_;
    std::map<FileOperation, unsigned> counts_;
    unsigned matches_ = 0;
    unsigned failures_ = 0;
};

namespace {

class FailingFile final : public iFile {
public:
    FailingFile(Qv::Ptr<iFile> file, std::shared_ptr<FaultPlan> plan) : file_(std::move(file)), plan_(std::move(plan))
    {
    }

    [[nodiscard]] unsigned int read(void* buffer, unsigned int count) override
    {
        return plan_->allows(FileOperation::read) ? file_->read(buffer, count) : 0;
    }
    [[nodiscard]] unsigned int readAt(std::uint64_t offset, void* buffer, unsigned int count) override
    {
        return plan_->allows(FileOperation::read) ? file_->readAt(offset, buffer, count) : 0;
    }
    [[nodiscard]] bool write(void const* bytes, unsigned int count) override
    {
        bool const allowed = plan_->allows(FileOperation::write);
        return file_->write(bytes, allowed ? count : count / 2) && allowed;
    }
    [[nodiscard]] bool writeAt(std::uint64_t offset, void const* bytes, unsigned int count) override
    {
        bool const allowed = plan_->allows(FileOperation::write);
        return file_->writeAt(offset, bytes, allowed ? count : count / 2) && allowed;
    }
    [[nodiscard]] bool positionAt(std::uint64_t offset) override
    {
        return plan_->allows(FileOperation::seek) && file_->positionAt(offset);
    }
    [[nodiscard]] bool setTime(eTimeType type, std::uint64_t const& time) override
    {
        return plan_->allows(FileOperation::setTime) && file_->setTime(type, time);
    }
    [[nodiscard]] bool truncate(std::uint64_t size) override
    {
        return plan_->allows(FileOperation::truncate) && file_->truncate(size);
    }
    bool close() override
    {
        bool const allowed = plan_->allows(FileOperation::close);
        return file_->close() && allowed;
    }

    [[nodiscard]] bool readAsync(void*, unsigned int, Qv::Ptr<iAsyncContext>) override { return false; }
    [[nodiscard]] bool readAtAsync(std::uint64_t, void*, unsigned int, Qv::Ptr<iAsyncContext>) override
    {
        return false;
    }
    [[nodiscard]] bool writeAsync(void const*, unsigned int, Qv::Ptr<iAsyncContext>) override { return false; }
    [[nodiscard]] bool writeAtAsync(std::uint64_t, void const*, unsigned int, Qv::Ptr<iAsyncContext>) override
    {
        return false;
    }

    WispenString<wchar_t> getFileName() const override { return file_->getFileName(); }
    std::uint64_t getPosition() const override { return file_->getPosition(); }
    std::uint64_t getTime(eTimeType type) const override { return file_->getTime(type); }
    std::uint64_t getSize() const override { return file_->getSize(); }
    void recalculateSize() override { file_->recalculateSize(); }
    bool isOpen() const override { return file_->isOpen(); }

private:
    Qv::Ptr<iFile> const file_;
    std::shared_ptr<FaultPlan> const plan_;
};

}  // namespace

FailingFiles::FailingFiles() : plan_(std::make_shared<FaultPlan>()) {}

FailingFiles::~FailingFiles()
{
    failNone();
}

void FailingFiles::failNth(unsigned n, std::optional<FileOperation> kind)
{
    plan_->follow({kind, n, n, {}});
}

void FailingFiles::failNthAndAll(unsigned n, FileOperation always)
{
    plan_->follow({{}, n, n, always});
}

void FailingFiles::failAll(FileOperation kind)
{
    plan_->follow({kind, 1, ~0u, {}});
}

void FailingFiles::failNone()
{
    plan_->follow({});
}

unsigned FailingFiles::count(FileOperation kind) const
{
    return plan_->count(kind);
}

unsigned FailingFiles::failures() const
{
    return plan_->failures();
}

Qv::Ptr<iFile> FailingFiles::openFile(Path const& path, unsigned int access, iFile::eOpenBehaviour behaviour,
                                      iFile::eShareMode share, unsigned int flags)
{
    if (!plan_->allows(FileOperation::open))
        return nullptr;
    auto const file = ForwardingFiles::openFile(path, access, behaviour, share, flags);
    return file ? Qv::makePtr<FailingFile>(file, plan_) : nullptr;
}

iFileManager::eCopyResult FailingFiles::copyFile(Path const& source, Path const& target, bool keepExisting,
                                                 ProgressCallback progress)
{
    if (!plan_->allows(FileOperation::copy))
        return eCopyResult::cannotWrite;
    return ForwardingFiles::copyFile(source, target, keepExisting, std::move(progress));
}

bool FailingFiles::moveFile(Path const& source, Path const& target, bool replace)
{
    return plan_->allows(FileOperation::move) && ForwardingFiles::moveFile(source, target, replace);
}

bool FailingFiles::deleteFile(Path const& path)
{
    return plan_->allows(FileOperation::remove) && ForwardingFiles::deleteFile(path);
}

bool FailingFiles::setFileTime(Path const& path, iFile::eTimeType type)
{
    return plan_->allows(FileOperation::setTime) && ForwardingFiles::setFileTime(path, type);
}

bool FailingFiles::setWritable(Path const& path, bool writable)
{
    return plan_->allows(FileOperation::setWritable) && ForwardingFiles::setWritable(path, writable);
}

bool FailingFiles::createDirectory(Path const& path)
{
    return plan_->allows(FileOperation::createFolder) && ForwardingFiles::createDirectory(path);
}

void FailingFiles::getDirectoryContents(Path const& pattern, std::vector<DirectoryItem>& items, bool files,
                                        bool folders)
{
    if (plan_->allows(FileOperation::list))
        ForwardingFiles::getDirectoryContents(pattern, items, files, folders);
}

bool FailingFiles::isFolderWritable(Path const& folder)
{
    return plan_->allows(FileOperation::checkFolder) && ForwardingFiles::isFolderWritable(folder);
}

}  // namespace support
