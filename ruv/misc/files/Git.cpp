#include "ruv/misc/files/Git.h"

#include "ruv/misc/diagnostics/Log.h"
#include "ruv/platform/base/NoDestructor.h"

#include <git2.h>

#include <memory>

namespace Qv {
namespace {

void logFailure(int result)
{
    git_error const* const error = git_error_last();
    Log("Error %d/%d: %s\n", result, error ? error->klass : GIT_ERROR_NONE,
        error && error->message ? error->message : "");
}

/// What a libgit2 call with this result has made.
Ptr<RepoImpl> adoptRepository(int result, git_repository* handle)
{
    if (result < 0) {
        logFailure(result);
        return nullptr;
    }
    std::unique_ptr<git_repository, decltype(&git_repository_free)> owned(handle, git_repository_free);
    auto repository = makePtr<RepoImpl>(handle);
    static_cast<void>(owned.release());
    return repository;
}

}  // namespace

Git& Git::instance()
{
    static NoDestructor<Git> shared;
    return *shared;
}

Git::Git()
{
    git_libgit2_init();
}

Git::~Git()
{
    git_libgit2_shutdown();
}

Ptr<RepoImpl> Git::open(WispenString<char> const& path)
{
    git_repository* handle = nullptr;
    int const result = git_repository_open(&handle, path.c_str());
    return adoptRepository(result, handle);
}

Ptr<RepoImpl> Git::clone(WispenString<char> const& address, WispenString<char> const& folder)
{
    // Options that are merely zeroed would check out no files.
    git_clone_options options;
    git_clone_options_init(&options, GIT_CLONE_OPTIONS_VERSION);
    options.checkout_opts.progress_cb = checkout_progress;
    options.fetch_opts.callbacks.transfer_progress = fetch_progress;

    git_repository* handle = nullptr;
    int const result = git_clone(&handle, address.c_str(), folder.c_str(), &options);
    return adoptRepository(result, handle);
}

RepoImpl::~RepoImpl()
{
    git_repository_free(handle_);
}

int fetch_progress(git_indexer_progress const*, void*)
{
    return GIT_OK;
}

void checkout_progress(char const*, std::size_t, std::size_t, void*) {}

}  // namespace Qv
