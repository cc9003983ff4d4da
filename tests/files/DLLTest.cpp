#include "ruv/misc/files/DLL.h"

#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/misc/files/DLLDirectory.h"
#include "ruv/platform/os/NativePath.h"
#include "tests/support/ForwardingFiles.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

namespace {

using support::scratchPath;
using Path = WispenString<wchar_t>;

Path installPlugIn(wchar_t const* name)
{
    return support::writeFile(scratchPath(name), support::readFile(fromNativePath(SAMPLE_PLUG_IN_PATH)));
}

TEST(DLL, LoadsOnDemandAndTriesAgainAfterAFailure)
{
    EXPECT_FALSE(DLL().load());

    DLL const library(scratchPath(L"a.so"));
    EXPECT_FALSE(library.containsFunction("twice"));
    EXPECT_FALSE(library.containsResource("logo", "icon") || library.getResource("logo", "icon"));

    installPlugIn(L"a.so");
    EXPECT_FALSE(library.valid());
    EXPECT_FALSE(library.containsFunction("thrice"));
    EXPECT_TRUE(library.valid());
    EXPECT_TRUE(library.containsFunction("twice"));
}

TEST(DLL, StaysLoadedWhileACopyKeepsItsPath)
{
    Path const path = installPlugIn(L"a.so");
    DLL library(path);
    auto const twice = reinterpret_cast<int (*)(int)>(library.getFunction("twice"));
    ASSERT_NE(twice, nullptr);
    library.setFile(path);
    EXPECT_TRUE(library.valid());

    DLL const copy = library;
    EXPECT_EQ(copy, library);
    library.setFile(scratchPath(L"A.so"));
    EXPECT_FALSE(library.valid());
    EXPECT_NE(copy, library);
    EXPECT_EQ(twice(21), 42);
}

TEST(DLL, AsksForResourcesInTheOrderThatThePlatformWants)
{
    struct LibraryWithLogo : iLibrary {
        bool isLoaded() const override { return true; }
        void* getFunction(WispenString<char> const&) const override { return nullptr; }
        bool containsResource(Path const& kind, Path const& name) const override
        {
            return kind == L"icon" && name == L"logo";
        }
        Qv::Ptr<iMemHolder> getResource(Path const& name, Path const& kind) const override
        {
            return containsResource(kind, name) ? Qv::makePtr<ByteBufferImpl>(1, ByteBufferImpl::kUnaligned) : nullptr;
        }
    };
    struct Files : support::ForwardingFiles {
        Qv::Ptr<iLibrary> loadLibrary(Path const&) override { return Qv::makePtr<LibraryWithLogo>(); }
    } const files;

    EXPECT_TRUE(DLL(L"any").containsResource("logo", "icon"));
    EXPECT_TRUE(DLL(L"any").getResource("logo", "icon"));
}

TEST(DLLDirectory, ListsTheMatchingFilesWithoutLoadingThem)
{
    DLL const a(installPlugIn(L"a.so"));
    DLL const b(installPlugIn(L"b.so"));
    DLL const inner(installPlugIn(L"folder.so/c.so"));
    installPlugIn(L"d.txt");

    DLLDirectory plugIns(scratchPath(), L"*.so", false);
    EXPECT_TRUE(plugIns.libraries().empty());
    plugIns.buildList();
    plugIns.buildList();
    ASSERT_EQ(plugIns.libraries(), (std::vector{a, b, a, b}));
    EXPECT_FALSE(plugIns.libraries()[0].valid());

    plugIns.init(scratchPath(L"folder.so"), L"*");
    EXPECT_EQ(plugIns.libraries(), std::vector<DLL>{inner});
    EXPECT_EQ(DLLDirectory(scratchPath(), L"b*", true).libraries(), std::vector<DLL>{b});
}

}  // namespace
