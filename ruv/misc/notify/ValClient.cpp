#include "ruv/misc/notify/ValClient.h"

template class ValClient<bool>;
template class ValClient<int>;
template class ValClient<unsigned>;
template class ValClient<long>;
template class ValClient<unsigned long>;
template class ValClient<float>;
template class ValClient<double>;
template class ValClient<ColourData>;
template class ValClient<WispenString<char>>;
template class ValClient<WispenString<wchar_t>>;
