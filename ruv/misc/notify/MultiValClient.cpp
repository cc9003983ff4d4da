#include "ruv/misc/notify/MultiValClient.h"

template class MultiValClient<bool>;
template class MultiValClient<int>;
template class MultiValClient<unsigned>;
template class MultiValClient<double>;
template class MultiValClient<WispenString<char>>;
template class MultiValClient<WispenString<wchar_t>>;
