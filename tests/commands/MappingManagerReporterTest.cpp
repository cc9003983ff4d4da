#include "ruv/misc/commands/MappingManagerReporter.h"

#include "ruv/misc/files/TextFile.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iShell.h"
#include "tests/support/Test.h"

namespace {

TEST(KeyReport, OpensWithTheLogoAndTheSubtitleAsGiven)
{
    TextFile page;
    MappingManagerReporter::addPreamble(page, "$LOGOPATH$\n<I>");
    auto const shared = toUTF8(OS().shell().getFolderLocation(iShell::eFolderLocation::sharedData));

    ASSERT_EQ(page.lineCount(), 1u);
    EXPECT_TRUE(page[0].startsWith("<HTML>\n<HEAD>\n"));
    EXPECT_EQ(page[0].substr(page[0].find("<img")),
              "<img src=\"file://" + shared + "Icons/logo-2x.png\" class=\"logo\" alt=\"Quorivex Logo\">\n" +
                  "<H2 ALIGN=\"CENTER\">Keyboard Shortcuts</H2>\n<H5 ALIGN=\"CENTER\">$LOGOPATH$\n<I></H5>\n");
}

TEST(KeyReport, WritesOneLineForEachPieceOfATable)
{
    TextFile page;
    MappingManagerReporter::startCategory(page, "X\nY");
    MappingManagerReporter::addHeaderRow(page, L"a", L"b", L"c");
    MappingManagerReporter::addRow(page, L"a", L"b", L"\u00e9");
    MappingManagerReporter::addRow(page, L"<&", L"X\nY");
    MappingManagerReporter::endCategory(page);

    EXPECT_EQ(page.lineCount(), 5u);
    EXPECT_EQ(page.asString(), R"(<H4 ALIGN="CENTER">X</P>
<P>Y</H4>
<P ALIGN="CENTER"><CENTER><TABLE CELLSPACING=0 BORDER=1 CELLPADDING=7 WIDTH=600>

<TR><TD WIDTH="45%" VALIGN="TOP"><B>
<P>a</B></TD>
<TD WIDTH="30%" VALIGN="TOP"><B>
<P>b</B></TD>
<TD WIDTH="25%" VALIGN="TOP"><B>
<P>c</B></TD>
</TR>

<TR><TD WIDTH="45%" VALIGN="TOP">
<P>a</TD>
<TD WIDTH="30%" VALIGN="TOP">
<P>b</TD>
<TD WIDTH="25%" VALIGN="TOP">
<P>é</TD>
</TR>

<TR><TD WIDTH="50%" VALIGN="TOP">
<P><&</TD>
<TD WIDTH="50%" VALIGN="TOP">
<P>X</P>
<P>Y</TD>
</TR>

</TABLE>
</CENTER></P>
)");
}

}  // namespace
