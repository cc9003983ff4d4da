#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"

#include <cstddef>

struct git_indexer_progress;
struct git_repository;

namespace Qv {

class RepoImpl;

/// Opens and clones Git repositories. libgit2 stays initialised for as long as any of these objects lives.
///
/// Paths and addresses are UTF-8. A failure is logged and gives null. Any thread may call, and is blocked until the
/// work is done.
class RUV_EXPORT Git : public iObject {
public:
    /// Made on first use, and never destroyed.
    static Git& instance();

    Git();
    ~Git() override;

    Git(Git const&) = delete;
    Git& operator=(Git const&) = delete;

    [[nodiscard]] Ptr<RepoImpl> open(WispenString<char> const& path);

    /// Checks out the default branch. `folder` must be missing or empty. Git's "insteadOf" settings are honoured.
    Ptr<RepoImpl> clone(WispenString<char> const& address, WispenString<char> const& folder);
};

/// An open repository. It may outlive the `Git` that it came from.
class RUV_EXPORT RepoImpl : public iObject {
public:
    /// Takes over the handle.
    explicit RepoImpl(git_repository* handle) : handle_(handle) {}
    ~RepoImpl() override;

    git_repository* get() const noexcept { return handle_; }

private:
    Git library_;  // Keeps libgit2 initialised until the handle is freed.
    git_repository* const handle_;
};

// The progress callbacks of a clone. They report nothing, and never cancel it.
RUV_EXPORT int fetch_progress(git_indexer_progress const* progress, void* payload);
RUV_EXPORT void checkout_progress(char const* path, std::size_t completedSteps, std::size_t totalSteps, void* payload);

}  // namespace Qv
