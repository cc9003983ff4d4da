#include "ruv/misc/commands/MappingManagerReporter.h"

#include "ruv/misc/files/TextFile.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iShell.h"

namespace {

using Text = MappingManagerReporter::Text;

constexpr char kPageHead[] = R"(<HTML>
<HEAD>
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<META NAME="Generator" CONTENT="Quorivex"><TITLE>Keyboard Shortcuts</TITLE><style>
body {
  font-family: 'Inter', -apple-system, BlinkMacSystemFont, 'Segoe UI', Roboto, sans-serif;
}
.logo { display: block; margin: 20px auto; width: 450px; height: auto; filter: brightness(0); }
</style>
</HEAD><BODY LINK="#0000ff" VLINK="#800080">
<img src="$LOGOPATH$" class="logo" alt="Quorivex Logo">
<H2 ALIGN="CENTER">Keyboard Shortcuts</H2>
<H5 ALIGN="CENTER">)";

constexpr char kTableStart[] = "<P ALIGN=\"CENTER\"><CENTER><TABLE CELLSPACING=0 BORDER=1 CELLPADDING=7 WIDTH=600>\n";

/// The tags around a cell's text.
struct CellStyle {
    char const* open;
    char const* close;
};

constexpr CellStyle kPlain{"", ""};
constexpr CellStyle kBold{"<B>", "</B>"};

Text asParagraphs(Text const& text)
{
    return text.substitute("\n", "</P>\n<P>");
}

Text cell(Text const& width, Text const& text, CellStyle style)
{
    return "<TD WIDTH=\"" + width + "\" VALIGN=\"TOP\">" + style.open + "\n<P>" + asParagraphs(text) + style.close +
           "</TD>\n";
}

Text threeCells(Text const& left, Text const& middle, Text const& right, CellStyle style)
{
    return cell("45%", left, style) + cell("30%", middle, style) + cell("25%", right, style);
}

void appendRow(TextFile& file, Text const& cells)
{
    file.appendLine("<TR>" + cells + "</TR>\n");
}

}  // namespace

void MappingManagerReporter::addPreamble(TextFile& file, Text const& subtitle)
{
    auto const logo = OS().shell().getFolderLocation(iShell::eFolderLocation::sharedData) + L"Icons/logo-2x.png";
    file.appendLine(Text(kPageHead).substitute("$LOGOPATH$", "file://" + toUTF8(logo)) + subtitle + "</H5>\n");
}

void MappingManagerReporter::startCategory(TextFile& file, Text const& name)
{
    file.appendLine("<H4 ALIGN=\"CENTER\">" + asParagraphs(name) + "</H4>\n" + kTableStart);
}

void MappingManagerReporter::endCategory(TextFile& file)
{
    file.appendLine("</TABLE>\n</CENTER></P>\n");
}

void MappingManagerReporter::addRow(TextFile& file, Text const& left, Text const& right)
{
    appendRow(file, cell("50%", left, kPlain) + cell("50%", right, kPlain));
}

void MappingManagerReporter::addRow(TextFile& file, WideText const& left, WideText const& right)
{
    addRow(file, toUTF8(left), toUTF8(right));
}

void MappingManagerReporter::addRow(TextFile& file, Text const& left, Text const& middle, Text const& right)
{
    appendRow(file, threeCells(left, middle, right, kPlain));
}

void MappingManagerReporter::addRow(TextFile& file, WideText const& left, WideText const& middle, WideText const& right)
{
    addRow(file, toUTF8(left), toUTF8(middle), toUTF8(right));
}

void MappingManagerReporter::addHeaderRow(TextFile& file, Text const& left, Text const& middle, Text const& right)
{
    appendRow(file, threeCells(left, middle, right, kBold));
}

void MappingManagerReporter::addHeaderRow(TextFile& file, WideText const& left, WideText const& middle,
                                          WideText const& right)
{
    addHeaderRow(file, toUTF8(left), toUTF8(middle), toUTF8(right));
}

WispenString<char> getUserName()
{
    return toUTF8(OS().shell().getUserName());
}
