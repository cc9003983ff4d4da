/*
 * Checks which fields of a DecodeFormat survive each kind of copy, by turning the format into an
 * array of ten numbers and comparing it with a list.
 */
#include "ruv/misc/media/DecodeFormat.h"
#include "tests/support/Test.h"

#include <array>

namespace {

using Fields = std::array<unsigned, 10>;

Fields fieldsOf(DecodeFormat const& format)
{
    return {format.getWidth(),
            format.getHeight(),
            static_cast<unsigned>(format.getDataFormat()),
            format.getBitsPerComponent(),
            format.getBitsPerPixel(),
            static_cast<unsigned>(format.getLayout()),
            format.getCoreDataSet(),
            format.applicationValue,
            static_cast<unsigned>(format.getProxyLevel()),
            format.transientValue};
}

DecodeFormat const& unusualFormat()
{
    // Static, so the returned reference stays valid; the fields are set again on every call. Their
    // values differ from each other, so swapped fields show up.
    static DecodeFormat format(eProxyLevel{8});
    format.setWidth(1);
    format.setHeight(2);
    format.setDataFormat(Qv::Image::Format{3});
    format.setBitsPerComponent(4);
    format.setBitsPerPixel(5);
    format.setLayout(Qv::Image::eLayout{6});
    format.setCoreDataSet(false);
    format.applicationValue = 7;
    format.transientValue = 9;
    return format;
}

}  // namespace

TEST(DecodeFormat, TheDefaultIsBGRAUntilItIsReplacedWhole)
{
    // Taken before setDefault, this reference must show the new values later, so the default has
    // to change in place.
    DecodeFormat const& processDefault = DecodeFormat::getDefault();
    EXPECT_EQ(fieldsOf(processDefault), (Fields{0, 0xFFFFFFFF, 0x41524742, 8, 32, 0, 1, 0, 1, 0}));
    DecodeFormat::setDefault(unusualFormat());
    EXPECT_EQ(fieldsOf(processDefault), (Fields{1, 2, 3, 4, 5, 6, 0, 7, 8, 9}));
    // The default is shared by the whole process, so it is reset for later tests.
    DecodeFormat::setDefault({});
}

TEST(DecodeFormat, EachKindOfCopyTakesItsOwnShare)
{
    // Seen as this type, the format passes on only the first seven fields; the proxy level of 1 or
    // 2 below belongs to the receiver.
    Qv::Image::Core::Data const& description = unusualFormat();
    // A copy leaves transientValue behind: 9 becomes 0.
    EXPECT_EQ(fieldsOf(DecodeFormat(unusualFormat())), (Fields{1, 2, 3, 4, 5, 6, 0, 7, 8, 0}));
    EXPECT_EQ(fieldsOf(DecodeFormat(description)), (Fields{1, 2, 3, 4, 5, 6, 0, 0, 1, 0}));

    DecodeFormat format(eProxyLevel{2});
    format.setCoreData(description);
    EXPECT_EQ(fieldsOf(format), (Fields{1, 2, 3, 4, 5, 6, 0, 0, 2, 0}));
}
