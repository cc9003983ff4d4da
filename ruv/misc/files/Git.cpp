#include "ruv/misc/files/Git.h"

#include "ruv/misc/core/Exception.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/platform/base/NoDestructor.h"

#include <git2.h>

#include <memory>
#include <string>
#include <string_view>

namespace Qv {
namespace {

template <class Handle>
using Owned = std::unique_ptr<Handle, void (*)(Handle*)>;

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
    Owned<git_repository> owned(handle, git_repository_free);
    auto repository = makePtr<RepoImpl>(handle);
    static_cast<void>(owned.release());
    return repository;
}

/// The address after Git's "url.<base>.insteadOf" settings: the longest value that starts it gives way to its base.
std::string redirectedAddress(git_config_iterator* settings, std::string_view address)
{
    constexpr std::string_view kSection = "url.";
    constexpr std::string_view kKey = ".insteadof";

    std::string base;
    std::size_t replaced = 0;
    for (git_config_entry* entry = nullptr; git_config_next(&entry, settings) == GIT_OK;) {
        std::string_view const name = entry->name;
        std::string_view const start = entry->value ? entry->value : "";
        bool const isRedirection = name.starts_with(kSection) && name.substr(kSection.size()).ends_with(kKey);
        if (isRedirection && start.size() > replaced && address.starts_with(start)) {
            base = name.substr(kSection.size(), name.size() - kSection.size() - kKey.size());
            replaced = start.size();
        }
    }
    return base.append(address.substr(replaced));
}

/// For this connection only: the repository stores the address as it was given.
int redirect(git_remote* remote)
{
    git_config* config = nullptr;
    if (int const result = git_repository_config_snapshot(&config, git_remote_owner(remote)); result < 0)
        return result;
    Owned<git_config> const ownedConfig(config, git_config_free);

    git_config_iterator* settings = nullptr;
    if (int const result = git_config_iterator_new(&settings, config); result < 0)
        return result;
    Owned<git_config_iterator> const ownedSettings(settings, git_config_iterator_free);

    try {
        return git_remote_set_instance_url(remote, redirectedAddress(settings, git_remote_url(remote)).c_str());
    } catch (Exception::BadAlloc const&) {  // It must not pass through libgit2.
        git_error_set_oom();
        return GIT_ERROR;
    }
}

/// Makes a clone's remote as libgit2 would, but redirects it here: libgit2 1.5's own search for redirections leaks
/// 40 KB for each setting that is none.
int createRemote(git_remote** made, git_repository* repository, char const* name, char const* address, void*)
{
    git_remote_create_options options;
    git_remote_create_options_init(&options, GIT_REMOTE_CREATE_OPTIONS_VERSION);
    options.repository = repository;
    options.name = name;
    options.flags = GIT_REMOTE_CREATE_SKIP_INSTEADOF;

    git_remote* remote = nullptr;
    if (int const result = git_remote_create_with_opts(&remote, address, &options); result < 0)
        return result;
    Owned<git_remote> owned(remote, git_remote_free);
    if (int const result = redirect(remote); result < 0)
        return result;
    *made = owned.release();
    return GIT_OK;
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
    options.remote_cb = createRemote;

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
