/*
 * Passes clipboard text to and from the shell of `OS()`; the wide-character functions do the work,
 * and the narrow ones convert and call them.
 */
#include "ruv/misc/files/WindowsClipboard.h"

#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iShell.h"

WispenString<wchar_t> WindowsClipboard::getTextW()
{
    return OS().shell().getClipboardText();
}

WispenString<char> WindowsClipboard::getText()
{
    return toUTF8(getTextW());
}

bool WindowsClipboard::addText(WispenString<wchar_t> const& text)
{
    return OS().shell().setClipboardText(text);
}

bool WindowsClipboard::addText(WispenString<char> const& text)
{
    return addText(Qv::WStringFromAscii(text));
}
