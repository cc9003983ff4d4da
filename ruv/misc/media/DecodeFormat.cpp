/*
 * Fills a decode format from a picture description and keeps the process-wide default, a single
 * object that setDefault overwrites in place, so that references from getDefault stay valid.
 */
#include "ruv/misc/media/DecodeFormat.h"

#include "ruv/platform/base/NoDestructor.h"

DecodeFormat::DecodeFormat(DecodeFormat const& other)
    : iVirtual(other), Data(other), applicationValue(other.applicationValue), proxyLevel_(other.proxyLevel_)
{
}

void DecodeFormat::setCoreData(Qv::Image::Core::Data const& description)
{
    setWidth(description.getWidth());
    setHeight(description.getHeight());
    setDataFormat(description.getDataFormat());
    setBitsPerComponent(description.getBitsPerComponent());
    setBitsPerPixel(description.getBitsPerPixel());
    setLayout(description.getLayout());
    setCoreDataSet(description.getCoreDataSet());
    // Comes last, so that the properties stored here win over anything an overridden setter chose.
    Data::operator=(description);
}

DecodeFormat& DecodeFormat::getDefault()
{
    static NoDestructor<DecodeFormat> format;
    return *format;
}

void DecodeFormat::setDefault(DecodeFormat const& format)
{
    getDefault() = format;
}
